/*
 * Draws a descriptor chain into the dialog's native window and records what was asked and what
 * came back. The arguments go into the record first, then are converted to native types for the
 * draw; with a rotation, a temporary turned copy is drawn in place of the caller's chain. The
 * status is filled in before the record is stored, and a repaint is requested last.
 */
#include "platform/host/ElementPreview.h"

#include "platform/host/native/ZvGeometry.h"

namespace Corvane::VornPlatformNET {

namespace {
::DPoint3d ToNative(const GeometryNET::DPoint3d& p) { return ::DPoint3d{p.X, p.Y, p.Z}; }
}  // namespace

int ElementPreview::DisplayZVElementDescr(ZVElementDescr* ed, const ViewFlags& flags,
                                          System::Drawing::Rectangle rect,
                                          const GeometryNET::DMatrix3d* rotationOrNull,
                                          GeometryNET::DPoint3d origin, GeometryNET::DPoint3d delta, bool flag) {
    DisplayCall call;
    call.descriptor = ed;
    call.flags = flags;
    call.rect = rect;
    call.hasRotation = rotationOrNull != nullptr;
    if (rotationOrNull) call.rotation = *rotationOrNull;
    call.origin = origin;
    call.delta = delta;
    call.flag = flag;

    const ::DPoint3d nativeOrigin = ToNative(origin);
    const ::DPoint3d nativeDelta = ToNative(delta);
    const ZVViewFlags& nativeFlags = flags.ToNative();
    if (!rotationOrNull) {
        call.status = zevWindow_displayElementDescr(GetNativeDialog(), ed, &nativeFlags, rect.X, rect.Y, rect.Width,
                                                    rect.Height, &nativeOrigin, &nativeDelta);
    } else {
        // The matrix is copied index for index, row to row, without transposing.
        RotMatrix rotation;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) rotation.form3d[r][c] = rotationOrNull->M[r][c];
        Transform transform;
        zevTMatrix_fromRMatrix(&transform, &rotation);
        // Duplicate, transform and display form a chain: the first failure skips the later steps
        // and becomes the returned status. Freeing stands outside the chain, so a copy whose
        // transform or display failed is not leaked.
        ZVElementDescr* turned = nullptr;
        call.status = zevElmdscr_duplicate(&turned, ed);
        if (call.status == ZV_SUCCESS) call.status = zevElmdscr_transform(turned, &transform);
        if (call.status == ZV_SUCCESS)
            call.status = zevWindow_displayElementDescr(GetNativeDialog(), turned, &nativeFlags, rect.X, rect.Y,
                                                        rect.Width, rect.Height, &nativeOrigin, &nativeDelta);
        zevElmdscr_freeAll(&turned);
    }
    // Dropping the older half at once keeps recording amortised constant time.
    if (m_displayCalls.size() >= kMaxDisplayCalls)
        m_displayCalls.erase(m_displayCalls.begin(), m_displayCalls.begin() + kMaxDisplayCalls / 2);
    // Stored after the trim, so the size stays within the limit: a full record of 4096 calls drops
    // to 2048 and becomes 2049 here.
    m_displayCalls.push_back(call);
    // New pixels in the native window show in the control's window at its next repaint; a draw
    // made while the control paints is part of that paint already.
    if (!IsPainting()) Invalidate();
    return call.status;
}

}  // namespace Corvane::VornPlatformNET
