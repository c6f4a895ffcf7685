#pragma once

// The limits of the cell library text, shared by its reader, its writer and the messages that
// name them; not part of the host's interface.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/host/native/ZvTypes.h"

namespace zv::detail::celllib {

inline constexpr std::size_t kMaxBytes = std::size_t(64) << 20;
inline constexpr std::size_t kMaxPoints = 100000;
inline constexpr std::size_t kMaxElements = 1000000;
inline constexpr std::size_t kMaxCells = 10000;
inline constexpr std::size_t kMaxDepth = 32;
inline constexpr double kMaxMagnitude = 1e15;

// A message from its parts, appended into one string.
inline std::string cat(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (std::string_view part : parts) s.append(part);
    return s;
}

inline std::string tooLargeMessage() {
    return cat({"the library is larger than ", std::to_string(kMaxBytes >> 20), " MiB"});
}
inline std::string tooManyPointsMessage() {
    return cat({"more than ", std::to_string(kMaxPoints), " points in one element"});
}
inline std::string tooManyElementsMessage() { return cat({"more than ", std::to_string(kMaxElements), " elements"}); }
inline std::string tooManyCellsMessage() { return cat({"more than ", std::to_string(kMaxCells), " cells"}); }
inline std::string tooDeepMessage() { return cat({"cells nested deeper than ", std::to_string(kMaxDepth), " levels"}); }

// "left-baseline" ... "right-top": the horizontal part, then the vertical.
std::string textAlignName(int align);

inline DPoint3d cross(const DPoint3d& a, const DPoint3d& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline double dot(const DPoint3d& a, const DPoint3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace zv::detail::celllib
