#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/zel/MenuProviderList.h"
#include "platform/zel/MultiPropertyGrid.h"
#include "platform/zel/PropertyFilterList.h"
#include "platform/zel/ZelInstanceListSet.h"

namespace Corvane::ZelObjects {

// One line of a property pane.
struct ZelPropertyRow {
    std::string Name;       // the access string
    std::string ValueText;  // FormatZelValue of the value; "" for null
    bool ReadOnly = false;  // the value is read-only or the pane does not edit
    std::shared_ptr<IZelPropertyValue> Value;
};

// A two-column property grid over the instances of a list set: one row per property value of
// each instance, lists and instances in their order, values in their instance's order (none
// entries are passed over). Rows are built when the set is handed over and by
// RefreshProperties; they are not rebuilt when values change elsewhere.
//
// Constructor arguments beyond the set: the filters (a value is shown only when they all
// accept it) and menu providers (the entries offered for a row), both may be none; the
// control's name; whether read-only values are shown; whether values can be edited; whether
// grid lines are drawn; the text shown when there are no rows (none: nothing); the width of
// the name column in pixels.
class ZelPropertyPane : public MultiPropertyGrid {
public:
    ZelPropertyPane(std::shared_ptr<ZelInstanceListSet> listSet,
                    std::shared_ptr<Corvane::Properties::PropertyFilterList> filters,
                    std::shared_ptr<Corvane::Properties::MenuProviderList> menuProviders, std::string name,
                    bool showReadOnlyValues, bool allowEditing, bool showGridLines,
                    std::optional<std::string> emptyText, int nameColumnWidth);

    static constexpr int RowHeight = 20;

    // Shows the set (none: no rows) and rebuilds the rows.
    void SetInstanceListSet(std::shared_ptr<ZelInstanceListSet> listSet);
    const std::shared_ptr<ZelInstanceListSet>& GetInstanceListSet() const noexcept { return m_listSet; }
    // Rebuilds the rows from the set's current instances and values, and repaints later.
    void RefreshProperties();

    const std::vector<ZelPropertyRow>& GetRows() const noexcept { return m_rows; }
    // The menu providers' entries for a row.
    std::vector<std::string> GetMenuItems(size_t rowIndex) const;

    // Reads the text as a value of the row's kind and sets it, which raises the instance's
    // ZelPropertyValueChanged; a blank text empties a value that is not a string. Throws
    // ArgumentOutOfRangeException for a row that does not exist, InvalidOperationException when
    // the pane does not edit, ArgumentException when the text is no value of the kind or the
    // value refuses it (read-only); the value is then unchanged.
    void EditValue(size_t rowIndex, const std::string& text);
    // The same for the first row showing that access string; ArgumentException when none does.
    void EditValue(const std::string& accessString, const std::string& text);

    bool GetShowReadOnlyValues() const noexcept { return m_showReadOnly; }
    bool GetAllowEditing() const noexcept { return m_allowEditing; }
    bool GetShowGridLines() const noexcept { return m_showGridLines; }
    const std::optional<std::string>& GetEmptyText() const noexcept { return m_emptyText; }
    int GetNameColumnWidth() const noexcept { return m_nameColumnWidth; }

    // Names on the left on the control colour, values on the right, read-only ones greyed.
    void PaintSelf(cairo_t* cr) override;

private:
    std::shared_ptr<ZelInstanceListSet> m_listSet;
    std::shared_ptr<Corvane::Properties::PropertyFilterList> m_filters;
    std::shared_ptr<Corvane::Properties::MenuProviderList> m_menuProviders;
    bool m_showReadOnly;
    bool m_allowEditing;
    bool m_showGridLines;
    std::optional<std::string> m_emptyText;
    int m_nameColumnWidth;
    std::vector<ZelPropertyRow> m_rows;
};

}  // namespace Corvane::ZelObjects
