#pragma once

#include <memory>
#include <string>

#include "platform/forms/Bitmap.h"
#include "platform/forms/Drawing.h"
#include "platform/forms/Enums.h"
#include "platform/system/Delegate.h"
#include "platform/system/Event.h"
#include "platform/system/EventArgs.h"

namespace System::Windows::Forms {

class ToolStrip;

/// An item of a tool strip. It is not a control: its owner strip places and paints it.
class ToolStripItem : public virtual System::Object {
public:
    ToolStripItem();
    ToolStripItem(const ToolStripItem&) = delete;
    ToolStripItem& operator=(const ToolStripItem&) = delete;

    ///@{
    /// The item's name: empty by default, never shown; code finds items by it.
    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    ///@}
    ///@{
    /// The item's caption (empty by default), shown per the display style and used as its tip
    /// unless one was set; a change resizes and repaints the item.
    virtual std::string GetText() const { return m_text; }
    virtual void SetText(std::string text);
    ///@}
    ///@{
    /// The item's picture (none by default), drawn at most 16 by 16; a change resizes and repaints
    /// it.
    const std::shared_ptr<System::Drawing::Bitmap>& GetImage() const { return m_image; }
    void SetImage(std::shared_ptr<System::Drawing::Bitmap> image);
    ///@}
    ///@{
    /// Pixels of exactly this colour are not drawn.
    System::Drawing::Color GetImageTransparentColor() const { return m_transparentColor; }
    void SetImageTransparentColor(System::Drawing::Color color);
    ///@}
    ///@{
    /// What the item shows: its image, its text, or both (ImageAndText by default).
    ToolStripItemDisplayStyle GetDisplayStyle() const { return m_displayStyle; }
    void SetDisplayStyle(ToolStripItemDisplayStyle style);
    ///@}
    ///@{
    /// Sized to its content (on by default): the item takes its preferred size and a size set
    /// on it is kept for when automatic sizing is turned off.
    bool GetAutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);
    ///@}
    /// What the shown picture and text need side by side, the picture shrunk to fit 16 by 16
    /// as the strip draws it, plus the insets; never less than the default 23 by 22.
    virtual System::Drawing::Size GetPreferredSize() const;
    ///@{
    /// The preferred size while sized to content, otherwise the size set.
    System::Drawing::Size GetSize() const { return m_autoSize ? GetPreferredSize() : m_size; }
    void SetSize(System::Drawing::Size size);
    ///@}
    /// The width and height of GetSize.
    ///@{
    int GetWidth() const { return GetSize().Width; }
    int GetHeight() const { return GetSize().Height; }
    ///@}
    ///@{
    /// Whether the item takes clicks (true by default); a disabled item shows greyed.
    bool GetEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    ///@}
    ///@{
    /// Whether the item is shown and takes room on the strip (true by default).
    bool GetVisible() const { return m_visible; }
    void SetVisible(bool visible);
    ///@}
    ///@{
    /// The text unless a tool tip was set.
    std::string GetToolTipText() const { return m_toolTipSet ? m_toolTipText : m_text; }
    void SetToolTipText(std::string text);
    ///@}

    /// The strip the item is on, or null.
    ToolStrip* GetOwner() const { return m_owner; }
    /// Where the owner placed the item, in the owner's coordinates (empty without an owner).
    System::Drawing::Rectangle GetBounds() const { return m_bounds; }

    /// The pointer is over the (enabled) item; the item is held down by the mouse.
    ///@{
    bool GetSelected() const { return m_hot && m_enabled; }
    bool GetPressed() const { return m_pressed && m_enabled; }
    ///@}

    /// Raises Click when the item is enabled.
    void PerformClick();
    ///@{
    /// Click: the item was clicked (pressed and released over it) or PerformClick was called, while
    /// enabled.
    virtual void AddClick(const System::Delegate<const System::EventArgs&>& h) { m_click.Add(h); }
    virtual void RemoveClick(const System::Delegate<const System::EventArgs&>& h) { m_click.Remove(h); }
    ///@}

    /// Draws the item into its bounds; the origin of cr is the owner's top-left corner.
    virtual void Paint(cairo_t* cr);

protected:
    /// Raises Click; overrides call the base to keep the event.
    virtual void OnClick(const System::EventArgs& e) { m_click.Raise(this, e); }
    /// Tells the owner that something that shows changed, so that it places and repaints its items.
    void Changed();
    /// What the display style lets show of what the item has.
    ///@{
    bool ShowsImage() const;
    bool ShowsText() const;
    ///@}

private:
    friend class ToolStrip;
    friend class ToolStripItemCollection;

    std::string m_name;
    std::string m_text;
    std::string m_toolTipText;
    bool m_toolTipSet = false;
    std::shared_ptr<System::Drawing::Bitmap> m_image;
    System::Drawing::Color m_transparentColor = System::Drawing::Color::Transparent();
    ToolStripItemDisplayStyle m_displayStyle = ToolStripItemDisplayStyle::ImageAndText;
    System::Drawing::Size m_size{23, 22};
    bool m_autoSize = true;
    bool m_enabled = true;
    bool m_visible = true;
    ToolStrip* m_owner = nullptr;
    System::Drawing::Rectangle m_bounds;
    bool m_hot = false;
    bool m_pressed = false;
    System::Event<const System::EventArgs&> m_click{SyncRoot()};
};

}  // namespace System::Windows::Forms
