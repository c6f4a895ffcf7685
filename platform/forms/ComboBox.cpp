#include "platform/forms/ComboBox.h"

#include <algorithm>
#include <cctype>

#include "platform/forms/Form.h"
#include "platform/forms/Painting.h"
#include "platform/forms/TextRenderer.h"
#include "platform/system/Exception.h"
#include "platform/system/FlagScope.h"

namespace System::Windows::Forms {

using System::Drawing::Color;
using System::Drawing::Rectangle;


// Appends and returns the new item's index. A text item has no object, so GetItem returns null for
// it.
int ComboBox::ObjectCollection::Add(std::string text) {
    m_items.push_back(Item{std::move(text), nullptr, true});
    m_owner.ItemsChanged();
    return static_cast<int>(m_items.size() - 1);
}

int ComboBox::ObjectCollection::Add(std::shared_ptr<System::Object> item) {
    if (!item) throw System::ArgumentNullException("item");
    m_items.push_back(Item{"", std::move(item), false});
    m_owner.ItemsChanged();
    return static_cast<int>(m_items.size() - 1);
}

void ComboBox::ObjectCollection::CheckIndex(size_t index) const {
    if (index >= m_items.size())
        throw System::ArgumentOutOfRangeException(
            "index", "InvalidArgument=Value of '" + std::to_string(index) + "' is not valid for 'index'.");
}

// Object items are asked for their text at each call, so it follows changes in the object.
std::string ComboBox::ObjectCollection::GetItemText(size_t index) const {
    CheckIndex(index);
    const Item& item = m_items[index];
    if (item.isText) return item.text;
    return item.object ? item.object->ToString() : "";
}

bool ComboBox::ObjectCollection::IsTextItem(size_t index) const {
    CheckIndex(index);
    return m_items[index].isText;
}

std::shared_ptr<System::Object> ComboBox::ObjectCollection::GetItem(size_t index) const {
    CheckIndex(index);
    return m_items[index].object;
}

// Exact, case-sensitive search that returns the first of equal texts. Object items are skipped
// even when their ToString() would match, so SetText cannot select them.
int ComboBox::ObjectCollection::IndexOfText(const std::string& text) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].isText && m_items[i].text == text) return static_cast<int>(i);
    return -1;
}

bool ComboBox::ObjectCollection::ContainsText(const std::string& text) const { return IndexOfText(text) >= 0; }

void ComboBox::ObjectCollection::Clear() {
    m_items.clear();
    // The items are already gone when SelectedIndexChanged is raised. The box's text is kept,
    // since updateText is false.
    m_owner.ChangeSelection(-1, false);
    m_owner.ItemsChanged();
}

void ComboBox::ObjectCollection::RemoveAt(size_t index) {
    CheckIndex(index);
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    // The selection follows its item: with index 3 selected, removing item 1 makes it 2 and raises
    // SelectedIndexChanged although the item is the same. Removing the selected item leaves -1,
    // with the text unchanged.
    const int selected = m_owner.m_selectedIndex;
    if (selected == static_cast<int>(index))
        m_owner.ChangeSelection(-1, false);
    else if (selected > static_cast<int>(index))
        m_owner.ChangeSelection(selected - 1, false);
    m_owner.ItemsChanged();
}

ComboBox::ComboBox() {
    SetSize({121, 21});
    SetBackColor(Color::Window());
    m_editor.SetViewWidth(GetTextRectangle().Width);
}

void ComboBox::SetDropDownStyle(ComboBoxStyle style) {
    if (style == m_style) return;
    m_style = style;
    Invalidate();
}

void ComboBox::SetSelectedIndex(int index) {
    // -1 is valid and means no selection; it also empties the text.
    if (index < -1 || index >= static_cast<int>(m_items.Count()))
        throw System::ArgumentOutOfRangeException(
            "SelectedIndex", "InvalidArgument=Value of '" + std::to_string(index) +
                                 "' is not valid for 'SelectedIndex'.");
    ChangeSelection(index, true);
}

