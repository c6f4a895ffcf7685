#pragma once

#include <cstddef>
#include <vector>

#include "platform/forms/Drawing.h"
#include "platform/host/DMatrix3d.h"
#include "platform/host/DPoint3d.h"
#include "platform/host/DialogBoxHost.h"
#include "platform/host/ViewFlags.h"
#include "platform/host/native/ZvElementDescr.h"

namespace Corvane::VornPlatformNET {

/// The host's element preview control: draws element descriptors into its native window.
/// Paint, resize, parent, client-size and message handling are the toolkit's own.
class ElementPreview : public DialogBoxHost {
public:
    /// What one DisplayZVElementDescr call was given, and what it returned.
    struct DisplayCall {
        const ZVElementDescr* descriptor = nullptr;  ///< for comparing only: it may be freed since
        /// The call's arguments as given (`rect` in window pixels, `origin` and `delta` the box in
        /// model units, `hasRotation` false for a null rotation) and the status it returned (0:
        /// drawn).
        ///@{
        ViewFlags flags;
        System::Drawing::Rectangle rect;
        bool hasRotation = false;
        GeometryNET::DMatrix3d rotation;  ///< the identity when none was given
        GeometryNET::DPoint3d origin;
        GeometryNET::DPoint3d delta;
        bool flag = false;
        int status = 0;
        ///@}
    };

    ElementPreview() = default;

    /// Draws the chain `ed` (not taken over) into the native window, fitting the box from
    /// `origin` to origin + delta into `rect` (window pixels), in the render mode of `flags`.
    /// The target rectangle is cleared to the view's background first. With a rotation, the
    /// chain is drawn turned by it (a turned copy is drawn and freed; `ed` is not changed), and
    /// the box is taken in the turned coordinates. `flag` is recorded; the simulated host gives
    /// it no further meaning. Returns the native display status (0: drawn). Every call is
    /// recorded, drawn or not; the record keeps the latest kMaxDisplayCalls calls, so a preview
    /// shown for a long time in a window does not grow without end.
    virtual int DisplayZVElementDescr(ZVElementDescr* ed, const ViewFlags& flags, System::Drawing::Rectangle rect,
                                      const GeometryNET::DMatrix3d* rotationOrNull, GeometryNET::DPoint3d origin,
                                      GeometryNET::DPoint3d delta, bool flag);

    /// How many display calls the record keeps; older ones are dropped first.
    static constexpr std::size_t kMaxDisplayCalls = 4096;
    /// The recorded display calls, oldest first, and forgetting them.
    ///@{
    const std::vector<DisplayCall>& GetDisplayCalls() const noexcept { return m_displayCalls; }
    void ClearDisplayCalls() { m_displayCalls.clear(); }
    ///@}

private:
    std::vector<DisplayCall> m_displayCalls;
};

}  // namespace Corvane::VornPlatformNET
