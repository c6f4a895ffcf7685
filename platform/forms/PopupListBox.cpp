#include "platform/forms/PopupListBox.h"

#include <algorithm>

#include "platform/forms/Form.h"
#include "platform/forms/MouseEventArgs.h"
#include "platform/forms/Painting.h"
#include "platform/forms/TextRenderer.h"

namespace System::Windows::Forms {

using System::Drawing::Color;
using System::Drawing::Rectangle;
using System::Drawing::Size;
namespace Theme = Painting::Theme;

namespace {
constexpr int kTextInset = 4;
}

PopupListBox::PopupListBox() {
    SetStyle(ControlStyles::Selectable, false);
    SetBorderStyle(BorderStyle::FixedSingle);
    SetBackColor(Color::Window());
    SetSize({100, RowHeight + 2});
}

void PopupListBox::SetRows(std::vector<Row> rows) {
    m_rows = std::move(rows);
    // A highlight beyond the new rows is dropped rather than moved to the last one. The top row is
    // limited after the rows are replaced because MaxTop counts them.
    if (m_highlighted >= static_cast<int>(m_rows.size())) m_highlighted = -1;
    m_top = std::min(m_top, MaxTop());
    Invalidate();
}

// Only whole rows count: a client height of 100 gives 5, though part of a sixth row is still
// drawn. The minimum of 1 keeps paging and scrolling working in a very low list.
int PopupListBox::GetVisibleRowCount() const { return std::max(1, GetClientSize().Height / RowHeight); }

int PopupListBox::MaxTop() const {
    return std::max(0, static_cast<int>(m_rows.size()) - GetVisibleRowCount());
}

bool PopupListBox::HasScrollBar() const { return static_cast<int>(m_rows.size()) > GetVisibleRowCount(); }

Size PopupListBox::GetPreferredSizeFor(int width, int maxRows) const {
    // An empty list still gets the height of one row, and a maxRows below 1 counts as 1, which
    // also keeps the clamp's bounds in order.
    const int shown = std::clamp(static_cast<int>(m_rows.size()), 1, std::max(1, maxRows));
    return {width, shown * RowHeight + 2 * GetBorderWidth()};
}

void PopupListBox::SetTopIndex(int index) {
    index = std::clamp(index, 0, MaxTop());
    if (index == m_top) return;
    m_top = index;
    Invalidate();
}

void PopupListBox::InvalidateRow(int index) {
    const Rectangle r = GetRowRectangle(index);
    if (!r.IsEmpty()) Invalidate(r);
}

void PopupListBox::SetHighlightedIndex(int index) {
    if (m_rows.empty() || index < 0) index = -1;
    else index = std::min(index, static_cast<int>(m_rows.size()) - 1);
    // Scrolling comes before the check for an unchanged index, so setting the same row again
    // brings it back into view. With 5 visible rows from top 0, index 7 gives top 7 - 5 + 1 = 3,
    // making it the last visible row.
    if (index >= 0) {
        if (index < m_top) SetTopIndex(index);
        else if (index >= m_top + GetVisibleRowCount()) SetTopIndex(index - GetVisibleRowCount() + 1);
    }
    if (index == m_highlighted) return;
    // An index of -1 has an empty rectangle, so nothing is repainted for a missing highlight.
    InvalidateRow(m_highlighted);
    m_highlighted = index;
    InvalidateRow(m_highlighted);
}

void PopupListBox::MoveHighlight(int rows) {
    if (m_rows.empty()) return;
    // With no highlight, moving down starts just before the first row and moving up just after the
    // last, so a step of 1 lands on row 0 and a step of -1 on the last row.
    const int from = m_highlighted < 0 ? (rows > 0 ? -1 : static_cast<int>(m_rows.size())) : m_highlighted;
    SetHighlightedIndex(std::clamp(from + rows, 0, static_cast<int>(m_rows.size()) - 1));
}

Rectangle PopupListBox::GetRowRectangle(int index) const {
    if (index < m_top || index >= static_cast<int>(m_rows.size())) return {};
    const int y = (index - m_top) * RowHeight;
    const auto client = GetClientSize();
    if (y >= client.Height) return {};
    const int width = client.Width - (HasScrollBar() ? ScrollBarWidth : 0);
    // The last row is cut off at the client's bottom edge, and the width leaves out the scroll
    // bar, so a point on the bar belongs to no row.
    return {0, y, width, std::min(RowHeight, client.Height - y)};
}

Rectangle PopupListBox::GetExpanderRectangle(int index) const {
    const Rectangle row = GetRowRectangle(index);
    // The empty check comes first because it also rules out an index outside m_rows before the row
    // is read.
    if (row.IsEmpty() || m_rows[static_cast<size_t>(index)].expander == Expander::None) return {};
    const int x = row.X + 2 + m_rows[static_cast<size_t>(index)].level * IndentWidth;
    return {x, row.Y + (row.Height - 11) / 2, 11, 11};
}

int PopupListBox::RowAt(System::Drawing::Point p) const {
    for (int i = m_top; i < static_cast<int>(m_rows.size()); ++i) {
        const Rectangle r = GetRowRectangle(i);
        if (r.IsEmpty()) break;
        if (r.Contains(p)) return i;
    }
    return -1;
}

void PopupListBox::DropDownFrom(const std::shared_ptr<PopupListBox>& list, Control& owner) {
    Form* window = owner.FindForm();
    if (!window || !list) return;
    const int b = owner.GetBorderWidth();
    // Client coordinates start inside the border, so (-b, -b) is the owner's outer corner and the
    // list lines up with its outline.
    const System::Drawing::Point at = owner.PointToWindow({-b, -b});
    const int below = at.Y + owner.GetHeight();
    const int height = list->GetHeight();
    // In a window 300 high, an owner at 270 with height 20 and a list of 92 would reach 382, so
    // the list goes to 270 - 92 = 178. If it fits neither way, it stays below.
    const int y = below + height > window->GetHeight() && at.Y - height >= 0 ? at.Y - height : below;
    window->ShowPopup(list, owner, {at.X, y});
    owner.Invalidate();
}

bool PopupListBox::IsDroppedDownFrom(const Control& owner) const {
    const Form* window = owner.FindForm();
    return window && window->GetPopup().get() == this;
}

void PopupListBox::OnMouseMove(const MouseEventArgs& e) {
    const int row = RowAt(e.GetLocation());
    if (row >= 0) SetHighlightedIndex(row);
    Control::OnMouseMove(e);
}

void PopupListBox::OnMouseClick(const MouseEventArgs& e) {
    Control::OnMouseClick(e);
    if (e.GetButton() != MouseButtons::Left) return;
    const int row = RowAt(e.GetLocation());
    if (row < 0) return;
    SetHighlightedIndex(row);
    if (GetExpanderRectangle(row).Contains(e.GetLocation()))
        m_expanderClicked.Raise(this, System::EventArgs::Empty());
    else
        m_itemChosen.Raise(this, System::EventArgs::Empty());
}

void PopupListBox::OnMouseWheel(const MouseEventArgs& e) {
    // Away from the user shows the rows above.
    SetTopIndex(m_top - e.GetDelta() / MouseEventArgs::WheelDelta * WheelRows);
    Control::OnMouseWheel(e);
}

void PopupListBox::OnResize(const System::EventArgs& e) {
    // A taller list has a smaller MaxTop: when 10 rows go from 5 visible to 8, a top row of 5
    // moves to 2 and no empty space is left below.
    m_top = std::min(m_top, MaxTop());
    Control::OnResize(e);
}

void PopupListBox::PaintSelf(cairo_t* cr) {
    Control::PaintSelf(cr);
    const int b = GetBorderWidth();
    cairo_save(cr);
    // Row rectangles are in client coordinates, while painting starts at the control's outer
    // corner.
    cairo_translate(cr, b, b);
    for (int i = m_top; i < static_cast<int>(m_rows.size()); ++i) {
        const Rectangle row = GetRowRectangle(i);
        if (row.IsEmpty()) break;
        const Row& item = m_rows[static_cast<size_t>(i)];
        const bool lit = i == m_highlighted;
        if (lit) Painting::FillRect(cr, row, Theme::Highlight());
        const Color ink = lit ? Theme::HighlightText() : GetForeColor();
        int textLeft = row.X + kTextInset + item.level * IndentWidth;
        if (item.expander != Expander::None) {
            const Rectangle glyph = GetExpanderRectangle(i);
            // A small box with a minus when open, a plus when folded.
            Painting::FillRect(cr, glyph, Color::White());
            Painting::FrameRect(cr, glyph, Theme::FieldBorder());
            Painting::FillRect(cr, {glyph.X + 2, glyph.Y + 5, 7, 1}, Theme::Glyph());
            if (item.expander == Expander::Collapsed)
                Painting::FillRect(cr, {glyph.X + 5, glyph.Y + 2, 1, 7}, Theme::Glyph());
            // This equals the offset used for rows without a glyph: at level 1 both start the text
            // at 31.
            textLeft = glyph.Right() + 4;
        } else if (item.level > 0) {
            textLeft += 11 + 2;  // lined up with siblings that have a glyph
        }
        TextRenderer::DrawText(cr, item.text, {textLeft, row.Y, row.Right() - textLeft - 2, row.Height}, ink);
    }
    if (HasScrollBar()) {
        // A thumb showing which part of the list is in view.
        const auto client = GetClientSize();
        const int count = static_cast<int>(m_rows.size());
        const Rectangle track{client.Width - ScrollBarWidth, 0, ScrollBarWidth, client.Height};
        Painting::FillRect(cr, track, Color::Control());
        // The height is the visible share of the rows, at least 8 pixels. With a client height of
        // 90 and 5 of 20 rows in view it is 22, and the top runs from 0 to 68 as m_top goes from 0
        // to 15, so the thumb ends flush with the bottom.
        const int thumbHeight = std::max(8, client.Height * GetVisibleRowCount() / count);
        const int thumbTop = (client.Height - thumbHeight) * m_top / std::max(1, MaxTop());
        Painting::FillRect(cr, {track.X + 1, thumbTop, ScrollBarWidth - 2, thumbHeight}, Color::ControlDark());
    }
    cairo_restore(cr);
}

}  // namespace System::Windows::Forms
