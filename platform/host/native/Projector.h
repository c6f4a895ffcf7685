#pragma once

// Internal to the simulated host's display: not part of the native interface.

#include "platform/host/native/ZvTypes.h"

namespace zv::detail {

struct ScreenPoint {
    double x, y;
};

// Maps view coordinates to window pixels: the box from origin to origin + delta fitted into the
// target rectangle, one scale for x and y, centred, with the margin ZvWindow.h describes.
class Projector {
public:
    Projector(int x, int y, int width, int height, const DPoint3d& origin, const DPoint3d& delta);

    ScreenPoint operator()(const DPoint3d& p) const {
        return {clamp(m_screenX + (p.x - m_centreX) * m_scale), clamp(m_screenY - (p.y - m_centreY) * m_scale)};
    }

    double Scale() const { return m_scale; }

private:
    // Kept far beyond any window, so that a box much smaller than its elements cannot feed Cairo
    // values it cannot represent.
    static constexpr double kScreenLimit = 1e6;

    static double clamp(double v) {
        if (!(v == v)) return 0;  // NaN
        return v < -kScreenLimit ? -kScreenLimit : v > kScreenLimit ? kScreenLimit : v;
    }

    double m_scale = 1, m_centreX = 0, m_centreY = 0, m_screenX = 0, m_screenY = 0;
};

}  // namespace zv::detail
