#pragma once

// Internal to the simulated host's display: not part of the native interface.

#include <cstddef>
#include <vector>

#include "platform/host/native/ZvElementDescr.h"

namespace zv::detail {

// The points an element is drawn through, in view coordinates. Shapes and full arcs are closed
// (the closing point is implied).
struct ElementOutline {
    const DPoint3d* points = nullptr;
    std::size_t count = 0;
    bool closed = false;
};

// An element's own points, or its arc sampled finely enough that the chord error stays below a
// quarter pixel at `scale` pixels a unit (into `scratch`, which is reused); a full circle or
// ellipse smaller than half a pixel across is its centre alone. Cells have none.
ElementOutline elementOutline(const ZVElementDescr& e, double scale, std::vector<DPoint3d>& scratch);

// True for the elements that hide what lies behind them: filled shapes and filled full arcs.
bool isFace(const ZVElementDescr& e);

// True when no point of the element lies more than `tolerance` behind the plane n.p = offset,
// "behind" being the side away from `towards` (+1 or -1 times n); arcs are judged exactly.
bool onOrInFrontOfPlane(const ZVElementDescr& e, const DPoint3d& n, double offset, double towards,
                        double tolerance);

}  // namespace zv::detail
