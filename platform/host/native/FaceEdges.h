#pragma once

// Internal to the simulated host's display: not part of the native interface.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/host/native/ZvElementDescr.h"

namespace zv::detail {

// Which edges of the faces of a drawing are drawn when faces show their edges (hidden line and
// illustration): the edges that matter, not every facet edge. An edge is drawn when only one face
// has it (a boundary), when more than two faces share it, when the two faces that share it meet at
// more than kFeatureAngleDegrees, or when it is a silhouette: one of the two faces is turned
// towards the viewer and the other away (or edge-on). Edges are shared when their end points are
// the same to within `snap` (points are compared on a grid of that spacing from `origin`, so
// rounding noise of computed coordinates does not split an edge), in either direction; the faces'
// windings need not agree.
class FaceEdges {
public:
    static constexpr double kFeatureAngleDegrees = 20.0;

    // faces: how many shapes (in view coordinates, the viewer on +z); normals(f): face f's unit
    // normal, or zero for a degenerate face (all of whose edges are drawn).
    // points(f) gives face f's points; what it returns need only stay valid until its next call.
    void Classify(std::size_t faces, const std::function<const std::vector<DPoint3d>&(std::size_t)>& points,
                  const std::function<const DPoint3d&(std::size_t)>& normals, const DPoint3d& origin, double snap);

    // Edge `edge` of face `face` runs from its point edge to point edge + 1 (the last back to the first).
    bool Drawn(std::size_t face, std::size_t edge) const { return m_drawn[m_first[face] + edge] != 0; }

private:
    std::vector<std::size_t> m_first;  // each face's first entry in m_drawn
    std::vector<std::uint8_t> m_drawn;
};

}  // namespace zv::detail
