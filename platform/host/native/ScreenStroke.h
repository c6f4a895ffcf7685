#pragma once

// Internal to the simulated host's display: not part of the native interface.

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/host/native/Projector.h"

namespace zv::detail {

// Strokes wires into Cairo one pixel wide, at a cost that grows with what shows rather than with
// the number of points given:
// - points closer than half a pixel to the last one kept are passed over (the end point is kept),
//   so a dense polyline costs what its drawn length costs;
// - a segment that was already stroked in the same colour since the last Forget is not stroked
//   again (ends compared to an eighth of a pixel): drawing it twice would paint the same pixels;
// - wires given one after the other in one colour are stroked together, as one path: a stroke of
//   its own for each short wire is most of what a drawing of many of them costs. A long polyline,
//   or a run of wires, is handed to Cairo in pieces, whose scan conversion grows faster than
//   linearly with the edges of one path;
// - a wire that shrinks below half a pixel is drawn as a dot, which a butt-capped stroke would
//   not draw.
// What is given may wait in the current path: the context's path belongs to the stroke until Flush.
class ScreenStroke {
public:
    explicit ScreenStroke(cairo_t* cr) : m_cr(cr) {}

    // Colour of the strokes that follow (0xRRGGBB); a new colour forgets what was stroked.
    void SetColour(std::uint32_t rgb);
    // Strokes (or fills, for dots) what waits in the current path.
    void Flush();
    // Something was painted with the context since (it may cover what was stroked, and it set
    // its own source): stroke every segment again, and set the colour again.
    void PaintedOver();

    // True the first time a whole wire with this fingerprint (two independent 64-bit hashes of
    // where it lies on screen) is given since the last colour change or PaintedOver: a caller
    // may skip a wire seen before, as it would paint the same pixels again.
    bool FirstTimeWire(std::uint64_t fingerprint, std::uint64_t check);

    // The polyline through count points; closed: back to the first one.
    void Polyline(const ScreenPoint* points, std::size_t count, bool closed);
    // The closed polygon's edges i -> i + 1 (the last back to the first) for which drawn[i] holds.
    template <typename Drawn>
    void Edges(const ScreenPoint* points, std::size_t count, Drawn&& drawn) {
        if (count == 0) return;
        if (Tiny(points, count)) {
            for (std::size_t i = 0; i < count; ++i)
                if (drawn(i)) return Dot(points, count);
            return;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (drawn(i)) Segment(points[i], points[(i + 1) % count]);
            else Break();
        }
        Flush();
    }

private:
    struct SeenEntry {
        std::uint64_t a = 0, b = 0;  // a == 0: empty
        std::uint32_t generation = 0;
    };

    struct Bounds {
        double minX, minY, maxX, maxY;
    };

    void Forget();
    static Bounds BoundsOf(const ScreenPoint* points, std::size_t count);
    static bool Tiny(const ScreenPoint* points, std::size_t count);
    void Dot(const ScreenPoint* points, std::size_t count);
    // Adds a segment to the current path; once: unless it was stroked already.
    void Segment(const ScreenPoint& a, const ScreenPoint& b, bool once = true);
    void Break() { m_open = false; }  // the next segment starts a new piece
    bool FirstTime(std::uint64_t a, std::uint64_t b);

    cairo_t* m_cr;
    std::uint32_t m_colour = 0xFFFFFFFF;  // none yet
    std::vector<ScreenPoint> m_kept;
    std::vector<SeenEntry> m_seen;
    std::size_t m_seenCount = 0;
    std::uint32_t m_generation = 1;
    std::size_t m_segmentsInPath = 0;
    std::vector<ScreenPoint> m_dots;  // centres of the dots not filled yet
    bool m_open = false;  // the current path ends where the next segment starts
    ScreenPoint m_end{0, 0};    // where the current path ends
    ScreenPoint m_start{0, 0};  // where its last piece began
};

}  // namespace zv::detail
