#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace Corvane::ZelObjects {

/// The non-primitive value kind: a point in model space.
struct ZelPoint {
    /// The point's coordinates in model units.
    ///@{
    double x = 0, y = 0, z = 0;
    ///@}
    /// Equal when all three coordinates are.
    friend bool operator==(const ZelPoint&, const ZelPoint&) = default;
};

/// A property's native value. monostate stands for "no value".
using ZelValue = std::variant<std::monostate, bool, std::int32_t, double, std::string, ZelPoint>;

}  // namespace Corvane::ZelObjects
