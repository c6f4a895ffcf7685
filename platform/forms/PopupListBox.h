#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace System::Windows::Forms {

/// The list a drop-down shows over its window: rows of text, one highlighted, scrolled to show
/// at most a given number of rows. Rows may be indented tree nodes with an expander glyph. The
/// highlight follows the pointer; a click on a row raises ItemChosen, a click on its glyph
/// ExpanderClicked, both with the row highlighted (GetHighlightedIndex); the wheel scrolls. It
/// never takes the focus: its owner keeps it and moves the highlight with the keys.
class PopupListBox : public Control {
public:
    /// The glyph before a row: none, a collapsed node (it has children to show), an expanded one.
    enum class Expander { None, Collapsed, Expanded };
    /// One row of the list.
    struct Row {
        /// The row's text, its indentation level (0 at the left) and its glyph.
        ///@{
        std::string text;
        int level = 0;
        Expander expander = Expander::None;
        ///@}
    };

    /// A row's height, one level's indentation and the scroll bar's width, in pixels.
    ///@{
    static constexpr int RowHeight = 18;
    static constexpr int IndentWidth = 14;
    static constexpr int ScrollBarWidth = 8;
    ///@}
    /// Rows the wheel scrolls a notch.
    static constexpr int WheelRows = 3;

    PopupListBox();

    /// The rows; the highlight stays on its index (-1 when beyond the rows).
    void SetRows(std::vector<Row> rows);
    /// The rows as last set.
    const std::vector<Row>& GetRows() const { return m_rows; }
    /// The highlighted row, the one a click or Enter would choose; -1 when none is.
    ///@{
    int GetHighlightedIndex() const { return m_highlighted; }
    /// -1: none; otherwise clamped to the rows, and scrolled into view.
    void SetHighlightedIndex(int index);
    ///@}
    /// Moves the highlight by `rows` (a page is GetVisibleRowCount()), staying on the rows.
    void MoveHighlight(int rows);
    ///@{
    /// The first row shown (0 by default), kept so that the rows fill the list.
    int GetTopIndex() const { return m_top; }
    void SetTopIndex(int index);
    ///@}
    /// Rows that fit the client area.
    int GetVisibleRowCount() const;
    /// The size that shows the rows (at most maxRows of them) at the given width.
    System::Drawing::Size GetPreferredSizeFor(int width, int maxRows) const;
    /// A row's rectangle in client coordinates (empty when scrolled out of view), its glyph's.
    ///@{
    System::Drawing::Rectangle GetRowRectangle(int index) const;
    System::Drawing::Rectangle GetExpanderRectangle(int index) const;
    ///@}
    /// The row at a client point, or -1.
    int RowAt(System::Drawing::Point clientPoint) const;

    /// Shows a list as `owner`'s drop-down in the owner's window: below it, or above it when
    /// only there it fits. Nothing happens outside a window.
    static void DropDownFrom(const std::shared_ptr<PopupListBox>& list, Control& owner);
    /// Shown as a drop-down in `owner`'s window.
    bool IsDroppedDownFrom(const Control& owner) const;

    ///@{
    /// ItemChosen: a click chose the highlighted row.
    virtual void AddItemChosen(const EventHandler& h) { m_itemChosen.Add(h); }
    virtual void RemoveItemChosen(const EventHandler& h) { m_itemChosen.Remove(h); }
    ///@}
    ///@{
    /// ExpanderClicked: a click on the highlighted row's glyph.
    virtual void AddExpanderClicked(const EventHandler& h) { m_expanderClicked.Add(h); }
    virtual void RemoveExpanderClicked(const EventHandler& h) { m_expanderClicked.Remove(h); }
    ///@}

    void PaintSelf(cairo_t* cr) override;

protected:
    void OnMouseMove(const MouseEventArgs& e) override;
    void OnMouseClick(const MouseEventArgs& e) override;
    void OnMouseWheel(const MouseEventArgs& e) override;
    void OnResize(const System::EventArgs& e) override;

private:
    bool HasScrollBar() const;
    int MaxTop() const;
    void InvalidateRow(int index);

    std::vector<Row> m_rows;
    int m_highlighted = -1;
    int m_top = 0;
    System::Event<const System::EventArgs&> m_itemChosen{SyncRoot()};
    System::Event<const System::EventArgs&> m_expanderClicked{SyncRoot()};
};

}  // namespace System::Windows::Forms
