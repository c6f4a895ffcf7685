#pragma once

#include "platform/forms/Control.h"

namespace System::Windows::Forms {

/// The base of a composite control of one's own: a container with scrolling (AutoScroll) and the
/// design-time scaling properties.
class UserControl : public Control {
public:
    UserControl();

    ///@{
    /// Design-time scaling: the font or screen dimensions the control was designed for, and how it
    /// scales (Inherit by default). Kept as set; the layout does not scale by them.
    System::Drawing::SizeF GetAutoScaleDimensions() const { return m_autoScaleDimensions; }
    void SetAutoScaleDimensions(System::Drawing::SizeF dimensions) { m_autoScaleDimensions = dimensions; }
    AutoScaleMode GetAutoScaleMode() const { return m_autoScaleMode; }
    void SetAutoScaleMode(AutoScaleMode mode) { m_autoScaleMode = mode; }
    ///@}

private:
    System::Drawing::SizeF m_autoScaleDimensions;
    AutoScaleMode m_autoScaleMode = AutoScaleMode::Inherit;
};

}  // namespace System::Windows::Forms
