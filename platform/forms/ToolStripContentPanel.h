/*
 * A Panel that differs only in what its constructor sets.
 */
#pragma once

#include "platform/forms/Panel.h"

namespace System::Windows::Forms {

class ToolStripContentPanel : public Panel {
public:
    ToolStripContentPanel();
};

}  // namespace System::Windows::Forms
