#include "platform/forms/ComboBox.h"

#include "platform/forms/Painting.h"
#include "platform/forms/TextRenderer.h"
#include "platform/system/Exception.h"

namespace System::Windows::Forms {

using System::Drawing::Color;
using System::Drawing::Rectangle;

namespace {
constexpr int kButtonWidth = 17;
}

int ComboBox::ObjectCollection::Add(std::string text) {
    m_items.push_back(Item{std::move(text), nullptr, true});
    m_owner.Invalidate();
    return static_cast<int>(m_items.size() - 1);
}

int ComboBox::ObjectCollection::Add(std::shared_ptr<System::Object> item) {
    if (!item) throw System::ArgumentNullException("item");
    m_items.push_back(Item{"", std::move(item), false});
    m_owner.Invalidate();
    return static_cast<int>(m_items.size() - 1);
}

void ComboBox::ObjectCollection::CheckIndex(size_t index) const {
    if (index >= m_items.size())
        throw System::ArgumentOutOfRangeException(
            "index", "InvalidArgument=Value of '" + std::to_string(index) + "' is not valid for 'index'.");
}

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

int ComboBox::ObjectCollection::IndexOfText(const std::string& text) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].isText && m_items[i].text == text) return static_cast<int>(i);
    return -1;
}

bool ComboBox::ObjectCollection::ContainsText(const std::string& text) const { return IndexOfText(text) >= 0; }

void ComboBox::ObjectCollection::Clear() {
    m_items.clear();
    m_owner.ChangeSelection(-1, false);
    m_owner.Invalidate();
}

void ComboBox::ObjectCollection::RemoveAt(size_t index) {
    CheckIndex(index);
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    const int selected = m_owner.m_selectedIndex;
    if (selected == static_cast<int>(index))
        m_owner.ChangeSelection(-1, false);
    else if (selected > static_cast<int>(index))
        m_owner.ChangeSelection(selected - 1, false);
    m_owner.Invalidate();
}

ComboBox::ComboBox() {
    SetSize({121, 21});
    SetBackColor(Color::Window());
}

void ComboBox::SetSelectedIndex(int index) {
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
    ChangeSelection(-1, false);
    SetTextOnly(std::move(text));
}

void ComboBox::ChangeSelection(int index, bool updateText) {
    const bool changed = index != m_selectedIndex;
    m_selectedIndex = index;
    if (updateText) SetTextOnly(index >= 0 ? m_items.GetItemText(static_cast<size_t>(index)) : "");
    if (changed) {
        Invalidate();
        OnSelectedIndexChanged(System::EventArgs::Empty());
    }
}

void ComboBox::SetTextOnly(std::string text) { Control::SetText(std::move(text)); }

void ComboBox::PaintSelf(cairo_t* cr) {
    // The box draws its own frame; a border style set on it would only double the outline.
    const Rectangle text = Painting::DropDownField(cr, GetSize(), kButtonWidth, GetEnabled(), GetBackColor());
    TextRenderer::DrawText(cr, GetText(), text, GetEnabled() ? GetForeColor() : Color::GrayText());
}

}  // namespace System::Windows::Forms
