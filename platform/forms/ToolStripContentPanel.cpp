/*
 * Sets the panel's docking to Fill when it is constructed.
 */
#include "platform/forms/ToolStripContentPanel.h"

namespace System::Windows::Forms {

ToolStripContentPanel::ToolStripContentPanel() { SetDock(DockStyle::Fill); }

}  // namespace System::Windows::Forms
