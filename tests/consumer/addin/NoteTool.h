#pragma once

#include <memory>
#include <string>

#include "NotePanel.h"
#include "platform/zel/ZelInstance.h"
#include "platform/zel/ZelSchema.h"
#include "ui/persistence/DefaultPropertyContainerSerialization.h"
#include "ui/tools/AbstractPlacementTool.h"

namespace NoteAddIn {

// The add-in's data: class "Note" with one string property "Text".
std::shared_ptr<Corvane::ZelObjects::ZelSchema> CreateNoteSchema();
std::shared_ptr<Corvane::ZelObjects::ZelInstance> NewNote(const Corvane::ZelObjects::ZelSchema& schema);

// Places notes. The host's install opens the panel; the panel's controls are stored by the
// serializer when the tool ends and restored when the next one opens its panel.
class NoteTool : public Corvane::Olvenor::UI::AbstractPlacementTool {
public:
    NoteTool();

    // Shows the note as it would be placed in the status prompt.
    void Rebuild() override;

    std::shared_ptr<NotePanel> GetPanel() const;

protected:
    std::shared_ptr<Corvane::Olvenor::Interfaces::IPropertyContainer> DefinePropertyViews() override;

private:
    std::shared_ptr<Corvane::Olvenor::UI::DefaultPropertyContainerSerialization> m_serialization;
};

}  // namespace NoteAddIn
