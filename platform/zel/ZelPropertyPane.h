#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/BalloonTip.h"
#include "platform/forms/TextEditor.h"
#include "platform/zel/MenuProviderList.h"
#include "platform/zel/MultiPropertyGrid.h"
#include "platform/zel/PropertyFilterList.h"
#include "platform/zel/ZelInstanceListSet.h"

namespace Corvane::ZelObjects {

/// One line of a property pane.
struct ZelPropertyRow {
    std::string Name;       ///< the access string
    std::string ValueText;  ///< FormatZelValue of the value; "" for null
    bool ReadOnly = false;  ///< the value is read-only or the pane does not edit
    /// The value shown (to edit it or ask the menu providers).
    std::shared_ptr<IZelPropertyValue> Value;
};

/// A two-column property grid over the instances of a list set: one row per property value of
/// each instance, lists and instances in their order, values in their instance's order (none
/// entries are passed over). Rows are built when the set is handed over and by
/// RefreshProperties; they are not rebuilt when values change elsewhere.
///
/// Constructor arguments beyond the set: the filters (a value is shown only when they all
/// accept it) and menu providers (the entries offered for a row), both may be none; the
/// control's name; whether read-only values are shown; whether values can be edited; whether
/// grid lines are drawn; the text shown when there are no rows (none: nothing); the width of
/// the name column in pixels.
///
/// The user edits values in place: a click on a value cell (or Enter or F2 on the selected row,
/// or typing on it) opens the cell for typing, its text selected; the cell edits as a text box
/// does. Enter commits the text through the instance, like EditValue, so the instance raises its
/// value-changed event as for any edit; Escape cancels. A text the value refuses (not of its
/// kind, or read-only) leaves the value as it was, keeps the cell open with the text typed, and
/// shows why in a message below the cell. Up and Down move between rows (committing an open
/// cell); leaving the pane commits too, and a refused text is then dropped.
class ZelPropertyPane : public MultiPropertyGrid {
public:
    /// A pane over the set (none: no rows), with the arguments the class describes; the rows are
    /// built at once. A name column width below 0 throws
    /// ArgumentOutOfRangeException("nameColumnWidth").
    ZelPropertyPane(std::shared_ptr<ZelInstanceListSet> listSet,
                    std::shared_ptr<Corvane::Properties::PropertyFilterList> filters,
                    std::shared_ptr<Corvane::Properties::MenuProviderList> menuProviders, std::string name,
                    bool showReadOnlyValues, bool allowEditing, bool showGridLines,
                    std::optional<std::string> emptyText, int nameColumnWidth);

    /// A row's height in pixels.
    static constexpr int RowHeight = 20;

    /// Shows the set (none: no rows) and rebuilds the rows.
    void SetInstanceListSet(std::shared_ptr<ZelInstanceListSet> listSet);
    /// The set shown, or none.
    const std::shared_ptr<ZelInstanceListSet>& GetInstanceListSet() const noexcept { return m_listSet; }
    /// Rebuilds the rows from the set's current instances and values, and repaints later.
    void RefreshProperties();

    /// The rows as last built, in the order shown.
    const std::vector<ZelPropertyRow>& GetRows() const noexcept { return m_rows; }
    /// The menu providers' entries for a row.
    std::vector<std::string> GetMenuItems(size_t rowIndex) const;

    ///@{
    /// Reads the text as a value of the row's kind and sets it, which raises the instance's
    /// ZelPropertyValueChanged; a blank text empties a value that is not a string. Throws
    /// ArgumentOutOfRangeException for a row that does not exist, InvalidOperationException when
    /// the pane does not edit, ArgumentException when the text is no value of the kind or the
    /// value refuses it (read-only); the value is then unchanged.
    void EditValue(size_t rowIndex, const std::string& text);
    /// The same for the first row showing that access string; ArgumentException when none does.
    void EditValue(const std::string& accessString, const std::string& text);
    ///@}

