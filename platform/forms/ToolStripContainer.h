#pragma once

#include <memory>

#include "platform/forms/Control.h"
#include "platform/forms/ToolStripContentPanel.h"
#include "platform/forms/ToolStripPanel.h"

namespace System::Windows::Forms {

/// A top tool-strip band over a content panel: the band (children 0) takes its preferred height
/// at the top, the content panel (child 1) the rest.
class ToolStripContainer : public Control {
public:
    ToolStripContainer();

    /// The band at the top (add tool strips to it) and the content panel below it; both are made
    /// with the container and never replaced.
    ///@{
    const std::shared_ptr<ToolStripPanel>& GetTopToolStripPanel() const { return m_topPanel; }
    const std::shared_ptr<ToolStripContentPanel>& GetContentPanel() const { return m_contentPanel; }
    ///@}

protected:
    void LayoutChildren() override;

private:
    std::shared_ptr<ToolStripPanel> m_topPanel;
    std::shared_ptr<ToolStripContentPanel> m_contentPanel;
};

}  // namespace System::Windows::Forms
