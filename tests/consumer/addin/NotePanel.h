#pragma once

#include <memory>

#include "NoteView.h"
#include "ui/containers/AbstractPropertyContainer.h"

namespace NoteAddIn {

// The tool's docked panel, holding the note view. Make it with
// PropertyContainerBase::Create<NotePanel>(...), which has the panel create its views.
class NotePanel : public Corvane::Olvenor::UI::AbstractPropertyContainer {
public:
    NotePanel(std::shared_ptr<Corvane::Olvenor::Interfaces::IVornZelInstance> note,
              std::shared_ptr<Corvane::QrixPlatformNET::AddIn> addIn,
              std::shared_ptr<Corvane::Olvenor::Interfaces::IPropertyContainerSerialization> serialization);

    void CreatePropertyViews(Corvane::Olvenor::UI::PropertyViewList& propertyViews) override;

    const std::shared_ptr<NoteView>& GetNoteView() const { return m_noteView; }

private:
    std::shared_ptr<NoteView> m_noteView;
};

}  // namespace NoteAddIn
