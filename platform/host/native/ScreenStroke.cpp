#include "platform/host/native/ScreenStroke.h"

#include <algorithm>
#include <cmath>

namespace zv::detail {

namespace {

constexpr double kKeepDistance = 0.5;     // pixels between points kept
constexpr double kSameEnds = 8.0;         // segment ends are compared to 1/8 pixel
constexpr std::size_t kPiece = 256;       // segments handed to Cairo at once
constexpr std::size_t kMinSeen = 1024;    // first size of the table of stroked segments
constexpr std::size_t kMaxSeen = 1 << 16;  // its largest size (it stays in cache); full, it starts afresh
constexpr double kDotSide = 1.4;          // pixels

// A point to an eighth of a pixel, packed; never 0. Screen coordinates stay within +-1e6 pixels.
std::uint64_t code(const ScreenPoint& p) {
    const auto q = [](double v) { return std::uint64_t(std::llround(v * kSameEnds) + (1LL << 24)) & 0x1FFFFFFULL; };
    return ((q(p.x) << 25) | q(p.y)) + 1;
}

std::uint64_t hash(std::uint64_t a, std::uint64_t b) {
    std::uint64_t x = a * 0x9E3779B97F4A7C15ULL ^ (b + 0x632BE59BD9B4E019ULL);
    x = (x ^ (x >> 29)) * 0xBF58476D1CE4E5B9ULL;
    return x ^ (x >> 32);
}

bool far(const ScreenPoint& a, const ScreenPoint& b) {
    return std::fabs(a.x - b.x) >= kKeepDistance || std::fabs(a.y - b.y) >= kKeepDistance;
}

}  // namespace

void ScreenStroke::SetColour(std::uint32_t rgb) {
    if (rgb == m_colour) return;
    Flush();
    Forget();
    m_colour = rgb;
    cairo_set_source_rgb(m_cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

void ScreenStroke::PaintedOver() {
    Flush();
    Forget();
    m_colour = 0xFFFFFFFF;
}

void ScreenStroke::Forget() {
    m_seenCount = 0;
    if (++m_generation == 0) {  // wrapped: old entries could look current again
        std::fill(m_seen.begin(), m_seen.end(), SeenEntry{});
        m_generation = 1;
    }
}

bool ScreenStroke::FirstTimeWire(std::uint64_t fingerprint, std::uint64_t check) {
    // Point codes stay below 2^50, so the top bit keeps wires apart from segments and dots.
    return FirstTime(fingerprint | (1ULL << 63), check | (1ULL << 63));
}

bool ScreenStroke::FirstTime(std::uint64_t a, std::uint64_t b) {
    if (a > b) std::swap(a, b);  // either direction is the same segment
    if (m_seenCount * 2 >= m_seen.size()) {
        if (m_seen.size() < kMaxSeen) {
            // Grow, keeping the current entries.
            std::vector<SeenEntry> old;
            old.swap(m_seen);
            m_seen.assign(std::max(kMinSeen, old.size() * 2), SeenEntry{});
            m_seenCount = 0;
            for (const SeenEntry& e : old)
                if (e.a != 0 && e.generation == m_generation) FirstTime(e.a, e.b);
        } else {
            Forget();
        }
    }
    const std::size_t mask = m_seen.size() - 1;
    for (std::size_t i = hash(a, b) & mask;; i = (i + 1) & mask) {
        SeenEntry& e = m_seen[i];
        if (e.a == 0 || e.generation != m_generation) {
            e = {a, b, m_generation};
            ++m_seenCount;
            return true;
        }
        if (e.a == a && e.b == b) return false;
    }
}

ScreenStroke::Bounds ScreenStroke::BoundsOf(const ScreenPoint* points, std::size_t count) {
    Bounds b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (std::size_t i = 1; i < count; ++i) {
        b.minX = std::fmin(b.minX, points[i].x);
        b.maxX = std::fmax(b.maxX, points[i].x);
        b.minY = std::fmin(b.minY, points[i].y);
        b.maxY = std::fmax(b.maxY, points[i].y);
    }
    return b;
}

bool ScreenStroke::Tiny(const ScreenPoint* points, std::size_t count) {
    const Bounds b = BoundsOf(points, count);
    return b.maxX - b.minX < kKeepDistance && b.maxY - b.minY < kKeepDistance;
}

void ScreenStroke::Dot(const ScreenPoint* points, std::size_t count) {
    const Bounds b = BoundsOf(points, count);
    const ScreenPoint centre{(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2};
    const std::uint64_t at = code(centre);
    if (!FirstTime(at, at)) return;
    // Dots wait apart from the segments, which are stroked where dots are filled: wires and dots
    // given in turn still go to Cairo in whole pieces.
    m_dots.push_back(centre);
    if (m_dots.size() >= kPiece) Flush();
}

void ScreenStroke::Segment(const ScreenPoint& a, const ScreenPoint& b, bool once) {
    if (once && !FirstTime(code(a), code(b))) {
        Break();
        return;
    }
    if (!m_open || m_end.x != a.x || m_end.y != a.y) {
        cairo_move_to(m_cr, a.x, a.y);
        m_start = a;
    }
    if (m_open && b.x == m_start.x && b.y == m_start.y)
        cairo_close_path(m_cr);  // joined at the corner, not two loose ends
    else
        cairo_line_to(m_cr, b.x, b.y);
    m_open = true;
    m_end = b;
    if (++m_segmentsInPath >= kPiece) Flush();
}

void ScreenStroke::Flush() {
    if (m_segmentsInPath > 0) cairo_stroke(m_cr);
    if (!m_dots.empty()) {
        // A small square: Cairo fills it several times faster than a disc, and at this size they
        // look the same. Dots are filled together, as one path.
        for (const ScreenPoint& c : m_dots)
            cairo_rectangle(m_cr, c.x - kDotSide / 2, c.y - kDotSide / 2, kDotSide, kDotSide);
        cairo_fill(m_cr);
        m_dots.clear();
    }
    m_segmentsInPath = 0;
    m_open = false;
}

void ScreenStroke::Polyline(const ScreenPoint* points, std::size_t count, bool closed) {
    if (count == 0) return;
    if (count == 1 || Tiny(points, count)) return Dot(points, count);
    m_kept.clear();
    m_kept.push_back(points[0]);
    for (std::size_t i = 1; i + 1 < count; ++i)
        if (far(points[i], m_kept.back())) m_kept.push_back(points[i]);
    // The last point is kept where it is, in place of a kept point too close to it.
    if (m_kept.size() > 1 && !far(points[count - 1], m_kept.back())) m_kept.back() = points[count - 1];
    else m_kept.push_back(points[count - 1]);
    if (closed)
        while (m_kept.size() > 2 && !far(m_kept.back(), m_kept.front())) m_kept.pop_back();
    const std::size_t n = m_kept.size();
    const std::size_t segments = closed && n > 2 ? n : n - 1;
    // A wire of one segment is looked up whole by the caller; only longer ones can repeat within.
    for (std::size_t i = 0; i < segments; ++i) Segment(m_kept[i], m_kept[(i + 1) % n], segments > 1);
}

}  // namespace zv::detail
