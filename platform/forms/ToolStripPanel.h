#pragma once

#include "platform/forms/Control.h"

namespace System::Windows::Forms {

/// Holds tool strips, stacked top to bottom at the left edge in child order; its preferred
/// height is the sum of its visible children's heights (0 when empty). A light rule along its
/// bottom edge, the whole width, separates the band from what lies below.
class ToolStripPanel : public Control {
public:
    ToolStripPanel();
    System::Drawing::Size GetPreferredSize(System::Drawing::Size proposed = {}) const override;
    void PaintSelf(cairo_t* cr) override;

protected:
    void LayoutChildren() override;
    bool LayoutAffectsParent() const override { return true; }
};

}  // namespace System::Windows::Forms
