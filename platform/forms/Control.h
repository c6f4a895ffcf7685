#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms/Bitmap.h"
#include "platform/forms/ControlCollection.h"
#include "platform/forms/Drawing.h"
#include "platform/forms/Enums.h"
#include "platform/forms/KeyEventArgs.h"
#include "platform/forms/KeyPressEventArgs.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Message.h"
#include "platform/forms/MouseEventArgs.h"
#include "platform/forms/Padding.h"
#include "platform/forms/PaintEventArgs.h"
#include "platform/system/Delegate.h"
#include "platform/system/Event.h"
#include "platform/system/EventArgs.h"

namespace System::Windows::Forms {

class Form;

using EventHandler = System::Delegate<const System::EventArgs&>;
using PaintEventHandler = System::Delegate<PaintEventArgs&>;
using MouseEventHandler = System::Delegate<const MouseEventArgs&>;
using KeyEventHandler = System::Delegate<KeyEventArgs&>;
using KeyPressEventHandler = System::Delegate<KeyPressEventArgs&>;

/// A retained-mode control: bounds in its parent's client coordinates, ordered children, a dock
/// and anchor layout, painting into Cairo. Controls have no native window; a message reaches a
/// control only through SendMessage or Update, and every message carries the window handle 0.
///
/// Layout: a control lays out its children in a layout pass (PerformLayout). A pass is asked for
/// when the control's size changes and when a child is added, removed, moved, resized, shown,
/// hidden or re-docked; while the control's layout is suspended the request is remembered and
/// nothing runs. Docked children are placed in reverse child order: the LAST child docks first
/// and takes the outermost strip of its edge, the first child docks last; a Fill child takes the
/// rectangle left at its turn without using it up. Children that are not docked follow their
/// anchors: from the bounds last set on them from outside a layout pass, an edge anchored on
/// both sides stretches with the parent, an edge anchored only right/bottom moves with it, and
/// an edge anchored on neither side keeps its centre. Margins play no part in docking.
///
/// Input: the window (Form) routes the window system's input to its controls as window messages
/// (see Form's Dispatch* calls), and WndProc turns them into the toolkit's events: a left press
/// focuses a selectable control, captures the mouse and raises MouseDown; the release raises
/// Click and MouseClick when the pointer is still over the control (DoubleClick and
/// MouseDoubleClick after the second press of a double click), then MouseUp; keys raise KeyDown,
/// KeyPress for the character, KeyUp. Disabled controls take no input.
class Control : public virtual System::Object {
public:
    Control();
    ~Control() override;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    /// Takes the control from its parent and disposes its children; later calls do nothing.
    virtual void Dispose();
    /// True once Dispose has run; a disposed control stays out of every tree.
    bool IsDisposed() const { return m_disposed; }

    /// The control's name: empty by default, never shown; dumps, stored values and
    /// FindControl-style look-ups identify the control by it.
    ///@{
    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    ///@}
    /// The control's text: a caption, a label's words, a text box's content (empty by default).
    /// Setting a different text raises TextChanged and repaints the control; the same text does
    /// nothing.
    ///@{
    virtual std::string GetText() const { return m_text; }
    virtual void SetText(std::string text);
    ///@}

    /// Geometry, in the parent's client coordinates.
    ///@{
    System::Drawing::Point GetLocation() const { return {m_bounds.X, m_bounds.Y}; }
    void SetLocation(System::Drawing::Point location);
    System::Drawing::Size GetSize() const { return {m_bounds.Width, m_bounds.Height}; }
    void SetSize(System::Drawing::Size size);
    int GetWidth() const { return m_bounds.Width; }
    void SetWidth(int width);
    int GetHeight() const { return m_bounds.Height; }
    void SetHeight(int height);
    int GetLeft() const { return m_bounds.X; }
    void SetLeft(int left);
    int GetTop() const { return m_bounds.Y; }
    void SetTop(int top);
    int GetRight() const { return m_bounds.Right(); }
    int GetBottom() const { return m_bounds.Bottom(); }
    ///@}
    /// The control's rectangle in the parent's client coordinates. A negative width or height is
    /// taken as 0. A change raises LocationChanged and SizeChanged (and ClientSizeChanged) as they
    /// apply, repaints what it uncovers and asks the parent and the control for a layout pass. Set
    /// from outside the parent's layout pass, it also becomes the requested bounds.
    ///@{
    System::Drawing::Rectangle GetBounds() const { return m_bounds; }
    void SetBounds(System::Drawing::Rectangle bounds);
    void SetBounds(int x, int y, int width, int height) { SetBounds({x, y, width, height}); }
    ///@}
    /// Bounds as last set from outside the parent's layout pass: what anchoring and docking
    /// start from.
    System::Drawing::Rectangle GetRequestedBounds() const { return m_requested; }

