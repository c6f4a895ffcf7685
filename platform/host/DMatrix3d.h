#pragma once

namespace Corvane::GeometryNET {

/// A 3 x 3 matrix, row by row: M[row][column]. A plain value; the default is the identity.
struct DMatrix3d {
    /// The entries, M[row][column]; the identity by default.
    double M[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};

    /// The identity matrix (no turn).
    static constexpr DMatrix3d Identity() { return DMatrix3d{}; }

    /// Equal when all nine entries are exactly.
    friend constexpr bool operator==(const DMatrix3d&, const DMatrix3d&) = default;
};

}  // namespace Corvane::GeometryNET
