#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/DamageRegion.h"
#include "platform/forms/FormClosedEventArgs.h"
#include "platform/forms/FormClosingEventArgs.h"

namespace System::Windows::Forms {

using FormClosingEventHandler = System::Delegate<FormClosingEventArgs&>;
using FormClosedEventHandler = System::Delegate<const FormClosedEventArgs&>;

/// How a popup shown over a window takes input. A drop-down takes the mouse over it, and a press
/// anywhere else closes it and goes no further; a tool tip takes no input and closes at the
/// next press or key.
enum class PopupKind { DropDown, ToolTip };

/// A top-level window. It starts hidden; the first Show raises Load, brings the layout of the
/// whole tree up to date (parents first, every control left with a pending pass, as by a
/// ResumeLayout(false)), makes it visible and then raises Shown. A top-level window cannot be
/// added to another control.
///
/// The window is where the window system's input arrives (the Dispatch* calls, in the window's
/// pixels, as SavePng draws them) and where painting goes out (PaintDamaged). It routes mouse
/// input to the deepest visible, enabled control under the pointer, or to the control that has
/// captured the mouse from a press until its release, telling controls when the pointer comes
/// over them and leaves; keys and characters go to the focused control (the window itself when
/// none is). Tab and Shift+Tab move the focus unless the focused control takes Tab itself; Enter,
/// Escape and every other key reach the focused control first. A handler that throws while input
/// is dispatched is reported to Application's thread-exception event and the window goes on
/// working. A control removed, disposed, hidden or disabled during input gets no more of it, and
/// a window closed or released during input is not touched again. Input to a window that is not
/// shown, or disabled, is ignored.
class Form : public Control {
public:
    Form();
    ~Form() override;

    /// First call: Load, the pending layout passes of the whole tree, visible, Shown. Later calls
    /// only make it visible again.
    virtual void Show();
    /// Hides the window (Visible false) without closing it: no FormClosing or FormClosed; Show
    /// brings it back.
    virtual void Hide() { SetVisible(false); }
    /// Raises FormClosing (UserClosing); unless a handler cancels, hides the window and raises
    /// FormClosed. A window never shown has nothing to close: no event is raised.
    virtual void Close();
    /// Shown at least once and not closed since.
    bool IsShown() const { return m_shown && !m_closed; }
    /// True once Load was raised, at the first Show.
    bool HasLoaded() const { return m_loaded; }
    /// WM_CLOSE, the user asking the window system to close the window, closes it (Close).
    void WndProc(Message& m) override;

    ///@{
    /// Load: raised once, at the first Show, before the window becomes visible (the place to fill
    /// the controls and restore remembered values).
    virtual void AddLoad(const EventHandler& h) { m_load.Add(h); }
    virtual void RemoveLoad(const EventHandler& h) { m_load.Remove(h); }
    ///@}
    ///@{
    /// Shown: raised once, after the first Show made the window visible.
    virtual void AddShown(const EventHandler& h) { m_shownEvent.Add(h); }
    virtual void RemoveShown(const EventHandler& h) { m_shownEvent.Remove(h); }
    ///@}
    ///@{
    /// FormClosing: raised by Close before the window goes; a handler that sets Cancel keeps it
    /// open.
    virtual void AddFormClosing(const FormClosingEventHandler& h) { m_formClosing.Add(h); }
    virtual void RemoveFormClosing(const FormClosingEventHandler& h) { m_formClosing.Remove(h); }
    ///@}
    ///@{
    /// FormClosed: raised once the window closed (not raised when a handler cancelled the closing).
    virtual void AddFormClosed(const FormClosedEventHandler& h) { m_formClosed.Add(h); }
    virtual void RemoveFormClosed(const FormClosedEventHandler& h) { m_formClosed.Remove(h); }
    ///@}

