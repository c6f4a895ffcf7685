#include "platform/forms/DropDownKeys.h"

namespace System::Windows::Forms::DropDownKeys {

Request ForKey(Keys key, bool alt, bool open, const PopupListBox* list) {
    using Kind = Request::Kind;
    const bool upOrDown = key == Keys::Up || key == Keys::Down;
    const int direction = key == Keys::Up || key == Keys::PageUp ? -1 : 1;
    if ((key == Keys::F4 && !alt) || (alt && upOrDown)) return {open ? Kind::Choose : Kind::Open, 0};
    if (open && upOrDown) return {Kind::Highlight, direction};
    if (open && (key == Keys::PageUp || key == Keys::PageDown))
        return {Kind::Highlight, direction * list->GetVisibleRowCount()};
    if (open && key == Keys::Enter) return {Kind::Choose, 0};
    if (open && key == Keys::Escape) return {Kind::Close, 0};
    if (!open && upOrDown) return {Kind::Step, direction};
    return {};
}

Request ForWheel(int delta, bool open, bool focused) {
    using Kind = Request::Kind;
    const int step = delta > 0 ? -1 : delta < 0 ? 1 : 0;
    if (step == 0) return {};
    if (open) return {Kind::Highlight, step};
    if (focused) return {Kind::Step, step};
    return {};
}

}  // namespace System::Windows::Forms::DropDownKeys