void ComboBox::SetText(std::string text) {
    int match = m_items.IndexOfText(text);
    if (match >= 0) {
        ChangeSelection(match, true);
        return;
    }
    // A list only shows its items: a text that is none of them is ignored, nothing invented.
    if (!Editable() && !text.empty()) return;
    ChangeSelection(-1, false);
    SetTextOnly(std::move(text));
}

// Does not check the range: callers pass -1 or a valid index. The text is set even when the index
// stays the same, but the event is raised only on a change.
void ComboBox::ChangeSelection(int index, bool updateText) {
    const bool changed = index != m_selectedIndex;
    m_selectedIndex = index;
    // Index and text are both in place before the event, so handlers see them agree.
    if (updateText) SetTextOnly(index >= 0 ? m_items.GetItemText(static_cast<size_t>(index)) : "");
    if (changed) {
        Invalidate();
        OnSelectedIndexChanged(System::EventArgs::Empty());
    }
}

void ComboBox::SetTextOnly(std::string text) {
    Control::SetText(std::move(text));
    // Text set from outside (or by choosing an item) is shown from its start.
    if (m_applyingEdit) return;
    // Also for the same text: the selection goes, and must not stay on screen.
    m_editor.PlaceCaret(GetText(), 0);
    Invalidate();
}

// An open list would show rows copied before the change, with indexes that may no longer fit, so
// it is closed.
void ComboBox::ItemsChanged() {
    Invalidate();
    SetDroppedDown(false);
}

// --- the list ---------------------------------------------------------------------------------

bool ComboBox::GetDroppedDown() const {
    // The list object is kept after closing, so its existence alone does not mean it is open.
    return m_list && m_list->IsDroppedDownFrom(*this);
}

std::shared_ptr<PopupListBox> ComboBox::GetDropDownList() const { return GetDroppedDown() ? m_list : nullptr; }

void ComboBox::SetDroppedDown(bool droppedDown) {
    // Past this test a request to close means this box's own list is open, so ClosePopup cannot
    // hit another control's popup.
    if (droppedDown == GetDroppedDown()) return;
    if (droppedDown) {
        OpenList();
    } else if (Form* window = FindForm()) {
        window->ClosePopup();
    }
}

void ComboBox::OpenList() {
    if (!FindForm() || !IsVisibleInTree() || !IsEnabledInTree()) return;
    if (!m_list) {
        m_list = std::make_shared<PopupListBox>();
        m_list->AddItemChosen(EventHandler(this, &ComboBox::OnListItemChosen));
    }
    std::vector<PopupListBox::Row> rows;
    for (size_t i = 0; i < m_items.Count(); ++i) rows.push_back({m_items.GetItemText(i)});
    m_list->SetRows(std::move(rows));
    m_list->SetSize(m_list->GetPreferredSizeFor(GetWidth(), kMaxDropDownItems));
    m_list->SetHighlightedIndex(m_selectedIndex);
    PopupListBox::DropDownFrom(m_list, *this);
}

void ComboBox::ChooseHighlighted() {
    // The highlight is read before closing, and the list is closed before selecting, so
    // SelectedIndexChanged handlers run with no list open.
    const int chosen = m_list ? m_list->GetHighlightedIndex() : -1;
    SetDroppedDown(false);
    if (chosen >= 0 && chosen < static_cast<int>(m_items.Count())) SetSelectedIndex(chosen);
    // As after typing it, the chosen text is selected, ready to be typed over.
    if (Editable()) m_editor.SelectAll(GetText());
}

void ComboBox::OnListItemChosen(System::Object*, const System::EventArgs&) { ChooseHighlighted(); }

void ComboBox::SelectByStep(int step) {
    const int count = static_cast<int>(m_items.Count());
    // With no items the upper bound below would be -1, under the lower bound, which std::clamp
    // does not permit.
    if (count == 0) return;
    // With nothing selected the start lies just outside the list: among five items a step of 1
    // selects 0 and a step of -1 selects 4. At either end the clamp keeps the index, so no event
    // is raised.
    const int from = m_selectedIndex < 0 ? (step > 0 ? -1 : count) : m_selectedIndex;
    SetSelectedIndex(std::clamp(from + step, 0, count - 1));
}

