#include "platform/zel/ZelPropertyPane.h"

#include <algorithm>

#include "platform/forms/Form.h"
#include "platform/forms/Painting.h"
#include "platform/forms/TextRenderer.h"
#include "platform/system/Exception.h"
#include "platform/zel/ZelPropertyValue.h"
#include "platform/zel/ZelValueKind.h"

namespace Corvane::ZelObjects {

namespace Forms = System::Windows::Forms;
using System::Drawing::Color;
using System::Drawing::Rectangle;

namespace {

constexpr int kCellInset = 4;

Color GridLineColor() { return Color::ControlDark(); }

// A ZelPropertyValue gives its defined kind even when it is null, so an emptied cell can be filled
// again. For any other implementation the kind depends on the value held at the moment.
std::optional<ZelValueKind> KindOfValue(const IZelPropertyValue& value) {
    if (const auto* own = dynamic_cast<const ZelPropertyValue*>(&value)) return own->GetKind();
    return KindOf(value.GetNativeValue());
}

// Empty text counts as blank too, since the search finds nothing in it.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

ZelPropertyPane::ZelPropertyPane(std::shared_ptr<ZelInstanceListSet> listSet,
                                 std::shared_ptr<Corvane::Properties::PropertyFilterList> filters,
                                 std::shared_ptr<Corvane::Properties::MenuProviderList> menuProviders,
                                 std::string name, bool showReadOnlyValues, bool allowEditing,
                                 bool showGridLines, std::optional<std::string> emptyText,
                                 int nameColumnWidth)
    : m_filters(std::move(filters)),
      m_menuProviders(std::move(menuProviders)),
      m_showReadOnly(showReadOnlyValues),
      m_allowEditing(allowEditing),
      m_showGridLines(showGridLines),
      m_emptyText(std::move(emptyText)),
      m_nameColumnWidth(nameColumnWidth) {
    if (nameColumnWidth < 0)
        throw System::ArgumentOutOfRangeException("nameColumnWidth",
                                                  "The name column cannot be narrower than 0.");
    SetName(std::move(name));
    SetBackColor(Color::Window());
    // Unlike the user control it derives from, the pane itself takes the focus: it edits.
    SetStyle(Forms::ControlStyles::Selectable, true);
    // Comes last because building the rows reads the filters and the read-only and editing flags.
    SetInstanceListSet(std::move(listSet));
}

void ZelPropertyPane::SetInstanceListSet(std::shared_ptr<ZelInstanceListSet> listSet) {
    // Other instances: whatever was being typed belongs to the old ones.
    if (m_editingRow >= 0) EndEdit(false);
    m_listSet = std::move(listSet);
    RefreshProperties();
}

// Builds the new rows beside the old ones, compares the two and only then swaps them in. The open
// cell and the selection are settled last, against the new rows.
void ZelPropertyPane::RefreshProperties() {
    std::vector<ZelPropertyRow> rows;
    if (m_listSet) {
        for (const auto& list : *m_listSet) {
            if (!list) continue;
            for (const auto& instance : *list) {
                if (!instance) continue;
                for (const auto& value : instance->GetPropertyValues()) {
                    if (!value) continue;
                    if (!m_showReadOnly && value->IsReadOnly()) continue;
                    if (m_filters && !m_filters->Accepts(*value)) continue;
                    rows.push_back({value->GetAccessString(), FormatZelValue(value->GetNativeValue()),
                                    value->IsReadOnly() || !m_allowEditing, value});
                }
            }
        }
    }
    // An open cell stays open only while its row still shows the same value.
    const std::shared_ptr<IZelPropertyValue> editing =
        m_editingRow >= 0 && m_editingRow < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(m_editingRow)].Value
                                                                         : nullptr;
    // Only the rows that show something else are painted again.
    const bool sameRows = rows.size() == m_rows.size();
    // Filled only when the row count is unchanged, by comparing index with index. A row that now
    // holds another value object but looks the same needs no repaint. With a different count, rows
    // may have shifted, so the whole pane is invalidated.
    std::vector<int> changed;
    for (size_t i = 0; sameRows && i < rows.size(); ++i) {
        const ZelPropertyRow& was = m_rows[i];
        const ZelPropertyRow& now = rows[i];
        if (was.Name != now.Name || was.ValueText != now.ValueText || was.ReadOnly != now.ReadOnly)
            changed.push_back(static_cast<int>(i));
    }
    m_rows = std::move(rows);
    if (sameRows)
        for (int row : changed) InvalidateRow(row);
    else
        Invalidate();
    // The value is compared by identity, not by text. If a row inserted above has moved it to
    // another index, the cell closes as well and the typed text is dropped.
    if (m_editingRow >= 0 &&
        (m_editingRow >= static_cast<int>(m_rows.size()) || m_rows[static_cast<size_t>(m_editingRow)].Value != editing))
        EndEdit(false);
    // The selection keeps its index, not its value. With row 4 selected and 3 rows left it becomes
    // 2; with no rows left it becomes -1.
    if (m_selectedRow >= static_cast<int>(m_rows.size())) m_selectedRow = static_cast<int>(m_rows.size()) - 1;
}

std::vector<std::string> ZelPropertyPane::GetMenuItems(size_t rowIndex) const {
    if (rowIndex >= m_rows.size())
        throw System::ArgumentOutOfRangeException("rowIndex", "There is no such row.");
    if (!m_menuProviders) return {};
    return m_menuProviders->GetMenuItems(*m_rows[rowIndex].Value);
}

// Parsing comes before SetNativeValue, so a text that does not parse leaves the value untouched.
// The row's ReadOnly flag is not looked at here; refusing a read-only value is left to the value
// itself.
void ZelPropertyPane::EditValue(size_t rowIndex, const std::string& text) {
    if (rowIndex >= m_rows.size())
        throw System::ArgumentOutOfRangeException("rowIndex", "There is no such row.");
    if (!m_allowEditing) throw System::InvalidOperationException("This property pane does not edit values.");
    // The row may be rebuilt by a change handler; keep the value.
    const std::shared_ptr<IZelPropertyValue> value = m_rows[rowIndex].Value;
    const auto kind = KindOfValue(*value);
    ZelValue parsed;
    // Blank text leaves parsed as the null value, except for a string, where blanks are content
    // and go to the parser. Two spaces typed for a Double thus empty it. A value of unknown kind
    // can only be emptied.
    if (kind && !(IsBlank(text) && *kind != ZelValueKind::String))
        parsed = ParseZelValue(*kind, text);
    else if (!kind && !IsBlank(text))
        throw System::ArgumentException(
            "The kind of property '" + value->GetAccessString() + "' is not known.", "text");
    value->SetNativeValue(parsed);
    // Reads the value back instead of showing the typed text, so the row gets the usual text form.
    // Each row that holds this value is updated, wherever it now stands.
    for (ZelPropertyRow& row : m_rows)
        if (row.Value == value) row.ValueText = FormatZelValue(value->GetNativeValue());
    Invalidate();
}

// Instances of one class share their access strings, so several rows can have the same name; the
// later ones are reached only by index.
void ZelPropertyPane::EditValue(const std::string& accessString, const std::string& text) {
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].Name == accessString) return EditValue(i, text);
    throw System::ArgumentException("The property pane shows no value '" + accessString + "'.",
                                    "accessString");
}

