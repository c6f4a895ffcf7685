// Form: routing the window system's input to the controls.
#include <algorithm>

#include "platform/forms/Application.h"
#include "platform/forms/BalloonTip.h"
#include "platform/forms/Form.h"
#include "platform/system/Utf8.h"
#include "platform/system/Exception.h"

namespace System::Windows::Forms {

using System::Drawing::Point;
using System::Drawing::Rectangle;
namespace WM = WindowMessages;

namespace {

// Builds the flag word of a mouse message: Left with Shift gives 0x1 | 0x4 = 0x5. Alt has no flag
// here and is dropped.
intptr_t MouseFlags(MouseButtons buttons, Keys modifiers) {
    intptr_t flags = 0;
    if (HasFlag(buttons, MouseButtons::Left)) flags |= WM::MK_LBUTTON;
    if (HasFlag(buttons, MouseButtons::Right)) flags |= WM::MK_RBUTTON;
    if (HasFlag(buttons, MouseButtons::Middle)) flags |= WM::MK_MBUTTON;
    if (HasKeys(modifiers, Keys::Shift)) flags |= WM::MK_SHIFT;
    if (HasKeys(modifiers, Keys::Control)) flags |= WM::MK_CONTROL;
    return flags;
}

// Whatever is neither Right nor Middle counts as Left, so callers reduce the value to one button
// with OneButton first.
int DownMessage(MouseButtons button, bool second) {
    if (button == MouseButtons::Right) return second ? WM::WM_RBUTTONDBLCLK : WM::WM_RBUTTONDOWN;
    if (button == MouseButtons::Middle) return second ? WM::WM_MBUTTONDBLCLK : WM::WM_MBUTTONDOWN;
    return second ? WM::WM_LBUTTONDBLCLK : WM::WM_LBUTTONDOWN;
}

int UpMessage(MouseButtons button) {
    if (button == MouseButtons::Right) return WM::WM_RBUTTONUP;
    if (button == MouseButtons::Middle) return WM::WM_MBUTTONUP;
    return WM::WM_LBUTTONUP;
}

// If several buttons are set, the first of Left, Right, Middle wins. The dispatchers call this
// outside Guarded, so the exception for a missing button reaches their caller and not the
// thread-exception report.
MouseButtons OneButton(MouseButtons button) {
    for (MouseButtons b : {MouseButtons::Left, MouseButtons::Right, MouseButtons::Middle})
        if (HasFlag(button, b)) return b;
    throw System::ArgumentException("No mouse button given.", "button");
}

// The character a key brings with it, as the window system's translation gives it.
char32_t CharacterOf(Keys keyCode) {
    switch (keyCode) {
        case Keys::Back: return U'\b';
        case Keys::Enter: return U'\r';
        case Keys::Escape: return U'\x1b';
        case Keys::Tab: return U'\t';
        default: return 0;
    }
}

// The root counts as inside itself, and a null control is inside nothing, so an empty tracked
// pointer needs no check beforehand.
bool Inside(const Control* c, const Control& root) {
    for (; c; c = c->GetParent())
        if (c == &root) return true;
    return false;
}

// The owner's reference to a child keeps it alive through a message even if a handler takes
// it away; a control without a parent (the window, a popup) is held by its owner already.
std::shared_ptr<Control> KeepAlive(Control* control) {
    if (!control || !control->GetParent()) return nullptr;
    const auto& siblings = control->GetParent()->GetControls();
    const int index = siblings.IndexOf(control);
    return index >= 0 ? siblings[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

// Pointer and life token change together: a token left from the previous control would say nothing
// about the new one.
void Form::Tracked::Set(Control* control) {
    m_control = control;
    m_life = control ? control->GetLifeToken() : nullptr;
}

// The gate of the Dispatch methods: input that fails it is dropped before m_buttons or the input
// state is updated.
bool Form::TakesInput() const { return !IsDisposed() && GetVisible() && GetEnabled(); }

// Checks the tracked control anew at each use, because handlers may have hidden, disabled or moved
// it since. A failing one is forgotten for good: enabling it again does not bring the focus or
// capture back.
Control* Form::Usable(Tracked& tracked) const {
    Control* c = tracked.Get();
    if (!c) return nullptr;
    if (c->IsDisposed() || c->FindForm() != this || !c->IsVisibleInTree() || !c->IsEnabledInTree()) {
        tracked.Clear();
        return nullptr;
    }
    return c;
}

Control* Form::GetActiveControl() const { return Usable(m_focus); }
Control* Form::GetCaptureControl() const { return Usable(m_capture); }
Control* Form::GetHoveredControl() const { return Usable(m_hover); }

void Form::SetActiveControl(Control* control) {
    if (!control) {
        ChangeFocus(nullptr);
        return;
    }
    // Checked before ChangeFocus, so a refused control leaves the present focus as it is.
    if (control->FindForm() != this || !control->CanSelect())
        throw System::ArgumentException("The control cannot take the focus in this window.", "value");
    ChangeFocus(control);
}

// Runs one piece of input; what a handler throws goes to the thread-exception report.
template <class Step>
void Form::Guarded(Step&& step) {
    // A throw skips the rest of the step, but what was already changed, such as m_buttons, stays
    // changed.
    try {
        step();
    } catch (...) {
        Application::OnThreadException(std::current_exception());
    }
}

Control* Form::HitTest(Point point) const {
    const Control* at = this;
    if (m_popup && m_popupKind == PopupKind::DropDown && m_popup->GetVisible() && m_popup->GetEnabled() &&
        m_popup->GetBounds().Contains(point)) {
        at = m_popup.get();
        point = {point.X - at->GetLeft(), point.Y - at->GetTop()};
    } else if (!Rectangle{0, 0, GetWidth(), GetHeight()}.Contains(point)) {
        return nullptr;
    }
    // Down through the children under the point; a disabled one keeps the point for its parent.
    while (true) {
        const int b = at->GetBorderWidth();
        const Rectangle view = at->GetViewRectangle();
        if (!Rectangle{b + view.X, b + view.Y, view.Width, view.Height}.Contains(point)) break;
        const Point inClient{point.X - b, point.Y - b};
        const Control* child = at->GetChildAtPoint(inClient);
        if (!child || !child->GetEnabled()) break;
        point = {inClient.X - child->GetLeft(), inClient.Y - child->GetTop()};
        at = child;
    }
    return const_cast<Control*>(at);
}

// Takes the point in window coordinates and sends it in the target's own. A capturing control can
// get negative values when the pointer is left of or above it.
void Form::SendMouse(Control* target, int msg, Point point, intptr_t wparam) {
    const Point client = target->PointFromWindow(point);
    target->SendMessage(msg, wparam, Message::MakeLParam(client.X, client.Y));
}

void Form::ChangeHover(Control* control) {
    Control* old = Usable(m_hover);
    if (old == control) return;
    // Recorded before any message goes out, so a handler that asks for the hovered control or
    // moves the pointer finds the new state.
    m_hover.Set(control);
    // The token outlives the form: if a handler destroys the window, it is the one thing that may
    // still be looked at before returning.
    const auto life = GetLifeToken();
    if (old) {
        const auto keep = KeepAlive(old);
        old->SendMessage(WM::WM_MOUSELEAVE);
        if (!life->alive) return;
    }
    // The leave handler may have changed the hover or made this control unusable; then it gets no
    // enter message.
    if (control && Usable(m_hover) == control) {
        const auto keep = KeepAlive(control);
        control->SendMessage(WM::WM_MOUSEENTER);
    }
}

void Form::ChangeFocus(Control* control) {
    Control* old = Usable(m_focus);
    if (old == control) return;
    m_focus.Set(control);
    const auto life = GetLifeToken();
    // A drop-down closes when its owner loses the focus.
    if (old && m_popup && Usable(m_popupOwner) == old) ClosePopup();
    if (old) {
        const auto keep = KeepAlive(old);
        old->SendMessage(WM::WM_KILLFOCUS);
        if (!life->alive || m_focus.Get() != control) return;
    }
    if (control && Usable(m_focus) == control) {
        const auto keep = KeepAlive(control);
        // Every scrolling container on the way shows the control, innermost first.
        for (Control* c = control->GetParent(); c; c = c->GetParent()) c->ScrollControlIntoView(*control);
        control->SendMessage(WM::WM_SETFOCUS);
    }
}

// Not checked here: Usable judges the control when input arrives. Null gives the capture up.
void Form::SetCaptureControl(Control* control) { m_capture.Set(control); }

// Works for the control and its descendants: disabling a panel also takes the focus from a text
// box within it. WM_KILLFOCUS goes out only if the focused control still passes Usable; otherwise
// it is just forgotten.
void Form::ControlUnavailable(Control& control) {
    if (Inside(m_focus.Get(), control)) ChangeFocus(nullptr);
    if (Inside(m_capture.Get(), control)) m_capture.Clear();
    if (Inside(m_hover.Get(), control)) m_hover.Clear();
    // The window itself is compared separately because a popup may have no owner, and Inside is
    // false for null.
    if (m_popup && (Inside(m_popupOwner.Get(), control) || &control == this)) ClosePopup();
}

void Form::ControlRemoved(Control& control) {
    // Gone from the window: forgotten without a word, it is not touched again.
    if (Inside(m_focus.Get(), control)) m_focus.Clear();
    if (Inside(m_capture.Get(), control)) m_capture.Clear();
    if (Inside(m_hover.Get(), control)) m_hover.Clear();
    if (m_popup && Inside(m_popupOwner.Get(), control)) ClosePopup();
}

bool Form::CloseToolTip() {
    m_tipText.clear();
    if (!m_popup || m_popupKind != PopupKind::ToolTip) return false;
    ClosePopup();
    return true;
}

std::string Form::ToolTipUnderPointer() const {
    Control* over = HitTest(m_restPoint);
    return over ? over->GetToolTipAt(over->PointFromWindow(m_restPoint)) : std::string();
}

void Form::DispatchTimePassed(int milliseconds) {
    if (!TakesInput() || milliseconds <= 0) return;
    Guarded([&] {
        if (!m_tipText.empty()) {
            m_tipShownMs += milliseconds;
            if (m_tipShownMs >= ToolTipDuration) {
                CloseToolTip();
                m_tipsAway = true;
            }
            return;
        }
        if (m_tipsAway || m_buttons != MouseButtons::None || !Usable(m_hover)) return;
        m_restMs += milliseconds;
        // An open list or message has the place a tip would take.
        if (m_restMs < ToolTipDelay || m_popup) return;
        const std::string text = ToolTipUnderPointer();
        Control* owner = Usable(m_hover);
        if (text.empty() || !owner) return;
        auto tip = std::make_shared<BalloonTip>();
        tip->SetForeColor(System::Drawing::Color::ControlText());
        tip->SetText(text);
        // Below the pointer, moved in to stay inside the window.
        const int x = std::max(0, std::min(m_restPoint.X, GetWidth() - tip->GetWidth()));
        int y = m_restPoint.Y + 20;
        if (y + tip->GetHeight() > GetHeight()) y = std::max(0, m_restPoint.Y - 4 - tip->GetHeight());
        ShowPopup(tip, *owner, {x, y}, PopupKind::ToolTip);
        m_tipText = text;
        m_tipShownMs = 0;
    });
}

// --- the mouse -------------------------------------------------------------------------------

void Form::DispatchMouseMove(Point point, MouseButtons buttons, Keys modifiers) {
    if (!TakesInput()) return;
    const auto life = GetLifeToken();
    Guarded([&] {
        m_buttons = buttons;
        SetInputState(modifiers, buttons);
        if (point != m_restPoint) {
            m_restPoint = point;
            m_restMs = 0;
            m_tipsAway = false;
            // A shown tip stays while the pointer stays over what it tells about.
            if (!m_tipText.empty() && ToolTipUnderPointer() != m_tipText) CloseToolTip();
        }
        Control* captured = Usable(m_capture);
        Control* under = HitTest(point);
        // While the mouse is captured, only the capturing control can be under the pointer.
        ChangeHover(captured ? (under == captured ? captured : nullptr) : under);
        if (!life->alive) return;
        Control* target = Usable(m_capture);
        if (!target) target = HitTest(point);
        if (!target) return;
        const auto keep = KeepAlive(target);
        SendMouse(target, WM::WM_MOUSEMOVE, point, MouseFlags(buttons, modifiers));
    });
}

void Form::DispatchMouseDown(Point point, MouseButtons button, Keys modifiers) {
    DispatchPress(point, button, modifiers, 1);
}

void Form::DispatchMouseDoubleClick(Point point, MouseButtons button, Keys modifiers) {
    DispatchPress(point, button, modifiers, 2);
}

void Form::DispatchMouseTripleClick(Point point, MouseButtons button, Keys modifiers) {
    DispatchPress(point, button, modifiers, 3);
}

void Form::DispatchPress(Point point, MouseButtons button, Keys modifiers, int clicks) {
    if (!TakesInput()) return;
    button = OneButton(button);
    const auto life = GetLifeToken();
    Guarded([&] {
        m_buttons = m_buttons | button;
        SetInputState(modifiers, m_buttons);
        CloseToolTip();
        m_tipsAway = true;
        if (m_popup && !m_popup->GetBounds().Contains(point)) {
            // A press beside an open drop-down only closes it.
            ClosePopup();
            m_swallowed = m_swallowed | button;
            return;
        }
        Control* target = Usable(m_capture);
        if (!target) {
            // The pointer is where it is pressed, moved there or not.
            ChangeHover(HitTest(point));
            if (!life->alive) return;
            target = HitTest(point);
        }
        if (!target) return;
        const auto keep = KeepAlive(target);
        SendMouse(target, DownMessage(button, clicks == 2), point,
                  MouseFlags(m_buttons, modifiers) | (clicks == 3 ? WM::MK_TRIPLE : 0));
    });
}

void Form::DispatchMouseUp(Point point, MouseButtons button, Keys modifiers) {
    if (!TakesInput()) return;
    button = OneButton(button);
    const auto life = GetLifeToken();
    Guarded([&] {
        m_buttons = m_buttons & ~button;
        SetInputState(modifiers, m_buttons);
        if (HasFlag(m_swallowed, button)) {
            m_swallowed = m_swallowed & ~button;
            return;
        }
        // The capturing control gets the release wherever the pointer is, so a drag that ends
        // outside it is still finished.
        Control* target = Usable(m_capture);
        if (!target) target = HitTest(point);
        if (target) {
            const auto keep = KeepAlive(target);
            SendMouse(target, UpMessage(button), point, MouseFlags(m_buttons, modifiers));
            if (!life->alive) return;
        }
        // The capture lasts until the last button is up: with Left and Right down, releasing Left
        // keeps it.
        if (m_buttons == MouseButtons::None) {
            m_capture.Clear();
            // Released elsewhere than it was pressed: the pointer is over another control now.
            ChangeHover(HitTest(point));
        }
    });
}

void Form::DispatchMouseWheel(Point point, int delta, Keys modifiers) {
    if (!TakesInput()) return;
    Guarded([&] {
        SetInputState(modifiers, m_buttons);
        // The wheel goes to the control under the pointer, or the capturing one, not to the
        // focused one.
        Control* target = Usable(m_capture);
        if (!target) target = HitTest(point);
        if (!target) return;
        const auto keep = KeepAlive(target);
        // A turn of -120 with Control held packs to 0xFF880008: the flags 0x8 below, the signed
        // turn above.
        SendMouse(target, WM::WM_MOUSEWHEEL, point,
                  Message::MakeWParam(static_cast<int>(MouseFlags(m_buttons, modifiers)), delta));
    });
}

void Form::DispatchMouseLeave() {
    if (!TakesInput()) return;
    Guarded([&] {
        // A hover tip goes with the pointer; a message shown for a control stays.
        if (!m_tipText.empty()) CloseToolTip();
        m_restPoint = {-1, -1};
        ChangeHover(nullptr);
    });
}

// --- the keyboard ----------------------------------------------------------------------------

void Form::DispatchKeyDown(Keys keyCode, Keys modifiers) {
    if (!TakesInput()) return;
    keyCode = KeyCodeOf(keyCode);
    const Keys keyData = keyCode | (modifiers & (Keys::Shift | Keys::Control | Keys::Alt));
    const auto life = GetLifeToken();
    Guarded([&] {
        SetInputState(modifiers, m_buttons);
        CloseToolTip();
        m_tipsAway = true;
        Control* target = Usable(m_focus);
        if (!target) target = this;
        const bool plain = !HasKeys(keyData, Keys::Control) && !HasKeys(keyData, Keys::Alt);
        const bool tab = keyCode == Keys::Tab && plain;
        if (tab && !target->IsInputKey(keyData)) {
            ProcessDialogKey(keyData);
            return;
        }
        const auto keep = KeepAlive(target);
        Message down = Message::Create(0, WM::WM_KEYDOWN, static_cast<intptr_t>(keyCode), 0);
        target->WndProc(down);
        if (!life->alive) return;
        // The key's character may come as text input next: it is suppressed with the key.
        m_suppressText = (down.Result & WM::KEY_SUPPRESS_CHAR) != 0;
        if (!(down.Result & WM::KEY_HANDLED)) {
            if (ProcessDialogKey(keyData) || !life->alive) return;
        }
        if ((down.Result & WM::KEY_SUPPRESS_CHAR) || !plain) return;
        const char32_t character = CharacterOf(keyCode);
        if (character == 0) return;
        if (target != this && Usable(m_focus) != target) return;
        target->SendMessage(WM::WM_CHAR, static_cast<intptr_t>(character));
    });
}

void Form::DispatchKeyUp(Keys keyCode, Keys modifiers) {
    if (!TakesInput()) return;
    keyCode = KeyCodeOf(keyCode);
    Guarded([&] {
        SetInputState(modifiers, m_buttons);
        // Releasing a key ends the suppression, so it cannot swallow the text of a later key.
        m_suppressText = false;
        Control* target = Usable(m_focus);
        if (!target) target = this;
        const auto keep = KeepAlive(target);
        target->SendMessage(WM::WM_KEYUP, static_cast<intptr_t>(keyCode));
    });
}

void Form::DispatchTextInput(std::string_view utf8) {
    const std::vector<char32_t> characters = System::Text::Utf8::Decode(utf8);
    if (!TakesInput()) return;
    const auto life = GetLifeToken();
    if (m_suppressText) {
        // Suppression drops one whole text event, however many characters it holds, and is then
        // used up.
        m_suppressText = false;
        return;
    }
    Guarded([&] {
        CloseToolTip();
        for (char32_t c : characters) {
            // Looked up for each character: if a handler moves the focus, the rest of the text
            // goes to the new control.
            Control* target = Usable(m_focus);
            if (!target) target = this;
            const auto keep = KeepAlive(target);
            target->SendMessage(WM::WM_CHAR, static_cast<intptr_t>(c));
            if (!life->alive) return;
        }
    });
}

bool Form::ProcessDialogKey(Keys keyData) {
    const Keys keyCode = KeyCodeOf(keyData);
    if (keyCode == Keys::Tab && !HasKeys(keyData, Keys::Control) && !HasKeys(keyData, Keys::Alt)) {
        SelectNextControl(Usable(m_focus), !HasKeys(keyData, Keys::Shift), true, true, true);
        return true;
    }
    if ((keyCode == Keys::PageUp || keyCode == Keys::PageDown) && !HasKeys(keyData, Keys::Alt)) {
        // The nearest container around the focus that scrolls goes a page up or down.
        for (Control* c = Usable(m_focus); c; c = c->GetParent()) {
            if (!c->GetVScrollVisible()) continue;
            const int page = std::max(ScrollLine, c->GetViewRectangle().Height - ScrollLine);
            const auto at = c->GetScrollPosition();
            c->SetScrollPosition({at.X, at.Y + (keyCode == Keys::PageDown ? page : -page)});
            return true;
        }
        return false;
    }
    if (keyCode == Keys::Escape && m_popup) {
        ClosePopup();
        return true;
    }
    return false;
}

}  // namespace System::Windows::Forms
