/*
 * Draws an element descriptor so that it fills a preview control. The range call yields two corner
 * points; the low one and the vector between them are passed on as the volume to show. The
 * control's native window supplies the content rectangle, which is turned into a toolkit rectangle
 * for the target. The rotation affects only the measured range here, as it is not handed to the
 * display call.
 */
#include "ui/preview/FittedDisplay.h"

#include <climits>

#include "platform/host/DPoint3d.h"
#include "platform/host/native/ZvElementDescr.h"
#include "platform/host/native/ZvGeometry.h"
#include "platform/host/native/ZvWindow.h"

namespace Corvane::Olvenor::UI {

namespace {
GeometryNET::DPoint3d managed(const ::DPoint3d& p) {
    GeometryNET::DPoint3d out;
    out.X = p.x;
    out.Y = p.y;
    out.Z = p.z;
    return out;
}
// Computed wide, so that no rectangle the host may hand back overflows; reversed ones are empty.
int inclusiveExtent(int first, int last) {
    // Both ends count: 0 to 99 gives 100, and 0 to -1 gives 0. The widest int range would give
    // 4294967296, which is capped at INT_MAX.
    const long long extent = static_cast<long long>(last) - first + 1;
    return extent <= 0 ? 0 : extent >= INT_MAX ? INT_MAX : static_cast<int>(extent);
}
}  // namespace

System::Drawing::Rectangle targetRectangle(const CvsRect& content) {
    System::Drawing::Rectangle rect;
    rect.X = content.left;
    rect.Y = content.top;
    rect.Width = inclusiveExtent(content.left, content.right);
    rect.Height = inclusiveExtent(content.top, content.bottom);
    return rect;
}

void displayFitted(VornPlatformNET::ElementPreview& control, ZVElementDescr* descriptor,
                   const VornPlatformNET::ViewFlags& flags, const RotMatrix* rangeRotation) {
    ::DPoint3d low{0, 0, 0};
    ::DPoint3d high{0, 0, 0};
    zevElmdscr_computeRange(&low, &high, descriptor, rangeRotation);
    ::DPoint3d extent{0, 0, 0};
    zevVec_subtractPoint(&extent, &high, &low);
    CvsRect content{0, 0, -1, -1};
    zevWindow_contentRectGetLocal(&content, control.GetNativeDialog());
    control.DisplayZVElementDescr(descriptor, flags, targetRectangle(content), nullptr, managed(low), managed(extent),
                                  false);
}

}  // namespace Corvane::Olvenor::UI