// --- editing in place -------------------------------------------------------------------------

bool ZelPropertyPane::Editable(size_t rowIndex) const {
    return m_allowEditing && rowIndex < m_rows.size() && !m_rows[rowIndex].ReadOnly;
}

// Rows have a fixed height and no scroll offset, so row 3 starts at Y 60. The border is not
// included; PaintSelf adds it.
System::Drawing::Rectangle ZelPropertyPane::GetRowRectangle(size_t rowIndex) const {
    if (rowIndex >= m_rows.size()) return {};
    return {0, static_cast<int>(rowIndex) * RowHeight, GetClientSize().Width, RowHeight};
}

// The name column takes precedence in a narrow pane. With a column width of 120, a client width of
// 300 leaves a cell 180 wide at X 120, and a client width of 80 leaves a cell of width 0.
System::Drawing::Rectangle ZelPropertyPane::GetValueCellRectangle(size_t rowIndex) const {
    const Rectangle row = GetRowRectangle(rowIndex);
    const int nameWidth = std::min(m_nameColumnWidth, row.Width);
    return row.IsEmpty() ? row : Rectangle{nameWidth, row.Y, row.Width - nameWidth, RowHeight};
}

// Negative coordinates are turned away before the division, which rounds toward zero: Y -5 would
// otherwise give row 0. Y 45 gives row 2.
int ZelPropertyPane::RowAt(System::Drawing::Point p) const {
    if (p.X < 0 || p.Y < 0 || p.X >= GetClientSize().Width) return -1;
    const int row = p.Y / RowHeight;
    return row < static_cast<int>(m_rows.size()) ? row : -1;
}

