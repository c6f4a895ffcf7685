#pragma once

#include <memory>

#include "platform/forms/Control.h"
#include "platform/forms/SplitterPanel.h"

namespace System::Windows::Forms {

// Two panels and a splitter bar between them. Horizontal: Panel1 on top, SplitterDistance
// high; Vertical (the default): Panel1 on the left, SplitterDistance wide. Panel2 takes what
// is left after the bar; neither panel gets a negative size.
class SplitContainer : public Control {
public:
    SplitContainer();

    const std::shared_ptr<SplitterPanel>& GetPanel1() const { return m_panel1; }
    const std::shared_ptr<SplitterPanel>& GetPanel2() const { return m_panel2; }
    Orientation GetOrientation() const { return m_orientation; }
    void SetOrientation(Orientation orientation);
    int GetSplitterWidth() const { return m_splitterWidth; }
    // Below 1 throws ArgumentOutOfRangeException("SplitterWidth").
    void SetSplitterWidth(int width);
    int GetSplitterDistance() const { return m_splitterDistance; }
    // Negative values throw ArgumentOutOfRangeException("SplitterDistance").
    void SetSplitterDistance(int distance);
    // The bar between the panels, in client coordinates.
    System::Drawing::Rectangle GetSplitterRectangle() const;

    void PaintSelf(cairo_t* cr) override;

protected:
    void LayoutChildren() override;

private:
    std::shared_ptr<SplitterPanel> m_panel1;
    std::shared_ptr<SplitterPanel> m_panel2;
    Orientation m_orientation = Orientation::Vertical;
    int m_splitterWidth = 4;
    int m_splitterDistance = 50;
};

}  // namespace System::Windows::Forms
