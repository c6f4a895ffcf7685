#pragma once

#include "platform/forms/Panel.h"

namespace System::Windows::Forms {

/// One of the two panels of a SplitContainer; the container sets its bounds.
class SplitterPanel : public Panel {
public:
    SplitterPanel();
};

}  // namespace System::Windows::Forms
