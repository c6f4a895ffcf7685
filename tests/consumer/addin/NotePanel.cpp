/*
 * Hands a fixed title and the serializer to the container base and supplies the single view,
 * keeping a shared pointer to it so that callers can reach its text box.
 */
#include "NotePanel.h"

namespace NoteAddIn {

NotePanel::NotePanel(std::shared_ptr<Corvane::Olvenor::Interfaces::IVornZelInstance> note,
                     std::shared_ptr<Corvane::QrixPlatformNET::AddIn> addIn,
                     std::shared_ptr<Corvane::Olvenor::Interfaces::IPropertyContainerSerialization> serialization)
    : AbstractPropertyContainer(std::move(note), std::move(addIn), "Note", nullptr, std::move(serialization)) {}

void NotePanel::CreatePropertyViews(Corvane::Olvenor::UI::PropertyViewList& propertyViews) {
    m_noteView = std::make_shared<NoteView>();
    propertyViews.push_back(m_noteView);
}

}  // namespace NoteAddIn
