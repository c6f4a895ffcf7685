#pragma once

#include "platform/forms/Control.h"

namespace System::Windows::Forms {

/// A line of text (its Text) in the fore colour, left-aligned and vertically centred, cut with an
/// ellipsis when it does not fit. It never takes the focus.
class Label : public Control {
public:
    Label();
    void PaintSelf(cairo_t* cr) override;
};

}  // namespace System::Windows::Forms
