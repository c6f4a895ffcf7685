#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms/Bitmap.h"
#include "platform/forms/ControlCollection.h"
#include "platform/forms/Drawing.h"
#include "platform/forms/Enums.h"
#include "platform/forms/Message.h"
#include "platform/forms/Padding.h"
#include "platform/forms/PaintEventArgs.h"
#include "platform/system/Delegate.h"
#include "platform/system/Event.h"
#include "platform/system/EventArgs.h"

namespace System::Windows::Forms {

using EventHandler = System::Delegate<const System::EventArgs&>;
using PaintEventHandler = System::Delegate<PaintEventArgs&>;

// A retained-mode control: bounds in its parent's client coordinates, ordered children, a dock
// and anchor layout, painting into Cairo. Controls have no native window; a message reaches a
// control only through SendMessage or Update, and every message carries the window handle 0.
//
// Layout: a control lays out its children in a layout pass (PerformLayout). A pass is asked for
// when the control's size changes and when a child is added, removed, moved, resized, shown,
// hidden or re-docked; while the control's layout is suspended the request is remembered and
// nothing runs. Docked children are placed in reverse child order: the LAST child docks first
// and takes the outermost strip of its edge, the first child docks last; a Fill child takes the
// rectangle left at its turn without using it up. Children that are not docked follow their
// anchors: from the bounds last set on them from outside a layout pass, an edge anchored on
// both sides stretches with the parent, an edge anchored only right/bottom moves with it, and
// an edge anchored on neither side keeps its centre. Margins play no part in docking.
class Control : public virtual System::Object {
public:
    Control();
    ~Control() override;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Takes the control from its parent and disposes its children; later calls do nothing.
    virtual void Dispose();
    bool IsDisposed() const { return m_disposed; }

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    virtual std::string GetText() const { return m_text; }
    virtual void SetText(std::string text);

    // Geometry, in the parent's client coordinates.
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
    System::Drawing::Rectangle GetBounds() const { return m_bounds; }
    void SetBounds(System::Drawing::Rectangle bounds);
    void SetBounds(int x, int y, int width, int height) { SetBounds({x, y, width, height}); }
    // Bounds as last set from outside the parent's layout pass: what anchoring and docking
    // start from.
    System::Drawing::Rectangle GetRequestedBounds() const { return m_requested; }

    // The area inside the border, with its origin at (0, 0).
    System::Drawing::Size GetClientSize() const;
    void SetClientSize(System::Drawing::Size size);
    System::Drawing::Rectangle GetClientRectangle() const;
    // The client rectangle less the padding: where docked children go.
    virtual System::Drawing::Rectangle GetDisplayRectangle() const;
    // Width of the border on each side: 0, 1 (FixedSingle) or 2 (Fixed3D).
    int GetBorderWidth() const;

    Padding GetMargin() const { return m_margin; }
    void SetMargin(Padding margin) { m_margin = margin; }
    Padding GetPadding() const { return m_padding; }
    void SetPadding(Padding padding);
    DockStyle GetDock() const { return m_dock; }
    void SetDock(DockStyle dock);
    AnchorStyles GetAnchor() const { return m_anchor; }
    void SetAnchor(AnchorStyles anchor);
    int GetTabIndex() const { return m_tabIndex; }
    // Negative values throw ArgumentOutOfRangeException("TabIndex").
    void SetTabIndex(int tabIndex);

    // The control's own visibility flag.
    bool GetVisible() const { return m_visible; }
    void SetVisible(bool visible);
    // Visible and every ancestor visible.
    bool IsVisibleInTree() const;
    bool GetEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool GetAutoScroll() const { return m_autoScroll; }
    void SetAutoScroll(bool autoScroll) { m_autoScroll = autoScroll; }
    System::Drawing::Color GetBackColor() const { return m_backColor; }
    void SetBackColor(System::Drawing::Color color);
    System::Drawing::Color GetForeColor() const { return m_foreColor; }
    void SetForeColor(System::Drawing::Color color);
    BorderStyle GetBorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(BorderStyle style);

    void SetStyle(ControlStyles flags, bool value);
    bool GetStyle(ControlStyles flag) const;

    ControlCollection& GetControls() { return m_controls; }
    const ControlCollection& GetControls() const { return m_controls; }
    Control* GetParent() const { return m_parent; }
    bool HasChildren() const { return !m_controls.Empty(); }
    // The outermost ancestor (the control itself when it has no parent).
    Control* GetTopLevelControl();
    void BringToFront();
    void SendToBack();