    /// The area inside the border, with its origin at (0, 0).
    ///@{
    System::Drawing::Size GetClientSize() const;
    void SetClientSize(System::Drawing::Size size);
    System::Drawing::Rectangle GetClientRectangle() const;
    ///@}
    /// The client rectangle less the padding: where docked children go.
    virtual System::Drawing::Rectangle GetDisplayRectangle() const;
    /// Width of the border on each side: 0, 1 (FixedSingle) or 2 (Fixed3D).
    int GetBorderWidth() const;

    /// The space the control asks to keep around itself (3 pixels on each side by default); stored
    /// for layouts that use it, docking ignores it.
    ///@{
    Padding GetMargin() const { return m_margin; }
    void SetMargin(Padding margin) { m_margin = margin; }
    ///@}
    /// The space kept free inside the client area (none by default); docked children are placed
    /// within it. A change asks for a layout pass.
    ///@{
    Padding GetPadding() const { return m_padding; }
    void SetPadding(Padding padding);
    ///@}
    /// Which edge of the parent the control sticks to (None by default, then the anchors place it);
    /// see the class's description of the layout. A change asks the parent for a layout pass.
    ///@{
    DockStyle GetDock() const { return m_dock; }
    void SetDock(DockStyle dock);
    ///@}
    /// The parent's edges the control keeps its distance to when the parent resizes (Top | Left by
    /// default); anchoring left and right stretches it. Only used while Dock is None.
    ///@{
    AnchorStyles GetAnchor() const { return m_anchor; }
    void SetAnchor(AnchorStyles anchor);
    ///@}
    /// The control's place in the Tab order among its siblings; 0 by default.
    int GetTabIndex() const { return m_tabIndex; }
    /// Negative values throw ArgumentOutOfRangeException("TabIndex").
    void SetTabIndex(int tabIndex);

    /// The control's own visibility flag (true by default); a hidden control is not drawn, takes
    /// no input and, when docked, no room in its parent, and its children do not show whatever
    /// their own flags. A change raises VisibleChanged and lays the parent out again.
    ///@{
    bool GetVisible() const { return m_visible; }
    void SetVisible(bool visible);
    ///@}
    /// Whether the control shows on screen as far as flags go: its own flag and every ancestor's
    /// are set (whether the top-level window is shown is not asked).
    bool IsVisibleInTree() const;
    /// Whether the control takes input (true by default); a disabled control paints greyed where it
    /// has a look of its own, and its children take no input either. A change raises
    /// EnabledChanged.
    ///@{
    bool GetEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    ///@}
    /// Automatic scrolling: when the children reach past the client area (or it is smaller than
    /// the minimum size), the control shows scroll bars and moves its children by the scroll
    /// position; the wheel over it, its bars and Page Up / Page Down scroll it, and a child that
    /// takes the focus is brought into view. Docked children are laid out in the scrolled area.
    ///@{
    bool GetAutoScroll() const { return m_autoScroll; }
    void SetAutoScroll(bool autoScroll);
    System::Drawing::Size GetAutoScrollMinSize() const { return m_autoScrollMinSize; }
    ///@}
    /// The least size of the scrolled area, whatever the children cover; (0, 0) by default.
    ///@{
    void SetAutoScrollMinSize(System::Drawing::Size size);
    ///@}
    /// How far the content is scrolled, (0, 0) at its top-left corner; set values are kept
    /// within what the content allows.
    ///@{
    System::Drawing::Point GetScrollPosition() const { return m_scrollPosition; }
    void SetScrollPosition(System::Drawing::Point position);
    ///@}
    /// Whether the vertical (horizontal) scroll bar shows; only an auto-scrolling control shows
    /// them.
    ///@{
    bool GetVScrollVisible() const { return m_vScroll; }
    bool GetHScrollVisible() const { return m_hScroll; }
    ///@}
    /// The client area less the scroll bars: where the children show.
    System::Drawing::Rectangle GetViewRectangle() const;
    /// The bars' areas in client coordinates (empty when not shown).
    ///@{
    System::Drawing::Rectangle GetVScrollBarRectangle() const;
    System::Drawing::Rectangle GetHScrollBarRectangle() const;
    ///@}
    /// Scrolls the least that brings a descendant's bounds into view (its top-left corner first
    /// when it is larger than the view).
    void ScrollControlIntoView(const Control& descendant);
    /// Thickness of a scroll bar in pixels.
    static constexpr int ScrollBarSize = 14;
    /// Pixels a wheel notch or an arrow of a bar scrolls.
    static constexpr int ScrollLine = 40;
    /// The background colour (the system's control colour by default) and the text colour (the
    /// system's control text colour); a change repaints the control.
    ///@{
    System::Drawing::Color GetBackColor() const { return m_backColor; }
    void SetBackColor(System::Drawing::Color color);
    System::Drawing::Color GetForeColor() const { return m_foreColor; }
    void SetForeColor(System::Drawing::Color color);
    ///@}
    /// The frame drawn around the control (None by default); it takes GetBorderWidth pixels from
    /// the client area on each side, so a change resizes the client area and asks for a layout
    /// pass.
    ///@{
    BorderStyle GetBorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(BorderStyle style);
    ///@}

