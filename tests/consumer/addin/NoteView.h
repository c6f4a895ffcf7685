#pragma once

#include <memory>

#include "platform/forms/TextBox.h"
#include "ui/views/AbstractGroupPanelView.h"

namespace NoteAddIn {

// The panel's one view: a text box in a group panel titled "Note", bound to the note's text. The
// box is named, so the panel's serializer stores what the user typed and brings it back next
// time, into the note as well.
class NoteView : public Corvane::Olvenor::UI::AbstractGroupPanelView {
public:
    NoteView();

    const std::shared_ptr<System::Windows::Forms::TextBox>& GetNoteBox() const { return m_noteBox; }

private:
    std::shared_ptr<System::Windows::Forms::TextBox> m_noteBox;
};

}  // namespace NoteAddIn
