#pragma once

#include "platform/forms/Control.h"

namespace System::Windows::Forms {

class UserControl : public Control {
public:
    UserControl();

    ///@{
    System::Drawing::SizeF GetAutoScaleDimensions() const { return m_autoScaleDimensions; }
    void SetAutoScaleDimensions(System::Drawing::SizeF dimensions) { m_autoScaleDimensions = dimensions; }
    ///@}
    ///@{
    AutoScaleMode GetAutoScaleMode() const { return m_autoScaleMode; }
    void SetAutoScaleMode(AutoScaleMode mode) { m_autoScaleMode = mode; }
    ///@}

private:
    System::Drawing::SizeF m_autoScaleDimensions;
    AutoScaleMode m_autoScaleMode = AutoScaleMode::Inherit;
};

}  // namespace System::Windows::Forms
