#pragma once

#include <cairo.h>

#include "platform/forms/Drawing.h"
#include "platform/system/EventArgs.h"

namespace System::Windows::Forms {

/// Graphics is the surface being painted, with the origin at the control's top-left corner; it
/// is null when a paint is processed without a surface to draw on.
class PaintEventArgs : public System::EventArgs {
public:
    /// The surface to draw on (see the class) and the part of the control being painted, in its
    /// coordinates.
    ///@{
    PaintEventArgs(cairo_t* graphics, System::Drawing::Rectangle clip) : m_graphics(graphics), m_clip(clip) {}
    cairo_t* GetGraphics() const { return m_graphics; }
    System::Drawing::Rectangle GetClipRectangle() const { return m_clip; }
    ///@}

private:
    cairo_t* m_graphics;
    System::Drawing::Rectangle m_clip;
};

}  // namespace System::Windows::Forms
