/*
 * A Panel under its own type, which SplitContainer uses for both its halves.
 */
#pragma once

#include "platform/forms/Panel.h"

namespace System::Windows::Forms {

class SplitterPanel : public Panel {
public:
    SplitterPanel();
};

}  // namespace System::Windows::Forms
