/*
 * A plain Control that differs only in what its constructor sets.
 */
#pragma once

#include "platform/forms/Control.h"

namespace System::Windows::Forms {

class Panel : public Control {
public:
    Panel();
};

}  // namespace System::Windows::Forms
