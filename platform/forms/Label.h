/*
 * Shows its text as a caption by overriding Control's PaintSelf.
 */
#pragma once

#include "platform/forms/Control.h"

namespace System::Windows::Forms {

class Label : public Control {
public:
    Label();
    void PaintSelf(cairo_t* cr) override;
};

}  // namespace System::Windows::Forms
