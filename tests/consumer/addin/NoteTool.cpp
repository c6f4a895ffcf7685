/*
 * Defines the one-class note schema and the tool that edits a note: the tool builds its panel
 * around its own data object and reads the typed text back through that panel on a rebuild.
 */
#include "NoteTool.h"

#include "platform/zel/ZelClass.h"
#include "platform/zel/ZelValueKind.h"
#include "ui/containers/PropertyContainerBase.h"

namespace NoteAddIn {

namespace Zel = Corvane::ZelObjects;

std::shared_ptr<Zel::ZelSchema> CreateNoteSchema() {
    auto schema = Zel::ZelSchema::Create("NoteAddIn");
    schema->CreateClass("Note")->AddProperty("Text", Zel::ZelValueKind::String, false, std::string());
    return schema;
}

std::shared_ptr<Zel::ZelInstance> NewNote(const Zel::ZelSchema& schema) {
    return schema.FindClass("Note")->CreateInstance();
}

NoteTool::NoteTool() : m_serialization(std::make_shared<Corvane::Olvenor::UI::DefaultPropertyContainerSerialization>()) {}

std::shared_ptr<Corvane::Olvenor::Interfaces::IPropertyContainer> NoteTool::DefinePropertyViews() {
    return Corvane::Olvenor::UI::PropertyContainerBase::Create<NotePanel>(GetVornZelObject(), GetQuarrixApp(),
                                                                          m_serialization);
}

std::shared_ptr<NotePanel> NoteTool::GetPanel() const {
    // Null when there is no container or it is of another type, so test the result before use.
    return std::dynamic_pointer_cast<NotePanel>(GetPropertyViewsContainer());
}

void NoteTool::Rebuild() {
    // Without a panel the prompt is left alone.
    if (auto panel = GetPanel()) ShowPrompt("Note: " + panel->GetNoteView()->GetNoteBox()->GetText());
}

}  // namespace NoteAddIn