    // --- input from the window system ---
    /// `buttons` are the buttons held after the move; `button` the one pressed or released;
    /// `modifiers` the modifier keys down (Shift, Control, Alt). A double click is a press,
    /// release, DispatchMouseDoubleClick (the second press) and a release. The wheel turns by
    /// `delta`, 120 per notch, positive away from the user.
    ///@{
    void DispatchMouseMove(System::Drawing::Point point, MouseButtons buttons, Keys modifiers = Keys::None);
    void DispatchMouseDown(System::Drawing::Point point, MouseButtons button, Keys modifiers = Keys::None);
    void DispatchMouseUp(System::Drawing::Point point, MouseButtons button, Keys modifiers = Keys::None);
    void DispatchMouseDoubleClick(System::Drawing::Point point, MouseButtons button,
                                  Keys modifiers = Keys::None);
    ///@}
    /// The third press of a quick series, after a double click: a press whose MouseDown counts
    /// three clicks (a text field then selects all its text).
    void DispatchMouseTripleClick(System::Drawing::Point point, MouseButtons button,
                                  Keys modifiers = Keys::None);
    /// A turn of the wheel at a point of the window's pixels, `delta` 120 per notch, positive away
    /// from the user: the control under the pointer gets it, or the nearest ancestor that scrolls.
    void DispatchMouseWheel(System::Drawing::Point point, int delta, Keys modifiers = Keys::None);
    /// The pointer left the window: the control it was over gets MouseLeave and a hover tip
    /// closes (a message shown for a control stays).
    void DispatchMouseLeave();
    /// Time went by (the window system's clock, or a test's): a pointer resting ToolTipDelay
    /// over a control with a tip (Control::GetToolTipAt) shows it as a tool-tip popup below the
    /// pointer, kept inside the window; it goes after ToolTipDuration, at a press, a key, or
    /// when the pointer leaves it for a place with another tip or none.
    void DispatchTimePassed(int milliseconds);
    /// Milliseconds a pointer rests before a tip shows, and that the tip then stays.
    ///@{
    static constexpr int ToolTipDelay = 500;
    static constexpr int ToolTipDuration = 5000;
    ///@}
    /// A key went down or up; `keyCode` is the key alone. Enter, Backspace, Escape (and Tab,
    /// when the focused control takes it) also bring their character, as the window system's
    /// translation does; every other character comes through DispatchTextInput.
    ///@{
    void DispatchKeyDown(Keys keyCode, Keys modifiers = Keys::None);
    void DispatchKeyUp(Keys keyCode, Keys modifiers = Keys::None);
    ///@}
    /// Text typed (UTF-8), one KeyPress per character. Text that is not valid UTF-8 is refused
    /// as a whole with System::ArgumentException. The text that comes between a key down whose
    /// handler set SuppressKeyPress and that key's release is the key's own and is dropped.
    void DispatchTextInput(std::string_view utf8);

    /// The deepest visible, enabled control at a point of the window's pixels (a disabled
    /// control's area belongs to its parent), looking at an open drop-down first; null outside
    /// the window.
    Control* HitTest(System::Drawing::Point point) const;
    ///@{
    /// The control in this form that has the focus, or null; not owned, good while the control
    /// stays in the form.
    Control* GetActiveControl() const;
    /// Gives the control the focus (null: none has it).
    void SetActiveControl(Control* control);
    ///@}
    /// The control that holds the mouse capture (moves and releases go to it), or null.
    Control* GetCaptureControl() const;
    /// The control the pointer is over, as last told by a move, or null.
    Control* GetHoveredControl() const;

    // --- popups ---
    /// Shows a control over the window at a point of its pixels, on behalf of `owner`: a
    /// combo box's list, a message. One popup at a time; showing one closes the one before. The
    /// popup closes with its owner's focus, and when its owner is removed, hidden or disabled.
    void ShowPopup(std::shared_ptr<Control> popup, Control& owner, System::Drawing::Point location,
                   PopupKind kind = PopupKind::DropDown);
    /// Closes the popup (if any); its owner is painted again.
    void ClosePopup();
    /// The popup shown over the window (null when none) and the control it was shown for (null when
    /// none).
    ///@{
    const std::shared_ptr<Control>& GetPopup() const { return m_popup; }
    Control* GetPopupOwner() const;
    ///@}

