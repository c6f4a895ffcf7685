#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/ToolStripButton.h"
#include "platform/forms/ToolStripItem.h"
#include "platform/forms/ToolStripItemCollection.h"

namespace System::Windows::Forms {

// A band of items laid out left to right, each centred vertically. Docked to the top by default.
class ToolStrip : public Control {
public:
    ToolStrip();

    ToolStripItemCollection& GetItems() { return m_items; }
    const ToolStripItemCollection& GetItems() const { return m_items; }
    // The first visible item containing the point, or null.
    ToolStripItem* GetItemAt(System::Drawing::Point point) const;

    void PaintSelf(cairo_t* cr) override;

    // Called by the items when something that shows changed.
    void OnItemsChanged();

protected:
    void OnResize(const System::EventArgs& e) override;

private:
    void PlaceItems();

    ToolStripItemCollection m_items{*this};
};

}  // namespace System::Windows::Forms
