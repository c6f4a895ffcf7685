/*
 * Keeps a tool strip item's state, draws it, and maintains the list that ties items to their
 * strip. Setters that alter what shows go through Changed, which makes the owner place its items
 * again and repaint; without an owner it does nothing, so an item can be set up before it is
 * added. The collection sets the item's plain owner pointer on adding and clears it on removal and
 * in its own destructor.
 */
#include "platform/forms/ToolStripItem.h"

#include <algorithm>

#include "platform/forms/Painting.h"
#include "platform/forms/TextRenderer.h"
#include "platform/forms/ToolStrip.h"

namespace System::Windows::Forms {

using System::Drawing::Color;
using System::Drawing::Rectangle;

namespace {
// Space kept free between a button's edge and its picture or text.
constexpr int kContentInset = 3;
}  // namespace

ToolStripItem::ToolStripItem() = default;

void ToolStripItem::Changed() {
    if (m_owner) m_owner->OnItemsChanged();
}

void ToolStripItem::SetText(std::string text) {
    m_text = std::move(text);
    Changed();
}

void ToolStripItem::SetImage(std::shared_ptr<System::Drawing::Bitmap> image) {
    m_image = std::move(image);
    Changed();
}

void ToolStripItem::SetImageTransparentColor(Color color) {
    m_transparentColor = color;
    Changed();
}

void ToolStripItem::SetDisplayStyle(ToolStripItemDisplayStyle style) {
    m_displayStyle = style;
    Changed();
}

void ToolStripItem::SetSize(System::Drawing::Size size) {
    // Negative sides become 0, so an item can never pull the ones after it to the left.
    m_size = {std::max(0, size.Width), std::max(0, size.Height)};
    Changed();
}

void ToolStripItem::SetEnabled(bool enabled) {
    // Nothing to place or paint again when nothing changes (a panel enables its apply button
    // at every edit).
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    Changed();
}

void ToolStripItem::SetVisible(bool visible) {
    if (visible == m_visible) return;
    m_visible = visible;
    Changed();
}

void ToolStripItem::SetToolTipText(std::string text) {
    m_toolTipText = std::move(text);
    // The flag, not the text, marks a tool tip as set, so an empty one also overrides the item's
    // text.
    m_toolTipSet = true;
}

void ToolStripItem::PerformClick() {
    if (m_enabled) OnClick(System::EventArgs::Empty());
}

void ToolStripItem::Paint(cairo_t* cr) {
    const Rectangle r = m_bounds;
    if (r.Width <= 0 || r.Height <= 0) return;
    const bool showImage = m_image && m_image->GetWidth() > 0 && m_image->GetHeight() > 0 &&
                           (m_displayStyle == ToolStripItemDisplayStyle::Image ||
                            m_displayStyle == ToolStripItemDisplayStyle::ImageAndText);
    const bool showText = !m_text.empty() && (m_displayStyle == ToolStripItemDisplayStyle::Text ||
                                              m_displayStyle == ToolStripItemDisplayStyle::ImageAndText);
    // The clip keeps long text inside the item's bounds; the save here and the restore at the end
    // undo it for the next item.
    cairo_save(cr);
    cairo_rectangle(cr, r.X, r.Y, r.Width, r.Height);
    cairo_clip(cr);
    // An item still pressed after the pointer slid off keeps the hot look; the pressed look needs
    // both states.
    if (GetSelected() || GetPressed()) {
        // Pressed (held down with the pointer over it) or hot.
        const bool down = GetPressed() && GetSelected();
        Painting::FillRect(cr, r, down ? Painting::Theme::PressedFill() : Painting::Theme::HotFill());
        Painting::FrameRect(cr, r, down ? Painting::Theme::PressedBorder() : Painting::Theme::HotBorder());
    }
    int textLeft = r.X + kContentInset;
    if (showImage) {
        // A picture too big for the button shrinks to fit inside the inset, keeping its shape.
        const System::Drawing::Size room{r.Width - 2 * kContentInset, r.Height - 2 * kContentInset};
        const auto size = Painting::FitWithin(m_image->GetSize(), room);
        auto picture = Painting::PrepareImage(*m_image, m_transparentColor, size, !m_enabled);
        const int x = showText ? r.X + kContentInset : r.X + (r.Width - size.Width) / 2;
        const int y = r.Y + (r.Height - size.Height) / 2;
        cairo_set_source_surface(cr, picture->Surface(), x, y);
        cairo_paint(cr);
        // Text starts one inset after the picture: with r.X = 2 and a picture 16 wide beside text,
        // x is 5 and textLeft is 5 + 16 + 3 = 24.
        textLeft = x + size.Width + kContentInset;
    }
    if (showText) {
        TextRenderer::DrawText(cr, m_text, {textLeft, r.Y, r.Right() - kContentInset - textLeft, r.Height},
                               m_enabled ? Color::ControlText() : Color::GrayText(),
                               showImage ? TextAlign::Left : TextAlign::Center);
    }
    cairo_restore(cr);
}

// Items can outlive the strip through other shared pointers, so they must not keep a pointer to
// it.
ToolStripItemCollection::~ToolStripItemCollection() {
    for (const auto& item : m_items) item->m_owner = nullptr;
}

int ToolStripItemCollection::Add(std::shared_ptr<ToolStripItem> item) {
    if (!item) throw System::ArgumentNullException("value");
    // Leaving the old strip first keeps an item in one list at most; adding it again to the same
    // strip moves it to the end.
    if (item->m_owner) item->m_owner->GetItems().Remove(item.get());
    m_items.push_back(item);
    item->m_owner = &m_owner;
    m_owner.OnItemsChanged();
    return static_cast<int>(m_items.size() - 1);
}

void ToolStripItemCollection::Remove(ToolStripItem* item) {
    int index = IndexOf(item);
    if (index < 0) return;
    // This reference keeps the item alive past the erase, which may drop the last other one.
    std::shared_ptr<ToolStripItem> keep = m_items[static_cast<size_t>(index)];
    m_items.erase(m_items.begin() + index);
    keep->m_owner = nullptr;
    // Placement and mouse marks belong to the strip, so the item does not carry them to its next
    // one.
    keep->m_bounds = {};
    keep->m_hot = keep->m_pressed = false;
    m_owner.OnItemsChanged();
}

void ToolStripItemCollection::Clear() {
    while (!m_items.empty()) Remove(m_items.back().get());
}

const std::shared_ptr<ToolStripItem>& ToolStripItemCollection::operator[](size_t index) const {
    if (index >= m_items.size()) throw System::ArgumentOutOfRangeException("index", "Index was out of range.");
    return m_items[index];
}

int ToolStripItemCollection::IndexOf(const ToolStripItem* item) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == item) return static_cast<int>(i);
    return -1;
}

}  // namespace System::Windows::Forms