    /// The painting and input styles (ControlStyles): SetStyle turns the flags given on or off,
    /// GetStyle tells whether a flag is on. The Selectable style decides whether a control can take
    /// the focus.
    ///@{
    void SetStyle(ControlStyles flags, bool value);
    bool GetStyle(ControlStyles flag) const;
    ///@}

    /// The children, in child order (the front of the z-order first), and the parent (null for a
    /// top-level control). Adding a control to another collection takes it from its old parent.
    ///@{
    ControlCollection& GetControls() { return m_controls; }
    const ControlCollection& GetControls() const { return m_controls; }
    Control* GetParent() const { return m_parent; }
    ///@}
    /// True when the control has at least one child.
    bool HasChildren() const { return !m_controls.Empty(); }
    /// The outermost ancestor (the control itself when it has no parent).
    Control* GetTopLevelControl();
    /// Moves the control to the front (first child) or the back (last child) of its parent's
    /// z-order, which also changes its turn in docking; does nothing without a parent.
    ///@{
    void BringToFront();
    void SendToBack();
    ///@}

    /// Layout. Suspensions nest; the outermost ResumeLayout(true) runs exactly one pass,
    /// ResumeLayout(false) none: a request made meanwhile stays pending until the control's next
    /// pass, at the latest the next pass of its parent.
    ///@{
    void SuspendLayout();
    void ResumeLayout(bool performLayout = true);
    ///@}
    /// Runs one pass now, whether or not anything asked for one, unless the layout is suspended
    /// (then the pass stays pending). The pass also runs the pending passes of resumed children.
    void PerformLayout();
    /// Whether the layout is suspended, and whether a pass was asked for and has not run yet.
    ///@{
    bool IsLayoutSuspended() const { return m_layoutSuspendCount > 0; }
    bool IsLayoutPending() const { return m_layoutPending; }
    ///@}
    /// Passes this control has run over its own children.
    int GetLayoutPassCount() const { return m_layoutPassCount; }
    /// The size the control would like within its parent; by default its requested size.
    virtual System::Drawing::Size GetPreferredSize(System::Drawing::Size proposed = {}) const;

    /// Painting. Invalidate marks the control for repainting and adds its area (or the part of
    /// its client area given) to its window's damaged region; Update processes a pending repaint
    /// at once (as a WM_PAINT message) if the control is shown; Refresh does both.
    ///@{
    void Invalidate();
    void Invalidate(System::Drawing::Rectangle clientRectangle);
    bool IsInvalidated() const { return m_invalidated; }
    void Update();
    void Refresh();
    ///@}
    /// Paint notifications this control has received.
    int GetPaintCount() const { return m_paintCount; }
    /// Set while the control paints: its paint notification, and all of a WM_PAINT message sent
    /// to it.
    bool IsPainting() const { return m_painting; }

