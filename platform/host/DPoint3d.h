#pragma once

namespace Corvane::GeometryNET {

/// A point or vector in model space. A plain value, like the toolkit's drawing values.
struct DPoint3d {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;

    ///@{
    constexpr DPoint3d() = default;
    constexpr DPoint3d(double x, double y, double z) : X(x), Y(y), Z(z) {}
    ///@}

    friend constexpr bool operator==(const DPoint3d&, const DPoint3d&) = default;
};

}  // namespace Corvane::GeometryNET
