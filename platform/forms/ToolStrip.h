#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/ToolStripButton.h"
#include "platform/forms/ToolStripItem.h"
#include "platform/forms/ToolStripItemCollection.h"

namespace System::Windows::Forms {

/// A band of items laid out left to right, each centred vertically. Docked to the top by default.
/// An enabled item lights up under the pointer and looks pressed while the left button holds it;
/// releasing over the item it was pressed on raises the item's Click. Disabled items take no
/// input. The strip never takes the focus.
class ToolStrip : public Control {
public:
    ToolStrip();

    ///@{
    /// The strip's items, left to right; a change places and repaints them.
    ToolStripItemCollection& GetItems() { return m_items; }
    const ToolStripItemCollection& GetItems() const { return m_items; }
    ///@}
    /// The first visible item containing the point, or null.
    ToolStripItem* GetItemAt(System::Drawing::Point point) const;

    void PaintSelf(cairo_t* cr) override;
    /// The tip of the item under the point (an item's own text unless it was given one).
    std::string GetToolTipAt(System::Drawing::Point clientPoint) const override;

    /// Called by the items when something that shows changed.
    void OnItemsChanged();

protected:
    void OnResize(const System::EventArgs& e) override;
    void OnMouseMove(const MouseEventArgs& e) override;
    void OnMouseLeave(const System::EventArgs& e) override;
    void OnMouseDown(const MouseEventArgs& e) override;
    void OnMouseUp(const MouseEventArgs& e) override;

private:
    void PlaceItems();
    /// The enabled item at a client point, held by the strip, or null.
    std::shared_ptr<ToolStripItem> EnabledItemAt(System::Drawing::Point clientPoint) const;
    void SetHot(ToolStripItem* item);
    /// Sets the flag on that item (none: on no item) and clears it on the others.
    void MarkOnly(bool ToolStripItem::*flag, const ToolStripItem* item);
    void InvalidateItem(const ToolStripItem& item);
    void SetPressed(ToolStripItem* item);

    ToolStripItemCollection m_items{*this};
};

}  // namespace System::Windows::Forms
