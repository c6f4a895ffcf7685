/*
 * Stacks two child panels, giving the top one its preferred height, capped at the space there is,
 * and the content panel what remains. With a display height of 175 and a top panel wanting 25, the
 * content gets 150.
 */
#include "platform/forms/ToolStripContainer.h"

#include <algorithm>

namespace System::Windows::Forms {

ToolStripContainer::ToolStripContainer()
    : m_topPanel(std::make_shared<ToolStripPanel>()), m_contentPanel(std::make_shared<ToolStripContentPanel>()) {
    SetSize({150, 175});
    SetStyle(ControlStyles::Selectable, false);
    m_topPanel->SetDock(DockStyle::Top);
    SuspendLayout();
    GetControls().Add(m_topPanel);
    GetControls().Add(m_contentPanel);
    ResumeLayout(false);
    PerformLayout();
}

void ToolStripContainer::LayoutChildren() {
    const auto display = GetDisplayRectangle();
    int top = 0;
    // A top panel that is hidden or has moved to another parent takes no height.
    if (m_topPanel->GetParent() == this && m_topPanel->GetVisible())
        top = std::min(display.Height, m_topPanel->GetPreferredSize().Height);
    if (m_topPanel->GetParent() == this) m_topPanel->SetBounds({display.X, display.Y, display.Width, top});
    if (m_contentPanel->GetParent() == this)
        m_contentPanel->SetBounds({display.X, display.Y + top, display.Width, display.Height - top});
}

}  // namespace System::Windows::Forms
