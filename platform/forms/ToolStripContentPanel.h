#pragma once

#include "platform/forms/Panel.h"

namespace System::Windows::Forms {

/// The content area of a ToolStripContainer, below its tool-strip band.
class ToolStripContentPanel : public Panel {
public:
    ToolStripContentPanel();
};

}  // namespace System::Windows::Forms