    /// Window messages. The base handles WM_PAINT by painting the control into a scratch surface
    /// of its size and raising the paint notification, and the input messages (mouse, keys,
    /// characters, focus) by raising the toolkit's events; other messages are left unhandled.
    /// Mouse messages carry the point in the control's client coordinates (Message::MakeLParam),
    /// WParam the MK_* flags (WM_MOUSEWHEEL: the turn in its high word); key messages the key
    /// code in WParam, WM_CHAR the code point. Key messages answer in Result (KEY_HANDLED,
    /// KEY_SUPPRESS_CHAR).
    virtual void WndProc(Message& m);
    /// Hands a window message to WndProc at once; the message's result is dropped.
    ///@{
    void SendMessage(int msg, intptr_t wparam = 0, intptr_t lparam = 0);
    ///@}

    /// Paints this control only (background, border, content), origin at its top-left corner.
    virtual void PaintSelf(cairo_t* cr);
    /// Paints this control, raises its paint notification, then its visible children at their
    /// locations, back of the z-order first. A null context throws ArgumentNullException("cr").
    void DrawToSurface(cairo_t* cr);
    /// Paints the control and its children, and the popups over them, into a new picture
    /// (RenderToBitmap) or a PNG file (SavePng, written through the atomic writer, so a failed
    /// write leaves an existing file as it was). At a scale above 1 the picture has that many
    /// pixels per control pixel (fractions too: its size is rounded), painted at that resolution; a
    /// scale outside MinScale..MaxScale throws ArgumentOutOfRangeException("scale"), a failed write
    /// IOException. ScaledSize gives the picture's size for a control size at a scale.
    ///@{
    std::shared_ptr<System::Drawing::Bitmap> RenderToBitmap(double scale = 1.0);
    void SavePng(const std::string& path, double scale = 1.0);
    static constexpr double MinScale = 1.0;
    static constexpr double MaxScale = 4.0;
    /// The picture's size at a scale.
    static System::Drawing::Size ScaledSize(System::Drawing::Size size, double scale);
    ///@}

    /// Focus. A control takes the focus when it is selectable (the Selectable style), visible and
    /// enabled with all its ancestors, in a window. Tab moves through the controls that can take
    /// it and are tab stops, container by container in TabIndex order (children of equal TabIndex
    /// in their child order).
    ///@{
    bool GetTabStop() const { return m_tabStop; }
    void SetTabStop(bool tabStop) { m_tabStop = tabStop; }
    bool CanSelect() const;
    bool CanFocus() const { return CanSelect(); }
    /// Gives the control the focus; false when it cannot take it.
    bool Focus();
    /// Gives the control the focus as the keyboard does (a text box then selects its text).
    void Select() { Select(false, true); }
    bool GetFocused() const;
    ///@}
    /// This control or one of its descendants has the focus.
    bool ContainsFocus() const;
    /// Moves the focus to the next control (or the previous one) after `current` among this
    /// control's descendants (only its children when not nested); with wrap, past the last
    /// comes the first. False when no control could take the focus.
    bool SelectNextControl(Control* current, bool forward, bool tabStopOnly, bool nested, bool wrap);

    /// The mouse is captured by this control: moves and releases come to it wherever they are.
    bool GetCapture() const;
    /// Captures the mouse for this control (true) or lets it go (false); the release of the button
    /// that pressed on the control ends a capture too. Outside a window it does nothing.
    ///@{
    void SetCapture(bool capture);
    ///@}

    /// Enabled, with every ancestor.
    bool IsEnabledInTree() const;
    /// The window that shows this control (the form it belongs to, or the one showing it as a
    /// popup), or null.
    Form* FindForm() const;
    /// Points and rectangles between this control's client coordinates and its window's pixels
    /// (as SavePng draws them).
    ///@{
    System::Drawing::Point PointToWindow(System::Drawing::Point clientPoint) const;
    System::Drawing::Point PointFromWindow(System::Drawing::Point windowPoint) const;
    System::Drawing::Rectangle RectangleToWindow(System::Drawing::Rectangle clientRectangle) const;
    ///@}
    /// The visible child at a client point, front of the z-order first, or null.
    Control* GetChildAtPoint(System::Drawing::Point clientPoint) const;