void ZelPropertyPane::InvalidateRow(int rowIndex) {
    if (rowIndex >= 0) Invalidate(GetRowRectangle(static_cast<size_t>(rowIndex)));
}

void ZelPropertyPane::SetSelectedRow(int row) {
    if (row < -1 || row >= static_cast<int>(m_rows.size()))
        throw System::ArgumentOutOfRangeException("row", "There is no such row.");
    if (row == m_selectedRow) return;
    // The highlight moves, so the row losing it and the row gaining it are both repainted; -1 on
    // either side repaints nothing.
    InvalidateRow(m_selectedRow);
    m_selectedRow = row;
    InvalidateRow(m_selectedRow);
}

bool ZelPropertyPane::BeginEdit(size_t rowIndex) {
    if (!Editable(rowIndex)) return false;
    if (m_editingRow == static_cast<int>(rowIndex)) return true;
    if (m_editingRow >= 0) EndEdit(false);
    SetSelectedRow(static_cast<int>(rowIndex));
    m_editingRow = static_cast<int>(rowIndex);
    m_editText = m_rows[rowIndex].ValueText;
    m_editor.SetViewWidth(GetValueCellRectangle(rowIndex).Width - 2 * kCellInset);
    m_editor.SelectAll(m_editText);
    InvalidateRow(m_editingRow);
    return true;
}

// The row is invalidated first, while its index is still known. With keepError both the error text
// and its popup stay.
void ZelPropertyPane::EndEdit(bool keepError) {
    InvalidateRow(m_editingRow);
    m_editingRow = -1;
    m_editText.clear();
    if (!keepError) HideError();
}

void ZelPropertyPane::CancelEdit() { EndEdit(false); }

// Closes the cell, tries the value, and opens the cell again if the text was refused. With no cell
// open there is nothing to refuse, so the result is true.
bool ZelPropertyPane::CommitEdit() {
    if (m_editingRow < 0) return true;
    const size_t row = static_cast<size_t>(m_editingRow);
    // Text and value are copied because EndEdit clears the buffer and a change handler may replace
    // the rows.
    const std::string text = m_editText;
    const std::shared_ptr<IZelPropertyValue> value = m_rows[row].Value;
    // The cell closes first: the change may rebuild the rows.
    EndEdit(false);
    // Unchanged text is not set again, so merely opening and leaving a cell raises no change
    // event.
    if (text == m_rows[row].ValueText) return true;
    const ZelValue before = value->GetNativeValue();
    try {
        EditValue(row, text);
    } catch (const System::Exception& refused) {
        // Refused only if the value did not take it; a failing change handler is not a refusal.
        if (!ZelValuesEqual(before, value->GetNativeValue())) throw;
        // The row is looked up by its value, since its index may have changed. BeginEdit loads the
        // stored text, so the refused text has to be put back after it and selected anew.
        for (size_t i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i].Value != value) continue;
            BeginEdit(i);
            m_editText = text;
            m_editor.SelectAll(m_editText);
            break;
        }
        m_editError = value->GetAccessString() + ": " + refused.Message();
        ShowError();
        return false;
    }
    return true;
}

void ZelPropertyPane::ShowError() {
    Forms::Form* window = FindForm();
    // Without a form there is no popup, but m_editError stays set and PaintSelf still frames the
    // open cell.
    if (!window || m_editingRow < 0) return;
    if (!m_errorTip) m_errorTip = std::make_shared<Forms::BalloonTip>();
    m_errorTip->SetText(m_editError);
    const Rectangle cell = GetValueCellRectangle(static_cast<size_t>(m_editingRow));
    // The message starts at the cell's lower left corner and moves left if it would stick out. In
    // a window 300 wide, a message 120 wide wanted at X 200 goes to 180; one wider than the window
    // goes to 0.
    System::Drawing::Point at = PointToWindow({cell.X, cell.Bottom()});
    // Kept inside the window where it can be.
    at.X = std::max(0, std::min(at.X, window->GetWidth() - m_errorTip->GetWidth()));
    window->ShowPopup(m_errorTip, *this, at, Forms::PopupKind::ToolTip);
}

void ZelPropertyPane::HideError() {
    m_editError.clear();
    Forms::Form* window = FindForm();
    // The form's current popup may belong to something else, so it is closed only when it is this
    // pane's message.
    if (window && m_errorTip && window->GetPopup() == m_errorTip) window->ClosePopup();
}

