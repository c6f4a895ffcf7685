#pragma once

#include "platform/host/DPoint3d.h"

namespace Corvane::VornPlatformNET {

/// What the host tells a tool about a button press: where, and in which view. A plain value.
class VornButtonEvent {
public:
    ///@{
    /// A press at the origin in view 0, or at the point and view given.
    constexpr VornButtonEvent() = default;
    constexpr VornButtonEvent(GeometryNET::DPoint3d point, int viewNumber) : m_point(point), m_view(viewNumber) {}
    ///@}

    /// The point pressed, in model units, and the number of the view it was pressed in (0 by
    /// default).
    ///@{
    constexpr const GeometryNET::DPoint3d& GetPoint() const noexcept { return m_point; }
    constexpr int GetViewNumber() const noexcept { return m_view; }
    ///@}

    /// Equal when point and view are.
    friend constexpr bool operator==(const VornButtonEvent&, const VornButtonEvent&) = default;

private:
    GeometryNET::DPoint3d m_point;
    int m_view = 0;
};

}  // namespace Corvane::VornPlatformNET
