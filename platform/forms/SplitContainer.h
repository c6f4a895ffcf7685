#pragma once

#include <memory>

#include "platform/forms/Control.h"
#include "platform/forms/SplitterPanel.h"

namespace System::Windows::Forms {

/// Two panels and a splitter bar between them. Horizontal: Panel1 on top, SplitterDistance
/// high; Vertical (the default): Panel1 on the left, SplitterDistance wide. Panel2 takes what
/// is left after the bar; neither panel gets a negative size. The user drags the bar with the
/// mouse: the distance follows the pointer, kept so that Panel1 is at least Panel1MinSize and
/// Panel2 at least Panel2MinSize (a container too small for both leaves the bar where it is).
/// The bar shows when the pointer is over it and while it is dragged.
class SplitContainer : public Control {
public:
    SplitContainer();

    /// The two panels, made with the container and never replaced: add the content to them.
    ///@{
    const std::shared_ptr<SplitterPanel>& GetPanel1() const { return m_panel1; }
    const std::shared_ptr<SplitterPanel>& GetPanel2() const { return m_panel2; }
    ///@}
    ///@{
    /// Which way the panels lie (Vertical by default: side by side); a change lays them out again.
    Orientation GetOrientation() const { return m_orientation; }
    void SetOrientation(Orientation orientation);
    ///@}
    ///@{
    /// The bar's thickness in pixels (4 by default).
    int GetSplitterWidth() const { return m_splitterWidth; }
    /// Below 1 throws ArgumentOutOfRangeException("SplitterWidth").
    void SetSplitterWidth(int width);
    ///@}
    ///@{
    /// Panel1's width (Vertical) or height (Horizontal) in pixels, where the bar starts.
    int GetSplitterDistance() const { return m_splitterDistance; }
    /// Negative values throw ArgumentOutOfRangeException("SplitterDistance").
    void SetSplitterDistance(int distance);
    ///@}
    /// The bar between the panels, in client coordinates.
    System::Drawing::Rectangle GetSplitterRectangle() const;
    /// The least size in pixels a drag leaves Panel1 (25 by default).
    ///@{
    int GetPanel1MinSize() const { return m_panel1MinSize; }
    /// Negative values throw ArgumentOutOfRangeException("Panel1MinSize").
    void SetPanel1MinSize(int size);
    ///@}
    ///@{
    /// The least size in pixels a drag leaves Panel2 (25 by default).
    int GetPanel2MinSize() const { return m_panel2MinSize; }
    void SetPanel2MinSize(int size);
    ///@}
    /// True while the user drags the bar.
    bool IsSplitterDragging() const { return m_dragging; }

    ///@{
    /// Raised when SplitterDistance changes, by a drag or by the property.
    virtual void AddSplitterMoved(const EventHandler& h) { m_splitterMoved.Add(h); }
    virtual void RemoveSplitterMoved(const EventHandler& h) { m_splitterMoved.Remove(h); }
    ///@}

    void PaintSelf(cairo_t* cr) override;

protected:
    void LayoutChildren() override;
    /// Raises SplitterMoved; overrides call the base to keep the event.
    virtual void OnSplitterMoved(const System::EventArgs& e) { m_splitterMoved.Raise(this, e); }
    void OnMouseDown(const MouseEventArgs& e) override;
    void OnMouseMove(const MouseEventArgs& e) override;
    void OnMouseUp(const MouseEventArgs& e) override;
    void OnMouseLeave(const System::EventArgs& e) override;

private:
    /// Position along the split direction of a client point.
    int Along(System::Drawing::Point clientPoint) const;
    void SetBarLook(bool hot);

    std::shared_ptr<SplitterPanel> m_panel1;
    std::shared_ptr<SplitterPanel> m_panel2;
    Orientation m_orientation = Orientation::Vertical;
    int m_splitterWidth = 4;
    int m_splitterDistance = 50;
    int m_panel1MinSize = 25;
    int m_panel2MinSize = 25;
    bool m_dragging = false;
    bool m_barHot = false;
    /// Where in the bar it was grabbed.
    int m_grabOffset = 0;
    System::Event<const System::EventArgs&> m_splitterMoved{SyncRoot()};
};

}  // namespace System::Windows::Forms