int ZelPropertyPane::EditorX(const Forms::MouseEventArgs& e) const {
    return e.GetX() - GetValueCellRectangle(static_cast<size_t>(m_editingRow)).X - kCellInset;
}

void ZelPropertyPane::OnMouseDown(const Forms::MouseEventArgs& e) {
    Control::OnMouseDown(e);
    const int row = RowAt(e.GetLocation());
    const bool onValue = row >= 0 && GetValueCellRectangle(static_cast<size_t>(row)).Contains(e.GetLocation());
    if (e.GetButton() == Forms::MouseButtons::Left && e.GetClicks() == 3 && row >= 0 && row == m_editingRow && onValue) {
        m_editor.SelectAll(m_editText);
        InvalidateRow(row);
        return;
    }
    if (e.GetButton() != Forms::MouseButtons::Left || e.GetClicks() != 1) return;
    if (row >= 0 && row == m_editingRow && onValue) {
        m_editor.MouseDown(m_editText, EditorX(e), HasKeys(GetModifierKeys(), Forms::Keys::Shift));
        InvalidateRow(row);
        return;
    }
    if (!CommitEdit()) return;
    if (row < 0) return;
    SetSelectedRow(row);
    if (onValue) BeginEdit(static_cast<size_t>(row));
}

void ZelPropertyPane::OnMouseMove(const Forms::MouseEventArgs& e) {
    Control::OnMouseMove(e);
    // The capture check keeps a drag that this pane does not own from changing the selection in
    // the open cell.
    if (m_editingRow < 0 || !HasFlag(e.GetButton(), Forms::MouseButtons::Left) || !GetCapture()) return;
    m_editor.MouseDrag(m_editText, EditorX(e));
    InvalidateRow(m_editingRow);
}

void ZelPropertyPane::OnMouseDoubleClick(const Forms::MouseEventArgs& e) {
    Control::OnMouseDoubleClick(e);
    if (m_editingRow < 0 || RowAt(e.GetLocation()) != m_editingRow) return;
    m_editor.SelectWordAt(m_editText, EditorX(e));
    InvalidateRow(m_editingRow);
}

void ZelPropertyPane::OnKeyDown(Forms::KeyEventArgs& e) {
    Control::OnKeyDown(e);
    if (e.GetHandled()) return;
    using Forms::Keys;
    const Keys key = e.GetKeyCode();
    const bool plain = e.GetModifiers() == Keys::None;
    const int last = static_cast<int>(m_rows.size()) - 1;
    // Tested before the open cell's keys, so Up and Down leave the cell instead of reaching the
    // editor. The clamp stops at the ends: Down on the last row stays there, and with nothing
    // selected (-1) either key goes to row 0.
    if (plain && (key == Keys::Up || key == Keys::Down)) {
        if (CommitEdit() && last >= 0)
            SetSelectedRow(std::clamp(m_selectedRow + (key == Keys::Up ? -1 : 1), 0, last));
    } else if (m_editingRow >= 0 && plain && key == Keys::Enter) {
        CommitEdit();
    } else if (m_editingRow >= 0 && plain && key == Keys::Escape) {
        CancelEdit();
    } else if (m_editingRow >= 0) {
        // The open cell gets the remaining keys, so Home and End change rows only while no cell is
        // open. A key the editor does not take stays unhandled.
        if (!m_editor.KeyDown(m_editText, e, false)) return;
        InvalidateRow(m_editingRow);
    } else if (plain && (key == Keys::Enter || key == Keys::F2) && m_selectedRow >= 0) {
        BeginEdit(static_cast<size_t>(m_selectedRow));
    } else if (plain && (key == Keys::Home || key == Keys::End) && last >= 0) {
        SetSelectedRow(key == Keys::Home ? 0 : last);
    } else {
        return;
    }
    e.SetHandled(true);
}

// Characters below 0x20, such as Enter (0x0D), do not open a closed cell. When the selected row
// cannot be edited, the character is left unhandled.
void ZelPropertyPane::OnKeyPress(Forms::KeyPressEventArgs& e) {
    Control::OnKeyPress(e);
    if (e.GetHandled()) return;
    // Typing on a selected row opens it, the typed character replacing its text.
    if (m_editingRow < 0 && e.GetKeyChar() >= 0x20 && m_selectedRow >= 0 &&
        !BeginEdit(static_cast<size_t>(m_selectedRow)))
        return;
    if (m_editingRow < 0 || !m_editor.KeyPress(m_editText, e.GetKeyChar(), false)) return;
    InvalidateRow(m_editingRow);
    e.SetHandled(true);
}