    /// A short text shown in a tool tip when the pointer rests over the control (none when
    /// empty). GetToolTipAt gives the tip for a point of the client area: the control's own by
    /// default; a control with parts of its own (a tool strip's items) gives theirs.
    ///@{
    const std::string& GetToolTipText() const { return m_toolTipText; }
    void SetToolTipText(std::string text) { m_toolTipText = std::move(text); }
    virtual std::string GetToolTipAt(System::Drawing::Point clientPoint) const;
    ///@}

    /// The modifier keys and mouse buttons down during the input being handled.
    ///@{
    static Keys GetModifierKeys();
    static MouseButtons GetMouseButtons();
    ///@}

    /// Subscribe (Add) and unsubscribe (Remove) handlers of the mouse events. Click: a left press
    /// and release over the control (also raised by controls that are clicked by the keyboard);
    /// DoubleClick: the second press of a double click; MouseClick and MouseDoubleClick: the same
    /// with the pointer's position and button; MouseDown, MouseUp, MouseMove: a button pressed,
    /// released, the pointer moved (client coordinates); MouseWheel: a turn of the wheel over the
    /// control (Delta in multiples of 120); MouseEnter, MouseLeave: the pointer came over the
    /// control or left it.
    ///@{
    virtual void AddClick(const EventHandler& h) { m_click.Add(h); }
    virtual void RemoveClick(const EventHandler& h) { m_click.Remove(h); }
    virtual void AddDoubleClick(const EventHandler& h) { m_doubleClick.Add(h); }
    virtual void RemoveDoubleClick(const EventHandler& h) { m_doubleClick.Remove(h); }
    virtual void AddMouseClick(const MouseEventHandler& h) { m_mouseClick.Add(h); }
    virtual void RemoveMouseClick(const MouseEventHandler& h) { m_mouseClick.Remove(h); }
    virtual void AddMouseDoubleClick(const MouseEventHandler& h) { m_mouseDoubleClick.Add(h); }
    virtual void RemoveMouseDoubleClick(const MouseEventHandler& h) { m_mouseDoubleClick.Remove(h); }
    virtual void AddMouseDown(const MouseEventHandler& h) { m_mouseDown.Add(h); }
    virtual void RemoveMouseDown(const MouseEventHandler& h) { m_mouseDown.Remove(h); }
    virtual void AddMouseUp(const MouseEventHandler& h) { m_mouseUp.Add(h); }
    virtual void RemoveMouseUp(const MouseEventHandler& h) { m_mouseUp.Remove(h); }
    virtual void AddMouseMove(const MouseEventHandler& h) { m_mouseMove.Add(h); }
    virtual void RemoveMouseMove(const MouseEventHandler& h) { m_mouseMove.Remove(h); }
    virtual void AddMouseWheel(const MouseEventHandler& h) { m_mouseWheel.Add(h); }
    virtual void RemoveMouseWheel(const MouseEventHandler& h) { m_mouseWheel.Remove(h); }
    virtual void AddMouseEnter(const EventHandler& h) { m_mouseEnter.Add(h); }
    virtual void RemoveMouseEnter(const EventHandler& h) { m_mouseEnter.Remove(h); }
    virtual void AddMouseLeave(const EventHandler& h) { m_mouseLeave.Add(h); }
    virtual void RemoveMouseLeave(const EventHandler& h) { m_mouseLeave.Remove(h); }
    ///@}
    /// Subscribe and unsubscribe handlers of the keyboard and focus events: KeyDown and KeyUp for a
    /// key pressed and released while the control has the focus (a handler can mark it handled),
    /// KeyPress for the character it types, GotFocus and LostFocus when the control takes and loses
    /// the focus.
    ///@{
    virtual void AddKeyDown(const KeyEventHandler& h) { m_keyDown.Add(h); }
    virtual void RemoveKeyDown(const KeyEventHandler& h) { m_keyDown.Remove(h); }
    virtual void AddKeyUp(const KeyEventHandler& h) { m_keyUp.Add(h); }
    virtual void RemoveKeyUp(const KeyEventHandler& h) { m_keyUp.Remove(h); }
    virtual void AddKeyPress(const KeyPressEventHandler& h) { m_keyPress.Add(h); }
    virtual void RemoveKeyPress(const KeyPressEventHandler& h) { m_keyPress.Remove(h); }
    virtual void AddGotFocus(const EventHandler& h) { m_gotFocus.Add(h); }
    virtual void RemoveGotFocus(const EventHandler& h) { m_gotFocus.Remove(h); }
    virtual void AddLostFocus(const EventHandler& h) { m_lostFocus.Add(h); }
    virtual void RemoveLostFocus(const EventHandler& h) { m_lostFocus.Remove(h); }
    ///@}
    /// Subscribe and unsubscribe handlers of the state events: Resize and SizeChanged (the size
    /// changed), LocationChanged, ClientSizeChanged, ParentChanged (added to or taken from a
    /// parent), TextChanged, VisibleChanged (the control's own flag changed), EnabledChanged,
    /// Layout (after each layout pass), Paint (after the control painted itself, with the Cairo
    /// context to draw more) and Disposed (once, from Dispose).
    ///@{
    virtual void AddResize(const EventHandler& h) { m_resize.Add(h); }
    virtual void RemoveResize(const EventHandler& h) { m_resize.Remove(h); }
    virtual void AddSizeChanged(const EventHandler& h) { m_sizeChanged.Add(h); }
    virtual void RemoveSizeChanged(const EventHandler& h) { m_sizeChanged.Remove(h); }
    virtual void AddLocationChanged(const EventHandler& h) { m_locationChanged.Add(h); }
    virtual void RemoveLocationChanged(const EventHandler& h) { m_locationChanged.Remove(h); }
    virtual void AddClientSizeChanged(const EventHandler& h) { m_clientSizeChanged.Add(h); }
    virtual void RemoveClientSizeChanged(const EventHandler& h) { m_clientSizeChanged.Remove(h); }
    virtual void AddParentChanged(const EventHandler& h) { m_parentChanged.Add(h); }
    virtual void RemoveParentChanged(const EventHandler& h) { m_parentChanged.Remove(h); }
    virtual void AddTextChanged(const EventHandler& h) { m_textChanged.Add(h); }
    virtual void RemoveTextChanged(const EventHandler& h) { m_textChanged.Remove(h); }
    virtual void AddVisibleChanged(const EventHandler& h) { m_visibleChanged.Add(h); }
    virtual void RemoveVisibleChanged(const EventHandler& h) { m_visibleChanged.Remove(h); }
    virtual void AddEnabledChanged(const EventHandler& h) { m_enabledChanged.Add(h); }
    virtual void RemoveEnabledChanged(const EventHandler& h) { m_enabledChanged.Remove(h); }
    virtual void AddLayout(const EventHandler& h) { m_layout.Add(h); }
    virtual void RemoveLayout(const EventHandler& h) { m_layout.Remove(h); }
    virtual void AddPaint(const PaintEventHandler& h) { m_paint.Add(h); }
    virtual void RemovePaint(const PaintEventHandler& h) { m_paint.Remove(h); }
    virtual void AddDisposed(const EventHandler& h) { m_disposedEvent.Add(h); }
    virtual void RemoveDisposed(const EventHandler& h) { m_disposedEvent.Remove(h); }
    ///@}

protected:
    /// Notifications; each raises its event. Overrides call the base to keep the event.
    ///@{
    virtual void OnPaint(PaintEventArgs& e);
    virtual void OnResize(const System::EventArgs& e);
    virtual void OnSizeChanged(const System::EventArgs& e);  ///< calls OnResize, then raises SizeChanged
    virtual void OnLocationChanged(const System::EventArgs& e);
    virtual void OnClientSizeChanged(const System::EventArgs& e);
    virtual void OnParentChanged(const System::EventArgs& e);
    /// Raised on every child when the Visible flag of this control or of an ancestor changes.
    virtual void OnParentVisibleChanged(const System::EventArgs& e);
    virtual void OnVisibleChanged(const System::EventArgs& e);
    virtual void OnTextChanged(const System::EventArgs& e);
    virtual void OnEnabledChanged(const System::EventArgs& e);
    /// The layout pass: arranges the children (LayoutChildren), then raises Layout.
    virtual void OnLayout(const System::EventArgs& e);
    virtual void OnControlAdded(Control& child);
    virtual void OnControlRemoved(Control& child);
    ///@}

