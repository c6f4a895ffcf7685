/*
 * Builds a named text box and makes it the inner control of its group panel.
 */
#include "NoteView.h"

namespace NoteAddIn {

NoteView::NoteView()
    : AbstractGroupPanelView(nullptr, "Note"), m_noteBox(std::make_shared<System::Windows::Forms::TextBox>()) {
    m_noteBox->SetName("txtNote");
    m_noteBox->SetSize({240, 24});
    SetInnerControl(m_noteBox);
}

}  // namespace NoteAddIn
