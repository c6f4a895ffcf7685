#pragma once

#include <string>

#include "platform/forms/Control.h"

namespace System::Windows::Forms {

/// A short message in a pale box, shown over a window as a tool-tip popup (Form::ShowPopup
/// with PopupKind::ToolTip): it takes no input and goes at the next press or key. It sizes
/// itself to its text, written in the fore colour (the error colour unless set).
class BalloonTip : public Control {
public:
    BalloonTip();
    void SetText(std::string text) override;
    void PaintSelf(cairo_t* cr) override;
};

}  // namespace System::Windows::Forms
