#pragma once

#include "platform/forms/Drawing.h"
#include "platform/forms/Enums.h"
#include "platform/system/EventArgs.h"

namespace System::Windows::Forms {

/// A mouse event at a point of the control's client area. Clicks is 1 for a press, 2 for the
/// second press of a double click (0 for moves); Delta is the wheel's turn, 120 per notch, away
/// from the user positive.
class MouseEventArgs : public System::EventArgs {
public:
    /// The wheel's turn of one notch, as Delta gives it.
    static constexpr int WheelDelta = 120;

    /// The button pressed or released (None for moves and the wheel), the number of clicks, the
    /// pointer's position in client coordinates, and the wheel's turn.
    ///@{
    MouseEventArgs(MouseButtons button, int clicks, int x, int y, int delta)
        : m_button(button), m_clicks(clicks), m_x(x), m_y(y), m_delta(delta) {}

    MouseButtons GetButton() const { return m_button; }
    int GetClicks() const { return m_clicks; }
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    System::Drawing::Point GetLocation() const { return {m_x, m_y}; }
    int GetDelta() const { return m_delta; }
    ///@}

private:
    MouseButtons m_button;
    int m_clicks;
    int m_x;
    int m_y;
    int m_delta;
};

}  // namespace System::Windows::Forms
