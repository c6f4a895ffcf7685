#pragma once

#include <cairo.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Drawing.h"
#include "platform/forms/KeyEventArgs.h"
#include "platform/forms/TextRenderer.h"

namespace System::Windows::Forms {

/// The editing of one line of text, shared by the controls that take typing (the text box, an
/// editable combo box, the property pane's cell editor): a caret and a selection by code point,
/// the editing keys, typed characters, the process clipboard, placing the caret with the mouse,
/// keeping the caret in view, and painting the text with its caret and selection.
///
/// The owner keeps the text: every call gets it, and the ones that edit change it in place.
/// Positions are byte offsets into the UTF-8 text, always on a code point boundary; the
/// selection runs from the anchor to the caret, in either direction. Horizontal positions are in
/// the coordinates of the area the text is painted in.
///
/// Keys: Left/Right (by word with Control), Home/End, each extending the selection with Shift;
/// Backspace and Delete; Control+A selects all, Control+C (Control+Insert) copies, Control+X
/// (Shift+Delete) cuts, Control+V (Shift+Insert) pastes the clipboard's first line. Characters
/// below U+0020 and U+007F are not typed. A read-only text moves its caret and copies, and
/// takes no edit.
///
/// A text is measured once: the caret stops of the last text are kept until the text changes.
/// An edit the user makes keeps the caret in view at once; a caret or selection set from
/// outside (a new text, say) is scrolled to when the text is next painted, so a control that
/// is not shown never measures its text.
///
/// Undo: Control+Z takes back the last edit, Control+Y or Control+Shift+Z does it again. A run
/// of typed characters (or of Backspace or Delete presses) with no move between is one edit; a
/// text the owner changed itself starts the history afresh.
///
/// Words: a double click selects the word under the pointer, letters, digits and '_' with a
/// decimal point or comma between digits ("1.19" is one word); past the end of the text, the
/// last word.
class TextEditor {
public:
    /// Tells the editor how wide its area is, so that it keeps the caret in view.
    void SetViewWidth(int width);

    /// Where the caret is, where the selection starts and how long it is (bytes of the UTF-8 text),
    /// and the selected part of the owner's text.
    ///@{
    size_t GetCaret() const { return m_caret; }
    size_t GetSelectionStart() const { return m_caret < m_anchor ? m_caret : m_anchor; }
    size_t GetSelectionLength() const { return m_caret < m_anchor ? m_anchor - m_caret : m_caret - m_anchor; }
    std::string GetSelectedText(const std::string& text) const;
    ///@}
    /// Selects `length` bytes from `start`, both moved onto code point boundaries within the
    /// text; the caret ends at the end.
    void Select(const std::string& text, size_t start, size_t length);
    /// Selects the whole text, the caret at its end.
    void SelectAll(const std::string& text) { Select(text, 0, text.size()); }
    /// The caret at `offset` and nothing selected.
    void PlaceCaret(const std::string& text, size_t offset) { Select(text, offset, 0); }

    /// Acts on an editing key; true when the key is one of them (the text may have changed).
    bool KeyDown(std::string& text, const KeyEventArgs& e, bool readOnly);
    /// Types a character over the selection; false for a character that is not typed.
    bool KeyPress(std::string& text, char32_t character, bool readOnly);
    /// Replaces the selection with text (a paste, say), cut at its first line break.
    void Insert(std::string& text, const std::string& inserted);

    /// The caret to the character boundary nearest x; with extend, the selection grows to it.
    void MouseDown(const std::string& text, int x, bool extend);
    /// A drag with the button held: the selection follows.
    void MouseDrag(const std::string& text, int x);
    /// Selects the word at x (a double click).
    void SelectWordAt(const std::string& text, int x);

    /// The text in `area`, clipped to it and scrolled to keep the caret in view; with the focus,
    /// the selection highlighted and the caret drawn.
    void Paint(cairo_t* cr, const std::string& text, System::Drawing::Rectangle area, System::Drawing::Color color,
               bool focused) const;
    /// Where the caret is drawn, in the area's coordinates.
    int GetCaretX(const std::string& text) const;

private:
    /// The caret stops of `text`, measured when the text is not the one measured last.
    const TextRenderer::CaretStops& Stops(const std::string& text) const;
    double CaretOffset(const std::string& text, size_t offset) const;
    size_t OffsetAt(const std::string& text, int x) const;
    /// Undo history: what the text was before each edit, with its caret and selection.
    struct Snapshot {
        std::string text;
        size_t caret;
        size_t anchor;
    };
    enum class Run { None, Typing, Deleting };
    /// Before an edit of the given run: remembers the text unless the edit continues the run.
    void Remember(const std::string& text, Run run);
    /// After a call that may have edited: keeps what the text now is, to tell an owner's change.
    void Settle(const std::string& text);
    bool StepHistory(std::string& text, bool redo);
    bool EditKeyDown(std::string& text, const KeyEventArgs& e, bool readOnly);
    void Clamp(const std::string& text);
    static size_t Clamped(const std::string& text, size_t offset);
    void ScrollToCaret(const std::string& text) const;
    /// The scroll, brought up to date first when the caret was set from outside.
    int Scroll(const std::string& text) const;
    void DeleteSelection(std::string& text);

    size_t m_caret = 0;
    size_t m_anchor = 0;
    mutable int m_scroll = 0;
    mutable bool m_scrollPending = false;
    int m_viewWidth = 0;
    mutable std::shared_ptr<const TextRenderer::CaretStops> m_stops;
    std::vector<Snapshot> m_undo;
    std::vector<Snapshot> m_redo;
    Run m_run = Run::None;
    std::string m_settled;
};

}  // namespace System::Windows::Forms