    /// Input notifications; each raises its event. Overrides that act on input call the base
    /// first and leave alone what a handler marked handled. OnClick and OnDoubleClick get the
    /// release's MouseEventArgs when the mouse caused them.
    ///@{
    virtual void OnClick(const System::EventArgs& e);
    virtual void OnDoubleClick(const System::EventArgs& e);
    virtual void OnMouseClick(const MouseEventArgs& e);
    virtual void OnMouseDoubleClick(const MouseEventArgs& e);
    virtual void OnMouseDown(const MouseEventArgs& e);
    virtual void OnMouseUp(const MouseEventArgs& e);
    virtual void OnMouseMove(const MouseEventArgs& e);
    virtual void OnMouseWheel(const MouseEventArgs& e);
    virtual void OnMouseEnter(const System::EventArgs& e);
    virtual void OnMouseLeave(const System::EventArgs& e);
    virtual void OnKeyDown(KeyEventArgs& e);
    virtual void OnKeyUp(KeyEventArgs& e);
    virtual void OnKeyPress(KeyPressEventArgs& e);
    virtual void OnGotFocus(const System::EventArgs& e);
    virtual void OnLostFocus(const System::EventArgs& e);
    ///@}
    /// True for keys the control handles itself that would otherwise move the focus (Tab).
    virtual bool IsInputKey(Keys keyData) const;
    /// Takes the focus; `directed` when the keyboard moves it here (forward: by Tab, not
    /// Shift+Tab).
    virtual void Select(bool directed, bool forward);
    /// Draws what lies over the control's tree (a window's popups); nothing by default.
    virtual void DrawOverlay(cairo_t* cr, System::Drawing::Rectangle clip);

