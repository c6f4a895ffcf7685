#include "platform/host/native/ElementOutline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/host/native/HostInternal.h"

namespace zv::detail {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kMinArcSegments = 4;
constexpr int kMaxArcSegments = 720;

double length(const DPoint3d& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

double dot(const DPoint3d& a, const DPoint3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

bool fullTurn(const ZVElementDescr& e) { return std::fabs(e.sweepAngle) >= kTwoPi; }

double screenRadius(const ZVElementDescr& e, double scale) {
    return std::fmax(length(e.vector0), length(e.vector90)) * scale;
}

// A chord spanning an angle s strays from a circle of radius r by r (1 - cos(s/2)); setting that
// to a quarter pixel gives the step. At 100 pixels the step is about 0.1414, so a full turn takes
// 45 segments.
int arcSegments(const ZVElementDescr& e, double sweep, double scale) {
    const double radius = screenRadius(e, scale);
    int segments = kMinArcSegments;
    // For a radius under 0.125 the acos argument would fall below -1 and give NaN; the floor on
    // the step keeps the division bounded.
    if (radius > 0.25 && std::isfinite(radius)) {
        const double step = 2 * std::acos(1 - 0.25 / radius);
        segments = static_cast<int>(std::ceil(std::fabs(sweep) / std::fmax(step, 1e-3)));
    }
    return std::clamp(segments, kMinArcSegments, kMaxArcSegments);
}

}  // namespace

// A filled arc that is not a full turn is no face.
bool isFace(const ZVElementDescr& e) {
    if (e.type == ZvElementType::Shape) return e.filled;
    return e.type == ZvElementType::Arc && e.filled && fullTurn(e);
}

// The result points into the element or into scratch, so it is valid until either changes,
// including the next arc sampled into the same buffer.
ElementOutline elementOutline(const ZVElementDescr& e, double scale, std::vector<DPoint3d>& scratch) {
    switch (e.type) {
        case ZvElementType::Line:
        case ZvElementType::LineString:
            return {e.points.data(), e.points.size(), false};
        case ZvElementType::Shape:
            return {e.points.data(), e.points.size(), true};
        case ZvElementType::Arc:
            break;
        case ZvElementType::Cell:
        default:
            return {};
    }
    const bool full = fullTurn(e);
    if (full && screenRadius(e, scale) < 0.25) {
        // Smaller than a pixel: its centre stands for it.
        scratch.assign(1, e.centre);
        return {scratch.data(), 1, true};
    }
    const double sweep = full ? (e.sweepAngle < 0 ? -kTwoPi : kTwoPi) : e.sweepAngle;
    const int segments = arcSegments(e, sweep, scale);
    // The closing point of a full turn is implied; an open arc ends exactly at its end angle.
    const int count = full ? segments : segments + 1;
    scratch.resize(std::size_t(count));
    // Successive points by turning (cos, sin) through one step, instead of two calls a point.
    const double step = sweep / segments;
    const double cs = std::cos(step), sn = std::sin(step);
    double c = std::cos(e.startAngle), s = std::sin(e.startAngle);
    for (int i = 0; i < count; ++i) {
        // Reached by open arcs alone; the end is computed afresh so that rounding from the
        // repeated turns does not move it.
        if (i == segments) {
            c = std::cos(e.startAngle + sweep);
            s = std::sin(e.startAngle + sweep);
        }
        scratch[std::size_t(i)] = {e.centre.x + c * e.vector0.x + s * e.vector90.x,
                                   e.centre.y + c * e.vector0.y + s * e.vector90.y,
                                   e.centre.z + c * e.vector0.z + s * e.vector90.z};
        // Held back because the new s still needs the old c.
        const double next = c * cs - s * sn;
        s = s * cs + c * sn;
        c = next;
    }
    return {scratch.data(), scratch.size(), full};
}

bool onOrInFrontOfPlane(const ZVElementDescr& e, const DPoint3d& n, double offset, double towards,
                        double tolerance) {
    if (e.type == ZvElementType::Arc) {
        double low = 0, high = 0;
        // The signed distance to the plane is itself a sinusoid along the arc, so its range gives
        // the nearest and farthest points.
        sinusoidRange(dot(n, e.centre) - offset, dot(n, e.vector0), dot(n, e.vector90), e.startAngle, e.sweepAngle,
                      &low, &high);
        return (towards > 0 ? low : -high) >= -tolerance;
    }
    // An element without points, such as a cell, passes.
    for (const DPoint3d& p : e.points)
        if ((dot(n, p) - offset) * towards < -tolerance) return false;
    return true;
}

}  // namespace zv::detail