    // Layout. Suspensions nest; the outermost ResumeLayout(true) runs exactly one pass,
    // ResumeLayout(false) none: a request made meanwhile stays pending until the control's next
    // pass, at the latest the next pass of its parent.
    void SuspendLayout();
    void ResumeLayout(bool performLayout = true);
    // Runs one pass now, whether or not anything asked for one, unless the layout is suspended
    // (then the pass stays pending). The pass also runs the pending passes of resumed children.
    void PerformLayout();
    bool IsLayoutSuspended() const { return m_layoutSuspendCount > 0; }
    bool IsLayoutPending() const { return m_layoutPending; }
    // Passes this control has run over its own children.
    int GetLayoutPassCount() const { return m_layoutPassCount; }
    // The size the control would like within its parent; by default its requested size.
    virtual System::Drawing::Size GetPreferredSize(System::Drawing::Size proposed = {}) const;

    // Painting. Invalidate marks the control for repainting; Update processes a pending repaint
    // at once (as a WM_PAINT message) if the control is shown; Refresh does both.
    void Invalidate();
    bool IsInvalidated() const { return m_invalidated; }
    void Update();
    void Refresh();
    // Paint notifications this control has received.
    int GetPaintCount() const { return m_paintCount; }

    // Window messages. The base handles WM_PAINT by painting the control into a scratch surface
    // of its size and raising the paint notification; other messages are left unhandled.
    virtual void WndProc(Message& m);
    void SendMessage(int msg, intptr_t wparam = 0, intptr_t lparam = 0);

    // Paints this control only (background, border, content), origin at its top-left corner.
    virtual void PaintSelf(cairo_t* cr);
    // Paints this control, raises its paint notification, then its visible children at their
    // locations, back of the z-order first.
    void DrawToSurface(cairo_t* cr);
    std::shared_ptr<System::Drawing::Bitmap> RenderToBitmap();
    void SavePng(const std::string& path);

    // Events.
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

protected:
    // Notifications; each raises its event. Overrides call the base to keep the event.
    virtual void OnPaint(PaintEventArgs& e);
    virtual void OnResize(const System::EventArgs& e);
    virtual void OnSizeChanged(const System::EventArgs& e);  // calls OnResize, then raises SizeChanged
    virtual void OnLocationChanged(const System::EventArgs& e);
    virtual void OnClientSizeChanged(const System::EventArgs& e);
    virtual void OnParentChanged(const System::EventArgs& e);
    // Raised on every child when the Visible flag of this control or of an ancestor changes.
    virtual void OnParentVisibleChanged(const System::EventArgs& e);
    virtual void OnVisibleChanged(const System::EventArgs& e);
    virtual void OnTextChanged(const System::EventArgs& e);
    virtual void OnEnabledChanged(const System::EventArgs& e);
    // The layout pass: arranges the children (LayoutChildren), then raises Layout.
    virtual void OnLayout(const System::EventArgs& e);
    virtual void OnControlAdded(Control& child);
    virtual void OnControlRemoved(Control& child);

    // The layout engine; subclasses with their own arrangement override it.
    virtual void LayoutChildren();
    // True for controls whose preferred size follows their children (their parent must lay
    // out again when their children change).
    virtual bool LayoutAffectsParent() const { return false; }
    // Asks for a layout pass of this control (runs it now unless suspended or running).
    void RequestLayout();

    // Painting helpers for PaintSelf overrides.
    void PaintBackground(cairo_t* cr);
    void PaintBorder(cairo_t* cr);

private:
    friend class ControlCollection;

    void SetBoundsCore(System::Drawing::Rectangle bounds);
    void RecordRequestedBounds();
    void SetParent(Control* parent);
    void NotifyParentVisibleChanged();
    void DispatchPaint(cairo_t* cr);
    void DrawTree(cairo_t* cr);
    bool ParentIsLayingOut() const { return m_parent && m_parent->m_inLayout; }
    void ChildLayoutInputChanged(Control& child);

    std::string m_name;
    std::string m_text;
    System::Drawing::Rectangle m_bounds;
    System::Drawing::Rectangle m_requested;
    // The parent's display size when m_requested was taken; -1 while there is no parent.
    System::Drawing::Size m_anchorReference{-1, -1};
    Padding m_margin{3};
    Padding m_padding;
    DockStyle m_dock = DockStyle::None;
    AnchorStyles m_anchor = AnchorStyles::Top | AnchorStyles::Left;
    int m_tabIndex = 0;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_autoScroll = false;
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
};

}  // namespace System::Windows::Forms
