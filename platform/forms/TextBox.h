#pragma once

#include "platform/forms/Control.h"

namespace System::Windows::Forms {

class TextBox : public Control {
public:
    TextBox();
    void PaintSelf(cairo_t* cr) override;
};

}  // namespace System::Windows::Forms