    /// The layout engine; subclasses with their own arrangement override it, placing children
    /// in GetDisplayRectangle (which scrolling moves and widens).
    virtual void LayoutChildren();
    /// Whether the control uses a turn of the wheel itself; one that does not passes it on to the
    /// nearest ancestor that scrolls. By default: a MouseWheel handler is subscribed.
    virtual bool WantsMouseWheel() const;
    /// True for controls whose preferred size follows their children (their parent must lay
    /// out again when their children change).
    virtual bool LayoutAffectsParent() const { return false; }
    /// Asks for a layout pass of this control (runs it now unless suspended or running).
    void RequestLayout();

    /// Painting helpers for PaintSelf overrides: fill the control with its background colour, draw
    /// its border style.
    ///@{
    void PaintBackground(cairo_t* cr);
    void PaintBorder(cairo_t* cr);
    ///@}

private:
    friend class ControlCollection;
    friend class Form;

    void WmPaint(Message& m);
    void WmMouseDown(Message& m, MouseButtons button, int clicks);
    void WmMouseUp(Message& m, MouseButtons button);
    void WmMouseMove(Message& m);
    void WmMouseWheel(Message& m);
    /// Scrolling (ControlScroll.cpp).
    void LayoutScrollable();
    System::Drawing::Size ScrollExtent() const;
    bool FitScrollBars();
    System::Drawing::Point ClampScroll(System::Drawing::Point position) const;
    void MoveContent(System::Drawing::Point position);
    bool ScrollBarPress(System::Drawing::Point at);
    void ScrollBarDrag(System::Drawing::Point at);
    bool WheelScroll(int delta);
    void PaintScrollBars(cairo_t* cr);
    void DamageScrollBars();
    /// The area in the window's pixels where this control shows a part of its own, cut to its
    /// ancestors; false when nothing of it shows in a window.
    bool VisibleInWindow(System::Drawing::Rectangle& area, Form*& window) const;
    void WmKeyDown(Message& m);
    void WmKeyUp(Message& m);
    void WmChar(Message& m);
    /// Still shown in the same window (or, outside a window, not disposed).
    bool StillIn(const Form* window) const;
    bool PointerIsOver(System::Drawing::Point clientPoint) const;
    /// Adds an area (in this control's own coordinates, border included) to the window's damage.
    void DamageArea(System::Drawing::Rectangle area) const;
    /// Tells the window that this control (and its subtree) can no longer take input.
    void NotifyUnavailable();
    static void SetInputState(Keys modifiers, MouseButtons buttons);

    void SetBoundsCore(System::Drawing::Rectangle bounds);
    void RecordRequestedBounds();
    void SetParent(Control* parent);
    void NotifyParentVisibleChanged();
    void DispatchPaint(cairo_t* cr);
    void DrawTree(cairo_t* cr, System::Drawing::Rectangle clip);
    bool ParentIsLayingOut() const { return m_parent && m_parent->m_inLayout; }
    void ChildLayoutInputChanged(Control& child);