// --- mouse and keys ---------------------------------------------------------------------------

Rectangle ComboBox::GetButtonRectangle() const {
    return {GetWidth() - kButtonWidth - 1, 1, kButtonWidth, std::max(0, GetHeight() - 2)};
}

Rectangle ComboBox::GetTextRectangle() const {
    // Ends one pixel before the button: if the button starts at 82, the text spans 4 to 81. The
    // editor's view width is taken from here too, so scrolling and hit testing match.
    return {4, 1, std::max(0, GetButtonRectangle().X - 5), std::max(0, GetHeight() - 2)};
}

// Adding the border width turns the event's position into control coordinates; the result counts
// from the left edge of the text.
int ComboBox::TextX(const MouseEventArgs& e) const { return e.GetX() + GetBorderWidth() - GetTextRectangle().X; }

void ComboBox::OnMouseDown(const MouseEventArgs& e) {
    Control::OnMouseDown(e);
    const System::Drawing::Point at{e.GetX() + GetBorderWidth(), e.GetY() + GetBorderWidth()};
    if (e.GetButton() == MouseButtons::Left && e.GetClicks() == 3 && Editable() && !GetButtonRectangle().Contains(at)) {
        m_editor.SelectAll(GetText());
        Invalidate();
        return;
    }
    if (e.GetButton() != MouseButtons::Left || e.GetClicks() != 1) return;
    if (Editable() && !GetButtonRectangle().Contains(at)) {
        m_editor.MouseDown(GetText(), TextX(e), HasKeys(GetModifierKeys(), Keys::Shift));
        Invalidate();
        return;
    }
    // The press that closes an open list never reaches here: the window takes it.
    SetCapture(false);
    OpenList();
}

void ComboBox::OnMouseMove(const MouseEventArgs& e) {
    Control::OnMouseMove(e);
    const System::Drawing::Point at{e.GetX() + GetBorderWidth(), e.GetY() + GetBorderWidth()};
    // Without an editor the whole box acts as the button, so it lights up anywhere.
    const bool hot = !Editable() || GetButtonRectangle().Contains(at);
    if (hot != m_buttonHot) {
        m_buttonHot = hot;
        Invalidate();
    }
    if (Editable() && HasFlag(e.GetButton(), MouseButtons::Left) && GetCapture()) {
        m_editor.MouseDrag(GetText(), TextX(e));
        Invalidate();
    }
}

void ComboBox::OnMouseLeave(const System::EventArgs& e) {
    if (m_buttonHot) {
        m_buttonHot = false;
        Invalidate();
    }
    Control::OnMouseLeave(e);
}

void ComboBox::OnMouseDoubleClick(const MouseEventArgs& e) {
    Control::OnMouseDoubleClick(e);
    if (!Editable() || e.GetButton() != MouseButtons::Left) return;
    m_editor.SelectWordAt(GetText(), TextX(e));
    Invalidate();
}

void ComboBox::CarryOut(const DropDownKeys::Request& request) {
    using Kind = DropDownKeys::Request::Kind;
    switch (request.kind) {
        case Kind::None: return;
        case Kind::Open: return OpenList();
        case Kind::Highlight: return m_list->MoveHighlight(request.step);
        case Kind::Choose: return ChooseHighlighted();
        case Kind::Close: return SetDroppedDown(false);
        case Kind::Step: return SelectByStep(request.step);
    }
}

void ComboBox::OnMouseWheel(const MouseEventArgs& e) {
    Control::OnMouseWheel(e);
    CarryOut(DropDownKeys::ForWheel(e.GetDelta(), GetDroppedDown(), GetFocused()));
}

void ComboBox::OnKeyDown(KeyEventArgs& e) {
    Control::OnKeyDown(e);
    if (e.GetHandled()) return;
    const DropDownKeys::Request request = DropDownKeys::ForKey(e.GetKeyCode(), e.GetAlt(), GetDroppedDown(), m_list.get());
    if (request.kind != DropDownKeys::Request::Kind::None) {
        CarryOut(request);
    } else {
        std::string text = GetText();
        if (!Editable() || !m_editor.KeyDown(text, e, false)) return;
        ApplyEdit(text);
    }
    e.SetHandled(true);
}

