#pragma once

#include "platform/host/native/ZvWindow.h"

namespace Corvane::VornPlatformNET {

/// How a view draws: render mode number (0 wireframe, 3 hidden line, 6 smooth; see ZvWindow.h),
/// white background instead of the view's own, face edges drawn in smooth mode. A plain value.
class ViewFlags {
public:
    ///@{
    /// Wireframe with the view's own background, or the native flags given.
    ViewFlags() = default;
    explicit ViewFlags(const ZVViewFlags& native) : m_native(native) {}
    ///@}

    ///@{
    /// The render mode number: 0 wireframe (the default), 3 hidden line, 6 smooth.
    int GetRenderMode() const noexcept { return m_native.renderMode; }
    void SetRenderMode(int value) noexcept { m_native.renderMode = value; }
    ///@}
    ///@{
    /// Draws on white instead of the view's own background (false by default).
    bool GetOverrideBackground() const noexcept { return m_native.overrideBackground; }
    void SetOverrideBackground(bool value) noexcept { m_native.overrideBackground = value; }
    ///@}
    ///@{
    /// Draws face edges in smooth mode (false by default).
    bool GetRenderDisplayEdges() const noexcept { return m_native.renderDisplayEdges; }
    void SetRenderDisplayEdges(bool value) noexcept { m_native.renderDisplayEdges = value; }
    ///@}

    /// The flags as the native display call takes them.
    const ZVViewFlags& ToNative() const noexcept { return m_native; }

    /// Equal when every native flag is.
    friend bool operator==(const ViewFlags& a, const ViewFlags& b) noexcept {
        return a.m_native.renderMode == b.m_native.renderMode &&
               a.m_native.overrideBackground == b.m_native.overrideBackground &&
               a.m_native.renderDisplayEdges == b.m_native.renderDisplayEdges && a.m_native.fill == b.m_native.fill;
    }

private:
    ZVViewFlags m_native;
};

}  // namespace Corvane::VornPlatformNET
