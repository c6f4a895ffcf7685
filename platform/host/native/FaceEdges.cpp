#include "platform/host/native/FaceEdges.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zv::detail {

namespace {

constexpr double kNearlyEdgeOn = 1e-9;

struct EdgeRecord {
    std::uint64_t key;
    std::uint32_t face;
    std::uint32_t edge;
};

std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// A point on the grid of spacing `snap` from `origin`.
struct GridPoint {
    std::int64_t x, y, z;
    bool operator==(const GridPoint& o) const { return x == o.x && y == o.y && z == o.z; }
};

class Grid {
public:
    // A snap of zero or less would break the division in step, so a tiny spacing replaces it.
    Grid(const DPoint3d& origin, double snap) : m_origin(origin), m_snap(snap > 0 ? snap : 1e-12) {}
    GridPoint operator()(const DPoint3d& p) const {
        return {step(p.x - m_origin.x), step(p.y - m_origin.y), step(p.z - m_origin.z)};
    }

private:
    std::int64_t step(double v) const {
        // Rounds to the nearest step: with a snap of 0.01, 1.001 and 0.999 both give 100.
        const double s = std::nearbyint(v / m_snap);
        // Far outside the drawing, points share the outermost steps; their edges may then merge.
        return std::int64_t(std::clamp(s, -4.0e18, 4.0e18));
    }
    DPoint3d m_origin;
    double m_snap;
};

std::uint64_t pointKey(const GridPoint& p) {
    return mix(std::uint64_t(p.x) ^ mix(std::uint64_t(p.y) ^ mix(std::uint64_t(p.z))));
}

// Which way a unit normal faces: 1 to the viewer, -1 away, 0 edge-on within the tolerance.
int side(double z) { return z > kNearlyEdgeOn ? 1 : z < -kNearlyEdgeOn ? -1 : 0; }

bool zero(const DPoint3d& n) { return n.x == 0 && n.y == 0 && n.z == 0; }

}  // namespace

void FaceEdges::Classify(std::size_t faces, const std::function<const std::vector<DPoint3d>&(std::size_t)>& points,
                         const std::function<const DPoint3d&(std::size_t)>& normals, const DPoint3d& origin,
                         double snap) {
    const Grid grid(origin, snap);
    m_first.assign(faces + 1, 0);
    std::vector<EdgeRecord> records;
    for (std::size_t f = 0; f < faces; ++f) {
        const auto& p = points(f);
        m_first[f + 1] = m_first[f] + p.size();
    }
    m_drawn.assign(m_first[faces], 1);
    records.reserve(m_first[faces]);
    for (std::size_t f = 0; f < faces; ++f) {
        if (zero(normals(f))) continue;  // a degenerate face draws all its edges
        const auto& p = points(f);
        for (std::size_t i = 0; i < p.size(); ++i) {
            const GridPoint a = grid(p[i]);
            const GridPoint b = grid(p[(i + 1) % p.size()]);
            if (a == b) {
                m_drawn[m_first[f] + i] = 0;  // nothing to draw
                continue;
            }
            const std::uint64_t ka = pointKey(a), kb = pointKey(b);
            records.push_back({mix(std::min(ka, kb)) ^ std::max(ka, kb), std::uint32_t(f), std::uint32_t(i)});
        }
    }
    std::sort(records.begin(), records.end(), [](const EdgeRecord& x, const EdgeRecord& y) {
        return x.key != y.key ? x.key < y.key : x.face != y.face ? x.face < y.face : x.edge < y.edge;
    });

    const double featureCosine = std::cos(kFeatureAngleDegrees * std::numbers::pi / 180.0);
    auto start = [&](const EdgeRecord& r) { return grid(points(r.face)[r.edge]); };
    auto end = [&](const EdgeRecord& r) {
        const auto& p = points(r.face);
        return grid(p[(r.edge + 1) % p.size()]);
    };
    for (std::size_t i = 0; i < records.size();) {
        std::size_t j = i + 1;
        while (j < records.size() && records[j].key == records[i].key) ++j;
        // One record: a boundary. Three or more: not a plain fold. Both stay drawn.
        if (j - i == 2) {
            const EdgeRecord& r = records[i];
            const EdgeRecord& s = records[i + 1];
            const bool same = start(r) == start(s) && end(r) == end(s);
            const bool reversed = start(r) == end(s) && end(r) == start(s);
            if (same || reversed) {
                const DPoint3d& n = normals(r.face);
                DPoint3d m = normals(s.face);
                // Faces wound alike run along their shared edge in opposite directions.
                if (same) m = {-m.x, -m.y, -m.z};
                const double cosine = n.x * m.x + n.y * m.y + n.z * m.z;
                const int a = side(n.z), b = side(m.z);
                const bool silhouette = a * b < 0 || (a == 0) != (b == 0);
                const bool drawn = cosine < featureCosine || silhouette;
                m_drawn[m_first[r.face] + r.edge] = drawn;
                m_drawn[m_first[s.face] + s.edge] = drawn;
            }
        }
        i = j;
    }
}

}  // namespace zv::detail
