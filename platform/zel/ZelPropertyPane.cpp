#include "platform/zel/ZelPropertyPane.h"

#include <algorithm>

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

constexpr int CellInset = 4;

Color GridLineColor() { return Color::ControlDark(); }

std::optional<ZelValueKind> KindOfValue(const IZelPropertyValue& value) {
    if (const auto* own = dynamic_cast<const ZelPropertyValue*>(&value)) return own->GetKind();
    return KindOf(value.GetNativeValue());
}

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
    SetInstanceListSet(std::move(listSet));
}

void ZelPropertyPane::SetInstanceListSet(std::shared_ptr<ZelInstanceListSet> listSet) {
    m_listSet = std::move(listSet);
    RefreshProperties();
}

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
    m_rows = std::move(rows);
    Invalidate();
}

std::vector<std::string> ZelPropertyPane::GetMenuItems(size_t rowIndex) const {
    if (rowIndex >= m_rows.size())
        throw System::ArgumentOutOfRangeException("rowIndex", "There is no such row.");
    if (!m_menuProviders) return {};
    return m_menuProviders->GetMenuItems(*m_rows[rowIndex].Value);
}

void ZelPropertyPane::EditValue(size_t rowIndex, const std::string& text) {
    if (rowIndex >= m_rows.size())
        throw System::ArgumentOutOfRangeException("rowIndex", "There is no such row.");
    if (!m_allowEditing) throw System::InvalidOperationException("This property pane does not edit values.");
    // The row may be rebuilt by a change handler; keep the value.
    const std::shared_ptr<IZelPropertyValue> value = m_rows[rowIndex].Value;
    const auto kind = KindOfValue(*value);
    ZelValue parsed;
    if (kind && !(IsBlank(text) && *kind != ZelValueKind::String))
        parsed = ParseZelValue(*kind, text);
    else if (!kind && !IsBlank(text))
        throw System::ArgumentException(
            "The kind of property '" + value->GetAccessString() + "' is not known.", "text");
    value->SetNativeValue(parsed);
    for (ZelPropertyRow& row : m_rows)
        if (row.Value == value) row.ValueText = FormatZelValue(value->GetNativeValue());
    Invalidate();
}

void ZelPropertyPane::EditValue(const std::string& accessString, const std::string& text) {
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].Name == accessString) return EditValue(i, text);
    throw System::ArgumentException("The property pane shows no value '" + accessString + "'.",
                                    "accessString");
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
    if (m_rows.empty() && m_emptyText) {
        Forms::TextRenderer::DrawText(cr, *m_emptyText, {b + CellInset, b, width - 2 * CellInset, RowHeight},
                                      Color::GrayText());
    }
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const int top = b + static_cast<int>(i) * RowHeight;
        if (top >= b + client.Height) break;
        const ZelPropertyRow& row = m_rows[i];
        Forms::Painting::FillRect(cr, {b, top, nameWidth, RowHeight}, Color::Control());
        // Read-only rows (and every row of a disabled pane) are greyed; the value cell too, so
        // they read as not editable before the text is read.
        const bool greyed = row.ReadOnly || !enabled;
        if (greyed)
            Forms::Painting::FillRect(cr, {b + nameWidth, top, width - nameWidth, RowHeight},
                                      Color::FromArgb(248, 248, 248));
        const Color text = greyed ? Color::GrayText() : GetForeColor();
        Forms::TextRenderer::DrawText(cr, row.Name, {b + CellInset, top, nameWidth - 2 * CellInset, RowHeight - 1},
                                      text);
        Forms::TextRenderer::DrawText(cr, row.ValueText,
                                      {b + nameWidth + CellInset, top, width - nameWidth - 2 * CellInset,
                                       RowHeight - 1},
                                      text);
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
