#include "ui/preview/MatrixFromView.h"

#include <numbers>

#include "platform/host/native/ZvGeometry.h"

namespace Corvane::Olvenor::UI {

namespace {
// The matrix is both source and destination, so each turn builds on the one before. That is why
// callers start from identity, and why swapping two turns about different axes gives another
// orientation.
void turn(RotMatrix* m, double ax, double ay, double az) { zevRMatrix_rotate(m, m, ax, ay, az); }
}  // namespace

void matrixFromView(RotMatrix* rotMatrix, std::int32_t viewNum) {
    if (!rotMatrix) return;
    zevRMatrix_getIdentity(rotMatrix);
    switch (viewNum) {
        case 1:  // isometric
            turn(rotMatrix, 0, 0, std::numbers::pi / 4);
            turn(rotMatrix, -std::numbers::pi / 4, 0, 0);
            break;
        case 2:  // front
            turn(rotMatrix, -std::numbers::pi / 2, 0, 0);
            break;
        case 3:  // right
            turn(rotMatrix, 0, -std::numbers::pi / 2, 0);
            turn(rotMatrix, 0, 0, -std::numbers::pi / 2);
            break;
        case 6:  // back
            turn(rotMatrix, std::numbers::pi / 2, 0, 0);
            turn(rotMatrix, 0, 0, -std::numbers::pi);
            break;
        case 7:  // left
            turn(rotMatrix, 0, std::numbers::pi / 2, 0);
            turn(rotMatrix, 0, 0, std::numbers::pi / 2);
            break;
        default:  // 0 (top) and numbers without a view
            break;
    }
}

void matrixFromView(RotMatrix* rotMatrix, CellLibraryPreviewControl::ViewRotationEnum orientation) {
    using View = CellLibraryPreviewControl::ViewRotationEnum;
    if (!rotMatrix) return;
    // The double nearest 1/180: each product below rounds to the integer overload's literal.
    const double f = fc_pi * 0.005555555555555556;
    zevRMatrix_getIdentity(rotMatrix);
    switch (orientation) {
        case View::ISO:
            turn(rotMatrix, 0, 0, f * 45);
            turn(rotMatrix, f * -45, 0, 0);
            break;
        case View::FRONT:
            turn(rotMatrix, f * -90, 0, 0);
            break;
        case View::RIGHT: {
            // One angle serves both turns, about y and then about z; -90 degrees gives
            // -1.5707963267948966.
            const double angle = f * -90;
            turn(rotMatrix, 0, angle, 0);
            turn(rotMatrix, 0, 0, angle);
            break;
        }
        case View::BACK:
            turn(rotMatrix, f * 90, 0, 0);
            turn(rotMatrix, 0, 0, f * -180);
            break;
        case View::LEFT: {
            const double angle = f * 90;
            turn(rotMatrix, 0, angle, 0);
            turn(rotMatrix, 0, 0, angle);
            break;
        }
        // A half turn about x; the numbered overload has no case for it.
        case View::BOTTOM:
            turn(rotMatrix, f * 180, 0, 0);
            break;
        default:  // TOP, UNDEFINED and values outside the enumeration
            break;
    }
}

}  // namespace Corvane::Olvenor::UI