    // --- painting what changed ---
    /// The window's pixels that changed since they were last painted: every control that
    /// changes adds its area. A new or resized window is damaged all over.
    ///@{
    bool HasDamage() const { return !m_damage.IsEmpty(); }
    const std::vector<System::Drawing::Rectangle>& GetDamagedRectangles() const {
        return m_damage.GetRectangles();
    ///@}
    }
    /// Moves what a scroll moved, then paints the damaged rectangles, and only them, into the
    /// picture of the window last painted (Cairo's ARGB32: premultiplied, 32 bits a pixel in
    /// native byte order, rows `stride` bytes apart), exactly as RenderToBitmap(scale) would paint
    /// those pixels, and returns the rectangles changed (moved or painted), in the picture's
    /// pixels; the region is then empty. At a scale other than 1 the picture has that many
    /// device pixels per form pixel (fractions too), and text, lines and images are drawn at
    /// that resolution, the layout staying in form pixels.
    /// A caller with a new buffer invalidates the form first. Only the part of the window that
    /// fits the buffer is painted. Nothing is painted while the window is hidden, nor into a
    /// picture of no width or height, which needs no pixels (the damage is kept). A paint handler that throws is reported to Application's thread-exception event;
    /// the other rectangles are still painted.
    ///@{
    std::vector<System::Drawing::Rectangle> PaintDamaged(unsigned char* pixels, int width, int height,
                                                          int stride, double scale = 1.0);
    std::vector<System::Drawing::Rectangle> PaintDamaged(System::Drawing::Bitmap& target, double scale = 1.0);
    ///@}

protected:
    /// Raise the window's events to their subscribers in order (see AddLoad, AddShown,
    /// AddFormClosing, AddFormClosed); overrides call the base to keep the events.
    ///@{
    virtual void RaiseLoad(System::Object* sender, const System::EventArgs& e) { m_load.Raise(sender, e); }
    virtual void RaiseShown(System::Object* sender, const System::EventArgs& e) { m_shownEvent.Raise(sender, e); }
    virtual void RaiseFormClosing(System::Object* sender, FormClosingEventArgs& e) { m_formClosing.Raise(sender, e); }
    virtual void RaiseFormClosed(System::Object* sender, const FormClosedEventArgs& e) {
        m_formClosed.Raise(sender, e);
    ///@}
    }
    /// A key the focused control left unhandled, or Tab: Tab and Shift+Tab move the focus to the
    /// next or previous tab stop, wrapping around. Returns whether the key was used.
    virtual bool ProcessDialogKey(Keys keyData);
    void DrawOverlay(cairo_t* cr, System::Drawing::Rectangle clip) override;

private:
    void LayOutWholeTree();

    friend class Control;
    friend class ControlCollection;

    /// A control the window remembers without keeping it alive.
    class Tracked {
    public:
        Control* Get() const { return m_life && m_life->alive ? m_control : nullptr; }
        void Set(Control* control);
        void Clear() { Set(nullptr); }

    private:
        Control* m_control = nullptr;
        std::shared_ptr<System::Detail::LifeToken> m_life;
    };

    bool TakesInput() const;
    /// The remembered control if it may still get input from this window; forgets it otherwise.
    Control* Usable(Tracked& tracked) const;
    void ChangeFocus(Control* control);
    void SetCaptureControl(Control* control);
    void ChangeHover(Control* control);
    void AddDamage(System::Drawing::Rectangle area);
    /// The pixels of an area move by (dx, dy) at the next paint, as a scroll moves them; what the
    /// move uncovers, and damage already in the area, are painted again.
    void ScrollPixels(System::Drawing::Rectangle area, int dx, int dy);
    struct PixelMove {
        System::Drawing::Rectangle area;
        int dx;
        int dy;
    };
    std::vector<PixelMove> m_moves;
    void ControlUnavailable(Control& control);
    void ControlRemoved(Control& control);
    void ForgetPopup();
    void SendMouse(Control* target, int msg, System::Drawing::Point point, intptr_t wparam);
    void DispatchPress(System::Drawing::Point point, MouseButtons button, Keys modifiers, int clicks);
    bool CloseToolTip();
    template <class Step>
    void Guarded(Step&& step);

    bool m_loaded = false;
    bool m_shown = false;
    bool m_closed = false;
    System::Event<const System::EventArgs&> m_load{SyncRoot()};
    System::Event<const System::EventArgs&> m_shownEvent{SyncRoot()};
    System::Event<FormClosingEventArgs&> m_formClosing{SyncRoot()};
    System::Event<const FormClosedEventArgs&> m_formClosed{SyncRoot()};

    mutable Tracked m_focus;
    mutable Tracked m_capture;
    mutable Tracked m_hover;
    mutable Tracked m_popupOwner;
    std::shared_ptr<Control> m_popup;
    PopupKind m_popupKind = PopupKind::DropDown;
    MouseButtons m_buttons = MouseButtons::None;
    /// Buttons whose press closed a drop-down: their release goes nowhere either.
    MouseButtons m_swallowed = MouseButtons::None;
    bool m_suppressText = false;
    DamageRegion m_damage;
    /// The pointer's rest, for tool tips: how long it has been still, where, whether a press or
    /// key put the tips away until it moves again, and the tip shown with how long it has been.
    int m_restMs = 0;
    System::Drawing::Point m_restPoint{-1, -1};
    bool m_tipsAway = false;
    std::string m_tipText;
    int m_tipShownMs = 0;
    std::string ToolTipUnderPointer() const;
};

}  // namespace System::Windows::Forms
