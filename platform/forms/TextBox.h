#pragma once

#include <string>

#include "platform/forms/Control.h"
#include "platform/forms/TextEditor.h"

namespace System::Windows::Forms {

/// A single-line text field. The user types over the selection, moves the caret with the arrows,
/// Home and End (Shift selects), deletes with Backspace and Delete, selects all with Control+A
/// and cuts, copies and pastes within the program (see TextEditor). Each change the user makes
/// raises TextChanged. A click places the caret, a drag or Shift+click selects, a double click
/// selects a word; coming to it with Tab selects all its text. Enter is not typed: a single-line
/// box has no second line. With the focus it shows the caret and highlights its selection.
class TextBox : public Control {
public:
    TextBox();
    using Control::Select;

    /// Setting the text (not typing it) puts the caret at the start, nothing selected.
    void SetText(std::string text) override;
    ///@{
    /// Whether the user is kept from changing the text (false by default): the caret, selection and
    /// copying still work, typing, cutting and pasting do nothing. SetText still changes it.
    bool GetReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    ///@}

    /// The selection: its first byte in the UTF-8 text, its length in bytes (0: just the caret, at
    /// SelectionStart), and the text it covers.
    ///@{
    size_t GetSelectionStart() const { return m_editor.GetSelectionStart(); }
    size_t GetSelectionLength() const { return m_editor.GetSelectionLength(); }
    std::string GetSelectedText() const { return m_editor.GetSelectedText(GetText()); }
    ///@}
    /// Selects `length` bytes of the text from `start` (moved onto character boundaries).
    void SetSelection(size_t start, size_t length);
    /// Selects the whole text, the caret at its end.
    void SelectAll();

    void PaintSelf(cairo_t* cr) override;
    /// Where the text is drawn, in the control's coordinates.
    System::Drawing::Rectangle GetTextRectangle() const;

protected:
    void OnKeyDown(KeyEventArgs& e) override;
    void OnKeyPress(KeyPressEventArgs& e) override;
    void OnMouseDown(const MouseEventArgs& e) override;
    void OnMouseMove(const MouseEventArgs& e) override;
    void OnMouseDoubleClick(const MouseEventArgs& e) override;
    void OnResize(const System::EventArgs& e) override;
    void Select(bool directed, bool forward) override;

private:
    /// Takes the text the user's edit made.
    void ApplyEdit(const std::string& text);
    int TextX(const MouseEventArgs& e) const;

    TextEditor m_editor;
    bool m_readOnly = false;
    bool m_applyingEdit = false;
};

}  // namespace System::Windows::Forms
