#include "NoteView.h"

#include <optional>
#include <string>

namespace NoteAddIn {

NoteView::NoteView()
    : AbstractGroupPanelView(nullptr, "Note"), m_noteBox(std::make_shared<System::Windows::Forms::TextBox>()) {
    m_noteBox->SetName("txtNote");
    m_noteBox->SetSize({240, 24});
    SetInnerControl(m_noteBox);
    // The panel hands its note to the bindings; what is typed goes into its "Text".
    const auto shortEnough = [](const std::string& text) -> std::optional<std::string> {
        if (text.size() > 200) return "A note is at most 200 characters long.";
        return std::nullopt;
    };
    GetBindings().Bind(m_noteBox, "Text", {.rules = {shortEnough}});
}

}  // namespace NoteAddIn