    std::string m_name;
    std::string m_text;
    std::string m_toolTipText;
    System::Drawing::Rectangle m_bounds;
    System::Drawing::Rectangle m_requested;
    /// The parent's display size when m_requested was taken; -1 while there is no parent.
    System::Drawing::Size m_anchorReference{-1, -1};
    Padding m_margin{3};
    Padding m_padding;
    DockStyle m_dock = DockStyle::None;
    AnchorStyles m_anchor = AnchorStyles::Top | AnchorStyles::Left;
    int m_tabIndex = 0;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_autoScroll = false;
    System::Drawing::Size m_autoScrollMinSize;
    System::Drawing::Point m_scrollPosition;
    System::Drawing::Size m_scrollExtent;
    bool m_vScroll = false;
    bool m_hScroll = false;
    /// Children move by a scroll: what they show is moved in the window, not damaged.
    bool m_scrollMoving = false;
    /// A press on a bar: 0 none, 1 vertical thumb, 2 horizontal thumb, 3 elsewhere on a bar.
    int m_barPress = 0;
    int m_barGrab = 0;
    bool m_disposed = false;
    System::Drawing::Color m_backColor = System::Drawing::Color::Control();
    System::Drawing::Color m_foreColor = System::Drawing::Color::ControlText();
    BorderStyle m_borderStyle = BorderStyle::None;
    int m_styles;

    ControlCollection m_controls{*this};
    Control* m_parent = nullptr;

    int m_layoutSuspendCount = 0;
    bool m_layoutPending = false;
    bool m_inLayout = false;
    int m_layoutPassCount = 0;

    bool m_invalidated = true;
    int m_paintCount = 0;
    bool m_painting = false;

    bool m_tabStop = true;
    bool m_mousePressed = false;
    bool m_doubleClickFired = false;
    /// A window: itself; a popup: the window showing it; null otherwise.
    Form* m_window = nullptr;

    System::Event<const System::EventArgs&> m_resize{SyncRoot()};
    System::Event<const System::EventArgs&> m_sizeChanged{SyncRoot()};
    System::Event<const System::EventArgs&> m_locationChanged{SyncRoot()};
    System::Event<const System::EventArgs&> m_clientSizeChanged{SyncRoot()};
    System::Event<const System::EventArgs&> m_parentChanged{SyncRoot()};
    System::Event<const System::EventArgs&> m_textChanged{SyncRoot()};
    System::Event<const System::EventArgs&> m_visibleChanged{SyncRoot()};
    System::Event<const System::EventArgs&> m_enabledChanged{SyncRoot()};
    System::Event<const System::EventArgs&> m_layout{SyncRoot()};
    System::Event<PaintEventArgs&> m_paint{SyncRoot()};
    System::Event<const System::EventArgs&> m_disposedEvent{SyncRoot()};
    System::Event<const System::EventArgs&> m_click{SyncRoot()};
    System::Event<const System::EventArgs&> m_doubleClick{SyncRoot()};
    System::Event<const MouseEventArgs&> m_mouseClick{SyncRoot()};
    System::Event<const MouseEventArgs&> m_mouseDoubleClick{SyncRoot()};
    System::Event<const MouseEventArgs&> m_mouseDown{SyncRoot()};
    System::Event<const MouseEventArgs&> m_mouseUp{SyncRoot()};
    System::Event<const MouseEventArgs&> m_mouseMove{SyncRoot()};
    System::Event<const MouseEventArgs&> m_mouseWheel{SyncRoot()};
    System::Event<const System::EventArgs&> m_mouseEnter{SyncRoot()};
    System::Event<const System::EventArgs&> m_mouseLeave{SyncRoot()};
    System::Event<KeyEventArgs&> m_keyDown{SyncRoot()};
    System::Event<KeyEventArgs&> m_keyUp{SyncRoot()};
    System::Event<KeyPressEventArgs&> m_keyPress{SyncRoot()};
    System::Event<const System::EventArgs&> m_gotFocus{SyncRoot()};
    System::Event<const System::EventArgs&> m_lostFocus{SyncRoot()};
};

}  // namespace System::Windows::Forms
