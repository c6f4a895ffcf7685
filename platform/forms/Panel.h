#pragma once

#include "platform/forms/Control.h"

namespace System::Windows::Forms {

/// A plain container for other controls: its background, its border style, scrolling with
/// AutoScroll. It never takes the focus itself.
class Panel : public Control {
public:
    Panel();
};

}  // namespace System::Windows::Forms