void ComboBox::OnKeyPress(KeyPressEventArgs& e) {
    Control::OnKeyPress(e);
    if (e.GetHandled()) return;
    const char32_t c = e.GetKeyChar();
    if (Editable()) {
        std::string text = GetText();
        if (!m_editor.KeyPress(text, c, false)) return;
        e.SetHandled(true);
        ApplyEdit(text);
        return;
    }
    // A list only: the next item starting with the character (ASCII letters in any case).
    if (c < 0x20 || c >= 0x80 || m_items.Empty()) return;
    // Bytes from 0x80 up pass unchanged, so an item starting with a non-ASCII character cannot
    // match the typed ASCII one.
    const auto lower = [](char32_t ch) { return ch < 0x80 ? static_cast<char32_t>(std::tolower(static_cast<int>(ch))) : ch; };
    const int count = static_cast<int>(m_items.Count());
    // An open list is searched from its highlight and only the highlight moves; the selection
    // waits until the item is chosen.
    const int from = GetDroppedDown() ? m_list->GetHighlightedIndex() : m_selectedIndex;
    for (int step = 1; step <= count; ++step) {
        // Starts after the current item and wraps round: with four items and from 2 the order is
        // 3, 0, 1, 2. Repeating a letter thus cycles through its matches, and the current item
        // comes last.
        const int i = ((from < 0 ? -1 : from) + step) % count;
        const std::string text = m_items.GetItemText(static_cast<size_t>(i));
        if (text.empty() || lower(static_cast<unsigned char>(text[0])) != lower(c)) continue;
        if (GetDroppedDown())
            m_list->SetHighlightedIndex(i);
        else
            SetSelectedIndex(i);
        e.SetHandled(true);
        return;
    }
}

void ComboBox::ApplyEdit(const std::string& text) {
    Invalidate();
    if (text == GetText()) return;
    System::FlagScope applying(m_applyingEdit);
    SetText(text);
}

void ComboBox::OnResize(const System::EventArgs& e) {
    // The editor learns the new width before the Resize handlers run.
    m_editor.SetViewWidth(GetTextRectangle().Width);
    Control::OnResize(e);
}

void ComboBox::Select(bool directed, bool forward) {
    // A directed selection selects the whole text, so typing replaces it; an undirected one leaves
    // caret and selection alone.
    if (directed) m_editor.SelectAll(GetText());
    Control::Select(directed, forward);
}

void ComboBox::PaintSelf(cairo_t* cr) {
    // The box draws its own frame; a border style set on it would only double the outline.
    const bool open = GetDroppedDown();
    const auto look = open ? Painting::ButtonLook::Pressed
                           : m_buttonHot ? Painting::ButtonLook::Hot : Painting::ButtonLook::Normal;
    const Rectangle text = Painting::DropDownField(cr, GetSize(), kButtonWidth, GetEnabled(), GetBackColor(), look);
    const Color ink = GetEnabled() ? GetForeColor() : Color::GrayText();
    const bool focused = GetFocused();
    if (Editable()) {
        m_editor.Paint(cr, GetText(), text, ink, focused);
        if (focused) Painting::FrameRect(cr, {0, 0, GetWidth(), GetHeight()}, Painting::Theme::FocusFrame());
        return;
    }
    if (focused && !open) {
        // A list only: the chosen text highlighted, as the toolkit shows the focus there.
        const Rectangle band = Painting::Inflate(text, -1);
        Painting::FillRect(cr, {band.X - 2, band.Y, band.Width + 2, band.Height}, Painting::Theme::Highlight());
        TextRenderer::DrawText(cr, GetText(), text, Painting::Theme::HighlightText());
        return;
    }
    TextRenderer::DrawText(cr, GetText(), text, ink);
}

}  // namespace System::Windows::Forms