    ///@{
    /// The row selected and the row being edited; -1 for none.
    int GetSelectedRow() const noexcept { return m_selectedRow; }
    void SetSelectedRow(int row);
    ///@}
    /// The row whose value cell is open for typing (-1 when none), and the text typed in it so far.
    ///@{
    int GetEditingRow() const noexcept { return m_editingRow; }
    const std::string& GetEditText() const noexcept { return m_editText; }
    ///@}
    /// Opens a row's value for typing; false when the row cannot be edited (no such row,
    /// read-only, or the pane does not edit).
    bool BeginEdit(size_t rowIndex);
    /// Commits the open cell; false when the value refused the text (see above).
    bool CommitEdit();
    /// Closes the open cell and drops its text; the value stays as it was. Does nothing when no
    /// cell is open.
    void CancelEdit();
    /// Why the last commit was refused; "" after one that went through, or a cancel.
    const std::string& GetEditError() const noexcept { return m_editError; }
    /// A row, and its value cell, in client coordinates (empty for a row that does not exist).
    ///@{
    System::Drawing::Rectangle GetRowRectangle(size_t rowIndex) const;
    System::Drawing::Rectangle GetValueCellRectangle(size_t rowIndex) const;
    ///@}
    /// The row at a client point, or -1.
    int RowAt(System::Drawing::Point clientPoint) const;

    /// The settings the pane was made with: whether read-only values are shown, whether values can
    /// be edited, whether grid lines are drawn, the text shown with no rows (none: nothing) and the
    /// name column's width in pixels.
    ///@{
    bool GetShowReadOnlyValues() const noexcept { return m_showReadOnly; }
    bool GetAllowEditing() const noexcept { return m_allowEditing; }
    bool GetShowGridLines() const noexcept { return m_showGridLines; }
    const std::optional<std::string>& GetEmptyText() const noexcept { return m_emptyText; }
    int GetNameColumnWidth() const noexcept { return m_nameColumnWidth; }
    ///@}

    /// Names on the left on the control colour, values on the right, read-only ones greyed.
    void PaintSelf(cairo_t* cr) override;

protected:
    void OnMouseDown(const System::Windows::Forms::MouseEventArgs& e) override;
    void OnMouseMove(const System::Windows::Forms::MouseEventArgs& e) override;
    void OnMouseDoubleClick(const System::Windows::Forms::MouseEventArgs& e) override;
    void OnKeyDown(System::Windows::Forms::KeyEventArgs& e) override;
    void OnKeyPress(System::Windows::Forms::KeyPressEventArgs& e) override;
    void OnLostFocus(const System::EventArgs& e) override;
    /// Reached by Tab with no row selected, the pane selects its first row (Shift+Tab: its last),
    /// so the focus mark has a cell to show on.
    void Select(bool directed, bool forward) override;

private:
    bool Editable(size_t rowIndex) const;
    void EndEdit(bool keepError);
    void ShowError();
    void HideError();
    int EditorX(const System::Windows::Forms::MouseEventArgs& e) const;
    void InvalidateRow(int rowIndex);

    std::shared_ptr<ZelInstanceListSet> m_listSet;
    std::shared_ptr<Corvane::Properties::PropertyFilterList> m_filters;
    std::shared_ptr<Corvane::Properties::MenuProviderList> m_menuProviders;
    bool m_showReadOnly;
    bool m_allowEditing;
    bool m_showGridLines;
    std::optional<std::string> m_emptyText;
    int m_nameColumnWidth;
    std::vector<ZelPropertyRow> m_rows;
    int m_selectedRow = -1;
    int m_editingRow = -1;
    std::string m_editText;
    System::Windows::Forms::TextEditor m_editor;
    std::string m_editError;
    std::shared_ptr<System::Windows::Forms::BalloonTip> m_errorTip;
};

}  // namespace Corvane::ZelObjects
