// SceneRenderer: lifting wires onto the faces they lie on, through a screen grid of the faces.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/host/native/ElementOutline.h"
#include "platform/host/native/SceneRenderer.h"

namespace zv::detail {

// Sorting by mean depth alone would bury a wire lying on a face (a hole drawn on a plate) whenever
// the wire's middle is farther than the face's. So each wire looks for the nearest face it overlaps
// on screen and lies on or in front of: it is drawn over that face, so it takes a colour that stands
// out from it, and when that face is nearer than the wire the wire is sorted just after it.
// Faces are binned in a screen grid fine enough for a few faces a bin, and the faces that cover
// many bins kept apart; each list is tried nearest first, so the search stops at the first face
// that fits. A wire looks into at most kMaxBinsOfAWire bins (evenly spread over the ones it
// covers), at no more than kMaxVisits faces, and tests at most kMaxTests planes, which keeps a
// drawing of many overlapping faces and wires linear (in such a crowd a wire may go unlifted).
void SceneRenderer::LiftWiresOntoFaces() {
    constexpr int kMaxBinsOfAFace = 64;
    constexpr int kMaxBinsOfAWire = 256;
    constexpr int kMaxVisits = 256;
    constexpr int kMaxTests = 64;
    if (m_faces.empty() || m_faces.size() == m_items.size()) return;
    const int grid = std::clamp(int(std::ceil(std::sqrt(double(m_faces.size()) / 4))), 32, 1024);
    const double cellW = std::fmax(1.0 / 8, (m_target.right - m_target.left) / grid);
    const double cellH = std::fmax(1.0 / 8, (m_target.bottom - m_target.top) / grid);
    auto column = [&](double x) { return std::clamp(int(std::floor((x - m_target.left) / cellW)), 0, grid - 1); };
    auto row = [&](double y) { return std::clamp(int(std::floor((y - m_target.top) / cellH)), 0, grid - 1); };

    // The faces of each bin, one after the other (bin b holds binned[first[b]] up to first[b + 1]).
    std::vector<std::uint32_t> first(std::size_t(grid) * std::size_t(grid) + 1, 0);
    std::vector<std::uint32_t> binned, large;
    auto eachBinOf = [&](const Face& face, auto&& visit) {
        const Item& item = m_items[face.item];
        for (int r = row(item.minY); r <= row(item.maxY); ++r)
            for (int c = column(item.minX); c <= column(item.maxX); ++c) visit(std::size_t(r) * grid + c);
    };
    auto binnable = [&](const Face& face) {
        if (std::fabs(face.normal.z) < 1e-9) return false;  // edge-on faces cover nothing
        const Item& item = m_items[face.item];
        return (column(item.maxX) - column(item.minX) + 1) * (row(item.maxY) - row(item.minY) + 1) <= kMaxBinsOfAFace;
    };
    for (const Face& face : m_faces)
        if (binnable(face)) eachBinOf(face, [&](std::size_t b) { ++first[b + 1]; });
    for (std::size_t b = 1; b < first.size(); ++b) first[b] += first[b - 1];
    binned.resize(first.back());
    {
        std::vector<std::uint32_t> next(first.begin(), first.end() - 1);
        for (std::size_t f = 0; f < m_faces.size(); ++f) {
            if (binnable(m_faces[f]))
                eachBinOf(m_faces[f], [&](std::size_t b) { binned[next[b]++] = std::uint32_t(f); });
            else if (std::fabs(m_faces[f].normal.z) >= 1e-9)
                large.push_back(std::uint32_t(f));
        }
    }
    auto nearestFirst = [&](std::uint32_t a, std::uint32_t b) {
        return m_items[m_faces[a].item].depth > m_items[m_faces[b].item].depth;
    };
    std::sort(large.begin(), large.end(), nearestFirst);
    for (std::size_t b = 0; b + 1 < first.size(); ++b)
        std::sort(binned.begin() + first[b], binned.begin() + first[b + 1], nearestFirst);

    std::vector<std::uint32_t> seen(m_faces.size(), std::uint32_t(-1));
    for (std::size_t w = 0; w < m_items.size(); ++w) {
        Item& wire = m_items[w];
        if (wire.IsFace()) continue;
        std::int32_t best = -1;
        const ZVElementDescr* element = nullptr;  // read when first needed
        double bestDepth = 0;
        int visits = 0, tests = 0;
        // Tries the faces of one list, nearest first, that are nearer than the best found so far.
        auto tryFaces = [&](const std::uint32_t* faces, std::size_t count) {
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint32_t f = faces[i];
                const Face& face = m_faces[f];
                const Item& item = m_items[face.item];
                if ((best >= 0 && item.depth <= bestDepth) || visits >= kMaxVisits || tests >= kMaxTests) return;
                if (seen[f] == w) continue;
                seen[f] = std::uint32_t(w);
                ++visits;
                if (item.maxX < wire.minX || item.minX > wire.maxX || item.maxY < wire.minY || item.minY > wire.maxY)
                    continue;
                ++tests;
                // In front along +z: the side of the plane the viewer is on.
                if (!element) element = &Element(wire);
                if (onOrInFrontOfPlane(*element, face.normal, face.offset, face.normal.z > 0 ? 1.0 : -1.0,
                                       m_tolerance)) {
                    best = std::int32_t(f);
                    bestDepth = item.depth;
                    return;  // the rest of this list is farther
                }
            }
        };
        tryFaces(large.data(), large.size());
        const int r0 = row(wire.minY), r1 = row(wire.maxY), c0 = column(wire.minX), c1 = column(wire.maxX);
        const int rows = r1 - r0 + 1, columns = c1 - c0 + 1;
        // A long wire looks along a sparser lattice of its bins.
        const int stride = int(std::ceil(std::sqrt(double(rows) * columns / kMaxBinsOfAWire)));
        for (int r = r0; r <= r1; r += std::max(1, stride))
            for (int c = c0; c <= c1; c += std::max(1, stride)) {
                const std::size_t b = std::size_t(r) * grid + c;
                tryFaces(binned.data() + first[b], first[b + 1] - first[b]);
            }
        if (best < 0) continue;
        wire.SetUnder(best);
        wire.depth = std::fmax(wire.depth, bestDepth);
    }
}

}  // namespace zv::detail
