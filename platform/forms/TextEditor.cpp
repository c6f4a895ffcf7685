#include "platform/forms/TextEditor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "platform/forms/Clipboard.h"
#include "platform/forms/Painting.h"
#include "platform/forms/TextRenderer.h"
#include "platform/system/Utf8.h"

namespace System::Windows::Forms {

using System::Drawing::Color;
using System::Drawing::Rectangle;

namespace {

// Space kept between the caret and the area's edge while scrolling.
constexpr int kScrollMargin = 2;

// Bytes from 0x80 up count as word bytes, so a multi-byte character is never split and needs no
// decoding. Non-ASCII punctuation and spaces therefore belong to words too.
bool IsWordByte(unsigned char c) { return c >= 0x80 || std::isalnum(c) || c == '_'; }

bool IsDigit(const std::string& text, size_t i) {
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
}

// For a double click: a decimal point or comma between digits belongs to the number.
bool IsInWord(const std::string& text, size_t i) {
    if (i >= text.size()) return false;
    if (IsWordByte(static_cast<unsigned char>(text[i]))) return true;
    return (text[i] == '.' || text[i] == ',') && i > 0 && IsDigit(text, i - 1) && IsDigit(text, i + 1);
}

constexpr size_t kMaxUndo = 100;

// Skips separators first, then the word before them: in "ab  cd", offset 4 goes back to 2 and then
// to 0.
size_t WordStart(const std::string& text, size_t offset) {
    while (offset > 0 && !IsWordByte(static_cast<unsigned char>(text[offset - 1]))) offset = System::Text::Utf8::Previous(text, offset);
    while (offset > 0 && IsWordByte(static_cast<unsigned char>(text[offset - 1]))) offset = System::Text::Utf8::Previous(text, offset);
    return offset;
}

// The mirror of WordStart, but it stops at the start of a word, not its end: in "ab  cd", offset 0
// goes to 2 and then to 4.
size_t NextWordStart(const std::string& text, size_t offset) {
    while (offset < text.size() && IsWordByte(static_cast<unsigned char>(text[offset]))) offset = System::Text::Utf8::Next(text, offset);
    while (offset < text.size() && !IsWordByte(static_cast<unsigned char>(text[offset]))) offset = System::Text::Utf8::Next(text, offset);
    return offset;
}

// Without a line break the search gives npos, and substr then takes the whole text.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

}  // namespace

const TextRenderer::CaretStops& TextEditor::Stops(const std::string& text) const {
    if (!m_stops || m_stops->text != text) {
        m_stops.reset();  // so that their memory can be used again
        m_stops = TextRenderer::GetCaretStops(text);
    }
    return *m_stops;
}

double TextEditor::CaretOffset(const std::string& text, size_t offset) const {
    const TextRenderer::CaretStops& stops = Stops(text);
    const auto it = std::lower_bound(stops.at.begin(), stops.at.end(), offset);
    return it == stops.at.end() ? stops.x.back() : stops.x[static_cast<size_t>(it - stops.at.begin())];
}

void TextEditor::SetViewWidth(int width) { m_viewWidth = std::max(0, width); }

std::string TextEditor::GetSelectedText(const std::string& text) const {
    // A const method can't clamp the stored positions, and substr throws when the start is beyond
    // the text.
    const size_t start = std::min(GetSelectionStart(), text.size());
    return text.substr(start, std::min(GetSelectionLength(), text.size() - start));
}

void TextEditor::Select(const std::string& text, size_t start, size_t length) {
    start = System::Text::Utf8::Floor(text, std::min(start, text.size()));
    const size_t end = System::Text::Utf8::Floor(text, std::min(text.size() - start, length) + start);
    m_anchor = start;
    m_caret = end;
    // Set from outside, perhaps on a control nobody sees: scrolled when next painted.
    m_scrollPending = true;
}

void TextEditor::Clamp(const std::string& text) {
    m_caret = System::Text::Utf8::Floor(text, std::min(m_caret, text.size()));
    m_anchor = System::Text::Utf8::Floor(text, std::min(m_anchor, text.size()));
}

// Needs positions already clamped, as erase throws on a start beyond the text. With nothing
// selected it erases nothing.
void TextEditor::DeleteSelection(std::string& text) {
    const size_t start = GetSelectionStart();
    text.erase(start, GetSelectionLength());
    m_caret = m_anchor = start;
}

// With "abcd" and "bc" selected, inserting "X", a line break and "Y" gives "aXd" with the caret at
// 2.
void TextEditor::Insert(std::string& text, const std::string& inserted) {
    Clamp(text);
    DeleteSelection(text);
    const std::string line = FirstLine(inserted);
    text.insert(m_caret, line);
    m_caret += line.size();
    m_anchor = m_caret;
    ScrollToCaret(text);
}

void TextEditor::Settle(const std::string& text) { m_settled = text; }

void TextEditor::Remember(const std::string& text, Run run) {
    if (run != Run::None && run == m_run) return;
    m_run = run;
    m_undo.push_back({text, m_caret, m_anchor});
    if (m_undo.size() > kMaxUndo) m_undo.erase(m_undo.begin());
    m_redo.clear();
}

bool TextEditor::StepHistory(std::string& text, bool redo) {
    auto& from = redo ? m_redo : m_undo;
    auto& to = redo ? m_undo : m_redo;
    m_run = Run::None;
    if (from.empty()) return false;
    to.push_back({text, m_caret, m_anchor});
    Snapshot back = std::move(from.back());
    from.pop_back();
    text = std::move(back.text);
    m_caret = back.caret;
    m_anchor = back.anchor;
    Clamp(text);
    return true;
}

bool TextEditor::KeyDown(std::string& text, const KeyEventArgs& e, bool readOnly) {
    if (text != m_settled) {
        // The owner set the text: what came before is no longer this text's history.
        m_undo.clear();
        m_redo.clear();
        m_run = Run::None;
    }
    const bool handled = EditKeyDown(text, e, readOnly);
    Settle(text);
    return handled;
}

bool TextEditor::EditKeyDown(std::string& text, const KeyEventArgs& e, bool readOnly) {
    Clamp(text);
    const bool shift = e.GetShift();
    const bool control = e.GetControl();
    if (e.GetAlt()) return false;
    const bool selected = m_caret != m_anchor;
    auto moveTo = [&](size_t offset) {
        m_caret = offset;
        if (!shift) m_anchor = m_caret;
        m_run = Run::None;
    };
    switch (e.GetKeyCode()) {
        case Keys::Left:
            if (!shift && !control && selected)
                moveTo(GetSelectionStart());
            else
                moveTo(control ? WordStart(text, m_caret) : System::Text::Utf8::Previous(text, m_caret));
            break;
        case Keys::Right:
            if (!shift && !control && selected)
                moveTo(GetSelectionStart() + GetSelectionLength());
            else
                moveTo(control ? NextWordStart(text, m_caret) : System::Text::Utf8::Next(text, m_caret));
            break;
        case Keys::Home: moveTo(0); break;
        case Keys::End: moveTo(text.size()); break;
        case Keys::Back:
            if (readOnly) break;
            if (selected || m_caret > 0) Remember(text, selected ? Run::None : Run::Deleting);
            if (!selected) m_anchor = System::Text::Utf8::Previous(text, m_caret);
            DeleteSelection(text);
            break;
        case Keys::Delete:
            if (shift && !control) {  // cut
                if (!selected) break;
                Clipboard::SetText(GetSelectedText(text));
                if (!readOnly) Remember(text, Run::None), DeleteSelection(text);
                break;
            }
            if (readOnly) break;
            if (selected || m_caret < text.size()) Remember(text, selected ? Run::None : Run::Deleting);
            if (!selected) m_anchor = System::Text::Utf8::Next(text, m_caret);
            DeleteSelection(text);
            break;
        case Keys::Insert:
            if (control && !shift && selected) Clipboard::SetText(GetSelectedText(text));
            else if (shift && !control && !readOnly && Clipboard::ContainsText())
                Remember(text, Run::None), Insert(text, Clipboard::GetText());
            else return false;
            break;
        case Keys::A:
            if (!control) return false;
            m_anchor = 0;
            m_caret = text.size();
            break;
        case Keys::C:
            if (!control) return false;
            if (selected) Clipboard::SetText(GetSelectedText(text));
            break;
        case Keys::X:
            if (!control) return false;
            if (selected) {
                Clipboard::SetText(GetSelectedText(text));
                if (!readOnly) Remember(text, Run::None), DeleteSelection(text);
            }
            break;
        case Keys::V:
            if (!control) return false;
            if (!readOnly && Clipboard::ContainsText()) Remember(text, Run::None), Insert(text, Clipboard::GetText());
            break;
        case Keys::Z:
            if (!control) return false;
            if (!readOnly) StepHistory(text, shift);
            break;
        case Keys::Y:
            if (!control || shift) return false;
            if (!readOnly) StepHistory(text, true);
            break;
        default:
            return false;
    }
    ScrollToCaret(text);
    return true;
}

bool TextEditor::KeyPress(std::string& text, char32_t character, bool readOnly) {
    if (character < 0x20 || character == 0x7F || character > 0x10FFFF ||
        (character >= 0xD800 && character <= 0xDFFF))
        return false;
    if (readOnly) return true;
    if (text != m_settled) {
        m_undo.clear();
        m_redo.clear();
        m_run = Run::None;
    }
    // A typed run ends at a space, so that undo takes back a word at a time.
    Remember(text, character == U' ' ? Run::None : Run::Typing);
    Insert(text, System::Text::Utf8::Encode(character));
    if (character == U' ') m_run = Run::None;
    Settle(text);
    return true;
}

size_t TextEditor::OffsetAt(const std::string& text, int x) const {
    const TextRenderer::CaretStops& stops = Stops(text);
    const double wanted = x + Scroll(text);
    // The stops grow from left to right: the nearest is beside the first at or past x.
    const auto it = std::lower_bound(stops.x.begin(), stops.x.end(), wanted);
    size_t best = static_cast<size_t>(it - stops.x.begin());
    if (best == stops.x.size() || (best > 0 && std::abs(stops.x[best - 1] - wanted) <= std::abs(stops.x[best] - wanted)))
        --best;
    while (best > 0 && stops.x[best - 1] == stops.x[best]) --best;
    return stops.at[best];
}

void TextEditor::MouseDown(const std::string& text, int x, bool extend) {
    Clamp(text);
    m_run = Run::None;
    m_caret = OffsetAt(text, x);
    if (!extend) m_anchor = m_caret;
    ScrollToCaret(text);
}

// Scrolling after each move lets a drag beyond the edge bring hidden text into view.
void TextEditor::MouseDrag(const std::string& text, int x) { MouseDown(text, x, true); }

void TextEditor::SelectWordAt(const std::string& text, int x) {
    m_run = Run::None;
    size_t at = OffsetAt(text, x);
    // Past the end, the last word: back over what ends the text that is no word.
    if (at >= text.size() && !text.empty()) {
        at = System::Text::Utf8::Previous(text, text.size());
        while (at > 0 && !IsInWord(text, at)) at = System::Text::Utf8::Previous(text, at);
    }
    size_t start = at;
    size_t end = at;
    if (IsInWord(text, end)) {
        while (start > 0 && IsInWord(text, start - 1)) start = System::Text::Utf8::Previous(text, start);
        while (end < text.size() && IsInWord(text, end)) end = System::Text::Utf8::Next(text, end);
    } else {
        end = System::Text::Utf8::Next(text, end);
    }
    m_anchor = start;
    m_caret = end;
    ScrollToCaret(text);
}

void TextEditor::ScrollToCaret(const std::string& text) const {
    m_scrollPending = false;
    // At the start nothing needs measuring: a text set from outside shows from there.
    if (Clamped(text, m_caret) == 0) {
        m_scroll = 0;
        return;
    }
    const int caret = static_cast<int>(std::lround(CaretOffset(text, m_caret)));
    const int width = static_cast<int>(std::lround(CaretOffset(text, text.size())));
    const int room = std::max(0, m_viewWidth - kScrollMargin);
    if (caret - m_scroll > room) m_scroll = caret - room;
    if (caret - m_scroll < 0) m_scroll = caret;
    // No blank beyond the end while the start is hidden.
    m_scroll = std::max(0, std::min(m_scroll, width - room));
    if (width <= room) m_scroll = 0;
}

int TextEditor::Scroll(const std::string& text) const {
    if (m_scrollPending) ScrollToCaret(text);
    return m_scroll;
}

size_t TextEditor::Clamped(const std::string& text, size_t offset) {
    return System::Text::Utf8::Floor(text, std::min(offset, text.size()));
}

int TextEditor::GetCaretX(const std::string& text) const {
    const int scroll = Scroll(text);
    return static_cast<int>(std::lround(CaretOffset(text, Clamped(text, m_caret)))) - scroll;
}

void TextEditor::Paint(cairo_t* cr, const std::string& text, Rectangle area, Color color, bool focused) const {
    if (area.Width <= 0 || area.Height <= 0) return;
    cairo_save(cr);
    cairo_rectangle(cr, area.X, area.Y, area.Width, area.Height);
    cairo_clip(cr);
    const int scroll = Scroll(text);
    const Rectangle line{area.X - scroll, area.Y, area.Width + scroll, area.Height};
    TextRenderer::DrawText(cr, text, line, color);
    const size_t start = std::min(GetSelectionStart(), text.size());
    const size_t end = std::min(start + GetSelectionLength(), text.size());
    if (focused && end > start) {
        const int left = area.X - scroll + static_cast<int>(std::lround(CaretOffset(text, start)));
        const int right = area.X - scroll + static_cast<int>(std::lround(CaretOffset(text, end)));
        const Rectangle band{left, area.Y + 2, right - left, area.Height - 4};
        Painting::FillRect(cr, band, Painting::Theme::Highlight());
        // The selected part again over the band, in the highlight's text colour.
        cairo_save(cr);
        cairo_rectangle(cr, band.X, band.Y, band.Width, band.Height);
        cairo_clip(cr);
        TextRenderer::DrawText(cr, text, line, Painting::Theme::HighlightText());
        cairo_restore(cr);
    }
    if (focused) {
        const int x = std::min(area.X + GetCaretX(text), area.Right() - 1);
        Painting::FillRect(cr, {x, area.Y + 3, 1, area.Height - 6}, color);
    }
    cairo_restore(cr);
}

}  // namespace System::Windows::Forms
