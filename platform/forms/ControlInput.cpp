// Control: the input messages, focus, capture and tab order.
#include <algorithm>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"

namespace System::Windows::Forms {

using System::EventArgs;
using System::Drawing::Point;
using System::Drawing::Rectangle;
namespace WM = WindowMessages;

namespace {

// The state of the input being dispatched; everything runs on the user-interface thread.
Keys s_modifiers = Keys::None;
// Stored by SetInputState and returned by GetMouseButtons. Mouse move events don't use it: they
// take their buttons from the message's WParam.
MouseButtons s_buttons = MouseButtons::None;

// The flags combine, so left and right held together give Left | Right; other bits in wparam are
// ignored.
MouseButtons ButtonsOf(intptr_t wparam) {
    MouseButtons buttons = MouseButtons::None;
    if (wparam & WM::MK_LBUTTON) buttons = buttons | MouseButtons::Left;
    if (wparam & WM::MK_RBUTTON) buttons = buttons | MouseButtons::Right;
    if (wparam & WM::MK_MBUTTON) buttons = buttons | MouseButtons::Middle;
    return buttons;
}

Point PointOf(intptr_t lparam) { return {Message::LowWord(lparam), Message::HighWord(lparam)}; }

// Children in tab order: by TabIndex, children of equal TabIndex in their child order.
std::vector<Control*> InTabOrder(const Control& parent) {
    // Plain pointers without ownership, so the list is good only while the children stay alive.
    std::vector<Control*> children;
    for (const auto& child : parent.GetControls()) children.push_back(child.get());
    std::stable_sort(children.begin(), children.end(),
                     [](const Control* a, const Control* b) { return a->GetTabIndex() < b->GetTabIndex(); });
    return children;
}

// Every visible, enabled descendant, a container before what it holds.
void CollectTabOrder(const Control& parent, bool nested, std::vector<Control*>& out) {
    for (Control* child : InTabOrder(parent)) {
        // Skipping a child skips its whole subtree too, because the recursion below is never
        // reached for it.
        if (!child->GetVisible() || !child->GetEnabled()) continue;
        out.push_back(child);
        if (nested) CollectTabOrder(*child, nested, out);
    }
}

}  // namespace

Keys Control::GetModifierKeys() { return s_modifiers; }
MouseButtons Control::GetMouseButtons() { return s_buttons; }

void Control::SetInputState(Keys modifiers, MouseButtons buttons) {
    // Drops any key code bits, so that WmKeyDown and WmKeyUp can OR this value onto a key code
    // without changing the key.
    s_modifiers = modifiers & (Keys::Shift | Keys::Control | Keys::Alt);
    s_buttons = buttons;
}

// --- where the control is --------------------------------------------------------------------

Form* Control::FindForm() const {
    const Control* at = this;
    while (at->m_parent) at = at->m_parent;
    // Only the topmost control's m_window counts. It is null when the tree is not attached to a
    // window, and callers have to allow for that.
    return at->m_window;
}

bool Control::IsEnabledInTree() const {
    for (const Control* c = this; c; c = c->m_parent)
        if (!c->m_enabled) return false;
    return true;
}

// Adds up offsets from this control to the root. With a border of 1 and X = 10, inside a root
// window with a border of 2, client x 5 becomes 5 + 1 + 10 + 2 = 18.
Point Control::PointToWindow(Point clientPoint) const {
    const Control* at = this;
    int x = clientPoint.X + GetBorderWidth();
    int y = clientPoint.Y + GetBorderWidth();
    for (; at->m_parent; at = at->m_parent) {
        x += at->m_bounds.X + at->m_parent->GetBorderWidth();
        y += at->m_bounds.Y + at->m_parent->GetBorderWidth();
    }
    // A popup lies in its window's pixels at its location; a window is its own pixels.
    if (at->m_window && at->m_window != at) {
        x += at->m_bounds.X;
        y += at->m_bounds.Y;
    }
    return {x, y};
}

Point Control::PointFromWindow(Point windowPoint) const {
    // The mapping only shifts, never scales, so subtracting the mapped origin inverts it: in the
    // example above the origin is 13, and 18 - 13 gives back 5.
    const Point origin = PointToWindow({0, 0});
    return {windowPoint.X - origin.X, windowPoint.Y - origin.Y};
}

Rectangle Control::RectangleToWindow(Rectangle clientRectangle) const {
    const Point at = PointToWindow(clientRectangle.Location());
    return {at.X, at.Y, clientRectangle.Width, clientRectangle.Height};
}

// Index 0 is the front, so the first hit is the frontmost child. Disabled children are found as
// well, and grandchildren are not searched.
Control* Control::GetChildAtPoint(Point clientPoint) const {
    for (const auto& child : m_controls)
        if (child->m_visible && child->m_bounds.Contains(clientPoint)) return child.get();
    return nullptr;
}

// Asked after handlers have run, since they may dispose the control or move it to another window.
// The window pointer is only compared, never followed; a null one leaves just the disposed check.
bool Control::StillIn(const Form* window) const {
    if (m_disposed) return false;
    return !window || FindForm() == window;
}

bool Control::PointerIsOver(Point clientPoint) const {
    // The window's hit test must name this very control, so a point covered by another control or
    // by a child does not count. Without a window only the client rectangle can decide.
    if (Form* window = FindForm()) return window->HitTest(PointToWindow(clientPoint)) == this;
    return GetClientRectangle().Contains(clientPoint);
}

void Control::NotifyUnavailable() {
    if (Form* window = FindForm()) window->ControlUnavailable(*this);
}

// --- focus -----------------------------------------------------------------------------------

bool Control::CanSelect() const {
    // A window, whose m_window is itself, is never selectable; a popup root, whose m_window is
    // another form, can be.
    if (m_disposed || !GetStyle(ControlStyles::Selectable) || m_window == this) return false;
    return FindForm() != nullptr && IsVisibleInTree() && IsEnabledInTree();
}

bool Control::Focus() {
    if (!CanSelect()) return false;
    FindForm()->ChangeFocus(this);
    // Read back from the window instead of assumed, so the result tells who is active once
    // ChangeFocus has returned.
    return GetFocused();
}

// Both arguments are ignored here; the direction SelectNextControl passes makes no difference.
void Control::Select(bool, bool) { Focus(); }

bool Control::GetFocused() const {
    const Form* window = FindForm();
    return window && window->GetActiveControl() == this;
}

bool Control::ContainsFocus() const {
    const Form* window = FindForm();
    // Climbs from the active control, so the control holding the focus counts as containing it.
    for (const Control* c = window ? window->GetActiveControl() : nullptr; c; c = c->m_parent)
        if (c == this) return true;
    return false;
}

bool Control::SelectNextControl(Control* current, bool forward, bool tabStopOnly, bool nested, bool wrap) {
    std::vector<Control*> order;
    CollectTabOrder(*this, nested, order);
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    if (n == 0) return false;
    const auto found = std::find(order.begin(), order.end(), current);
    // An unknown or null current starts just outside the list, so the first step lands on index 0
    // going forward or n - 1 going back.
    std::ptrdiff_t at = found == order.end() ? (forward ? -1 : n) : found - order.begin();
    // At most n steps, which ends the search when nothing qualifies. With wrap, three entries and
    // current at 1, going forward tries 2, 0, then 1 itself.
    for (std::ptrdiff_t step = 0; step < n; ++step) {
        at += forward ? 1 : -1;
        if (at < 0 || at >= n) {
            if (!wrap) return false;
            at = forward ? 0 : n - 1;
        }
        Control* candidate = order[static_cast<size_t>(at)];
        if (candidate->CanSelect() && (!tabStopOnly || candidate->m_tabStop)) {
            candidate->Select(true, forward);
            // Returns at once, without looking at the order list again, as focus handlers may have
            // changed the children. True means a candidate was chosen; whether it kept the focus
            // is not checked.
            return true;
        }
    }
    return false;
}

bool Control::IsInputKey(Keys) const { return false; }

std::string Control::GetToolTipAt(Point) const { return m_toolTipText; }

// --- capture ---------------------------------------------------------------------------------

bool Control::GetCapture() const {
    const Form* window = FindForm();
    return window && window->GetCaptureControl() == this;
}

void Control::SetCapture(bool capture) {
    Form* window = FindForm();
    if (!window) return;
    // Release works only for the current holder, so a control cannot drop a capture that has since
    // passed to another.
    if (capture)
        window->SetCaptureControl(this);
    else if (window->GetCaptureControl() == this)
        window->SetCaptureControl(nullptr);
}

// --- messages --------------------------------------------------------------------------------

void Control::WndProc(Message& m) {
    // Painting and focus changes come before the enabled check, so a disabled control still draws
    // itself and still learns that it lost the focus.
    switch (m.Msg) {
        case WM::WM_PAINT: WmPaint(m); return;
        case WM::WM_SETFOCUS:
            Invalidate();
            OnGotFocus(EventArgs::Empty());
            return;
        case WM::WM_KILLFOCUS:
            Invalidate();
            OnLostFocus(EventArgs::Empty());
            return;
        default: break;
    }
    // A disabled control takes no input, whoever sends it.
    if (m.Msg < WM::WM_KEYDOWN || !IsEnabledInTree()) return;
    // A double-click message stands in for the second press and shares the handler of a plain
    // press; only the click count differs.
    switch (m.Msg) {
        case WM::WM_MOUSEMOVE: WmMouseMove(m); break;
        case WM::WM_LBUTTONDOWN: WmMouseDown(m, MouseButtons::Left, 1); break;
        case WM::WM_LBUTTONDBLCLK: WmMouseDown(m, MouseButtons::Left, 2); break;
        case WM::WM_LBUTTONUP: WmMouseUp(m, MouseButtons::Left); break;
        case WM::WM_RBUTTONDOWN: WmMouseDown(m, MouseButtons::Right, 1); break;
        case WM::WM_RBUTTONDBLCLK: WmMouseDown(m, MouseButtons::Right, 2); break;
        case WM::WM_RBUTTONUP: WmMouseUp(m, MouseButtons::Right); break;
        case WM::WM_MBUTTONDOWN: WmMouseDown(m, MouseButtons::Middle, 1); break;
        case WM::WM_MBUTTONDBLCLK: WmMouseDown(m, MouseButtons::Middle, 2); break;
        case WM::WM_MBUTTONUP: WmMouseUp(m, MouseButtons::Middle); break;
        case WM::WM_MOUSEWHEEL: WmMouseWheel(m); break;
        case WM::WM_MOUSEENTER: OnMouseEnter(EventArgs::Empty()); break;
        case WM::WM_MOUSELEAVE: OnMouseLeave(EventArgs::Empty()); break;
        case WM::WM_KEYDOWN: WmKeyDown(m); break;
        case WM::WM_KEYUP: WmKeyUp(m); break;
        case WM::WM_CHAR: WmChar(m); break;
        default: break;
    }
}

void Control::WmMouseDown(Message& m, MouseButtons button, int clicks) {
    const Form* window = FindForm();
    const Point at = PointOf(m.LParam);
    // A press on a scroll bar scrolls; it is no click of the control's.
    if (m_autoScroll && button == MouseButtons::Left && ScrollBarPress(at)) {
        SetCapture(true);
        return;
    }
    if (m.WParam & WM::MK_TRIPLE) clicks = 3;
    m_mousePressed = true;
    m_doubleClickFired = clicks == 2 && GetStyle(ControlStyles::StandardDoubleClick);
    if (button == MouseButtons::Left && GetStyle(ControlStyles::Selectable)) {
        Focus();
        // A focus handler may have taken the control away; then the press is over for it.
        if (!StillIn(window)) return;
    }
    SetCapture(true);
    OnMouseDown(MouseEventArgs(button, clicks, at.X, at.Y, 0));
}

void Control::WmMouseUp(Message& m, MouseButtons button) {
    const Form* window = FindForm();
    const Point at = PointOf(m.LParam);
    if (m_barPress != 0) {
        m_barPress = 0;
        SetCapture(false);
        return;
    }
    const bool click = m_mousePressed && GetStyle(ControlStyles::StandardClick) && PointerIsOver(at);
    const bool doubleClick = m_doubleClickFired;
    m_mousePressed = false;
    m_doubleClickFired = false;
    SetCapture(false);
    if (click) {
        const MouseEventArgs e(button, doubleClick ? 2 : 1, at.X, at.Y, 0);
        if (doubleClick) {
            OnDoubleClick(e);
            if (!StillIn(window)) return;
            OnMouseDoubleClick(e);
        } else {
            OnClick(e);
            if (!StillIn(window)) return;
            OnMouseClick(e);
        }
        if (!StillIn(window)) return;
    }
    OnMouseUp(MouseEventArgs(button, 1, at.X, at.Y, 0));
}

void Control::WmMouseMove(Message& m) {
    const Point at = PointOf(m.LParam);
    if (m_barPress != 0) {
        ScrollBarDrag(at);
        return;
    }
    OnMouseMove(MouseEventArgs(ButtonsOf(m.WParam), 0, at.X, at.Y, 0));
}

void Control::WmMouseWheel(Message& m) {
    const Point at = PointOf(m.LParam);
    const int delta = Message::HighWord(m.WParam);
    const bool own = WantsMouseWheel();
    const Form* window = FindForm();
    OnMouseWheel(MouseEventArgs(MouseButtons::None, 0, at.X, at.Y, delta));
    // A turn the control has no use for scrolls the nearest container that can.
    if (!own && delta != 0 && StillIn(window)) WheelScroll(delta);
}

void Control::WmKeyDown(Message& m) {
    // The low 16 bits are the key and the modifiers are ORed on top, so A with Shift held arrives
    // as the code of A | Keys::Shift.
    KeyEventArgs e(static_cast<Keys>(m.WParam & 0xffff) | s_modifiers);
    OnKeyDown(e);
    // The two answers are independent bits for the sender: a handler can suppress the character
    // without marking the key handled, or the reverse.
    m.Result = (e.GetHandled() ? WM::KEY_HANDLED : 0) | (e.GetSuppressKeyPress() ? WM::KEY_SUPPRESS_CHAR : 0);
}

void Control::WmKeyUp(Message& m) {
    KeyEventArgs e(static_cast<Keys>(m.WParam & 0xffff) | s_modifiers);
    OnKeyUp(e);
    m.Result = e.GetHandled() ? WM::KEY_HANDLED : 0;
}

void Control::WmChar(Message& m) {
    // A char32_t holds a whole code point, so one message can carry any character without
    // surrogate pairs.
    KeyPressEventArgs e(static_cast<char32_t>(m.WParam));
    OnKeyPress(e);
    m.Result = e.GetHandled() ? WM::KEY_HANDLED : 0;
}

// --- notifications ---------------------------------------------------------------------------

void Control::OnClick(const EventArgs& e) { m_click.Raise(this, e); }
// From WmMouseUp the argument is really the MouseEventArgs that OnMouseDoubleClick receives next,
// passed as its base.
void Control::OnDoubleClick(const EventArgs& e) { m_doubleClick.Raise(this, e); }
void Control::OnMouseClick(const MouseEventArgs& e) { m_mouseClick.Raise(this, e); }
void Control::OnMouseDoubleClick(const MouseEventArgs& e) { m_mouseDoubleClick.Raise(this, e); }
void Control::OnMouseDown(const MouseEventArgs& e) { m_mouseDown.Raise(this, e); }
void Control::OnMouseUp(const MouseEventArgs& e) { m_mouseUp.Raise(this, e); }
void Control::OnMouseMove(const MouseEventArgs& e) { m_mouseMove.Raise(this, e); }
void Control::OnMouseWheel(const MouseEventArgs& e) { m_mouseWheel.Raise(this, e); }
void Control::OnMouseEnter(const EventArgs& e) { m_mouseEnter.Raise(this, e); }
void Control::OnMouseLeave(const EventArgs& e) { m_mouseLeave.Raise(this, e); }
// The key arguments are passed by non-const reference because handlers answer through them: what
// they set is read back in WmKeyDown, WmKeyUp and WmChar to form the message result.
void Control::OnKeyDown(KeyEventArgs& e) { m_keyDown.Raise(this, e); }
void Control::OnKeyUp(KeyEventArgs& e) { m_keyUp.Raise(this, e); }
void Control::OnKeyPress(KeyPressEventArgs& e) { m_keyPress.Raise(this, e); }
void Control::OnGotFocus(const EventArgs& e) { m_gotFocus.Raise(this, e); }
void Control::OnLostFocus(const EventArgs& e) { m_lostFocus.Raise(this, e); }

}  // namespace System::Windows::Forms
