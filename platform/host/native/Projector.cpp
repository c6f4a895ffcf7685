/*
 * Fits a view box into a pixel rectangle by computing the scale and the two centres that the
 * projecting operator applies.
 */
#include "platform/host/native/Projector.h"

#include <algorithm>
#include <cmath>

#include "platform/host/native/ZvWindow.h"

namespace zv::detail {

Projector::Projector(int x, int y, int width, int height, const DPoint3d& origin, const DPoint3d& delta) {
    // A delta may be negative: origin 10 with delta -4 gives low 6 and centre 8.
    const double lowX = std::fmin(origin.x, origin.x + delta.x);
    const double lowY = std::fmin(origin.y, origin.y + delta.y);
    const double dx = std::fabs(delta.x), dy = std::fabs(delta.y);
    const double margin = std::fmax(ZV_DISPLAY_MARGIN_MIN, ZV_DISPLAY_MARGIN_FRACTION * std::min(width, height));
    const double availW = std::fmax(1.0, width - 2 * margin);
    const double availH = std::fmax(1.0, height - 2 * margin);
    // The tighter direction decides; a flat box uses its only extent, and a point keeps scale 1.
    if (dx > 0 && dy > 0)
        m_scale = std::fmin(availW / dx, availH / dy);
    else if (dx > 0)
        m_scale = availW / dx;
    else if (dy > 0)
        m_scale = availH / dy;
    else
        m_scale = 1.0;
    // A tiny extent can overflow the division to infinity.
    if (!std::isfinite(m_scale)) m_scale = 1.0;
    m_centreX = lowX + dx / 2;
    m_centreY = lowY + dy / 2;
    m_screenX = x + width / 2.0;
    m_screenY = y + height / 2.0;
}

}  // namespace zv::detail
