#pragma once

namespace Corvane::GeometryNET {

/// A point or vector in model space. A plain value, like the toolkit's drawing values.
struct DPoint3d {
    /// The coordinates in model units, 0 by default.
    ///@{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    ///@}

    /// The origin.
    constexpr DPoint3d() = default;
    /// The point (x, y, z).
    constexpr DPoint3d(double x, double y, double z) : X(x), Y(y), Z(z) {}

    /// Equal when all three coordinates are exactly.
    friend constexpr bool operator==(const DPoint3d&, const DPoint3d&) = default;
};

}  // namespace Corvane::GeometryNET