void ZelPropertyPane::OnLostFocus(const System::EventArgs& e) {
    // Leaving commits; a refused text cannot wait for more typing, so it goes, its reason stays.
    if (!CommitEdit()) EndEdit(true);
    // The selected row's name is coloured by focus, so it must be repainted even when no cell was
    // open.
    InvalidateRow(m_selectedRow);
    Control::OnLostFocus(e);
}

void ZelPropertyPane::Select(bool directed, bool forward) {
    Control::Select(directed, forward);
    if (directed && GetFocused() && m_selectedRow < 0 && !m_rows.empty())
        SetSelectedRow(forward ? 0 : static_cast<int>(m_rows.size()) - 1);
}

void ZelPropertyPane::PaintSelf(cairo_t* cr) {
    PaintBackground(cr);
    // The grid lies inside the border, cut at its edges.
    const int b = GetBorderWidth();
    const auto client = GetClientSize();
    cairo_save(cr);
    cairo_rectangle(cr, b, b, client.Width, client.Height);
    cairo_clip(cr);
    const int width = client.Width;
    const int nameWidth = std::min(m_nameColumnWidth, width);
    const bool enabled = GetEnabled();
    const bool focused = GetFocused();
    if (m_rows.empty() && m_emptyText) {
        Forms::TextRenderer::DrawText(cr, *m_emptyText, {b + kCellInset, b, width - 2 * kCellInset, RowHeight},
                                      Color::GrayText());
    }
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const int top = b + static_cast<int>(i) * RowHeight;
        if (top >= b + client.Height) break;
        if (!Forms::Painting::IsInClip(cr, {b, top, width, RowHeight})) continue;
        const ZelPropertyRow& row = m_rows[i];
        // The selected row's name is highlighted, strongly while the pane has the focus.
        const bool selected = static_cast<int>(i) == m_selectedRow;
        const Color nameBack = !selected ? Color::Control() : focused ? Forms::Painting::Theme::Highlight()
                                                                      : Color::FromArgb(204, 204, 204);
        Forms::Painting::FillRect(cr, {b, top, nameWidth, RowHeight}, nameBack);
        // Read-only rows (and every row of a disabled pane) are greyed; the value cell too, so
        // they read as not editable before the text is read.
        const bool greyed = row.ReadOnly || !enabled;
        if (greyed)
            Forms::Painting::FillRect(cr, {b + nameWidth, top, width - nameWidth, RowHeight},
                                      Color::FromArgb(248, 248, 248));
        const Color text = greyed ? Color::GrayText() : GetForeColor();
        Forms::TextRenderer::DrawText(cr, row.Name, {b + kCellInset, top, nameWidth - 2 * kCellInset, RowHeight - 1},
                                      selected && focused ? Forms::Painting::Theme::HighlightText() : text);
        // The current cell carries the focus mark.
        if (selected && focused) Forms::Painting::FocusRectangle(cr, {b + 1, top + 1, nameWidth - 2, RowHeight - 3});
        const Rectangle valueText{b + nameWidth + kCellInset, top, width - nameWidth - 2 * kCellInset, RowHeight - 1};
        if (static_cast<int>(i) == m_editingRow) {
            const Rectangle cell{b + nameWidth + 1, top, width - nameWidth - 1, RowHeight - 1};
            Forms::Painting::FillRect(cr, cell, Color::White());
            if (!m_editError.empty()) Forms::Painting::FrameRect(cr, cell, Forms::Painting::Theme::ErrorText());
            m_editor.Paint(cr, m_editText, valueText, GetForeColor(), focused);
        } else {
            // A value longer than its cell ends in an ellipsis, not mid-letter.
            Forms::TextRenderer::DrawText(cr, Forms::TextRenderer::Ellipsize(row.ValueText, valueText.Width),
                                          valueText, text);
        }
        if (m_showGridLines)
            Forms::Painting::FillRect(cr, {b, top + RowHeight - 1, width, 1}, GridLineColor());
    }
    if (m_showGridLines && !m_rows.empty()) {
        const int rowsHeight = std::min(static_cast<int>(m_rows.size()) * RowHeight, client.Height);
        Forms::Painting::FillRect(cr, {b + nameWidth, b, 1, rowsHeight}, GridLineColor());
    }
    cairo_restore(cr);
    PaintBorder(cr);
}

}  // namespace Corvane::ZelObjects
