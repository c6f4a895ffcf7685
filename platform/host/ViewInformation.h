#pragma once

#include "platform/host/ViewFlags.h"

namespace Corvane::VornPlatformNET {

/// The host's view settings.
class ViewInformation {
public:
    ViewInformation() = delete;

    /// The flags a new view starts with: wireframe, own background, no extra edges.
    static ViewFlags GetDefaultFlags() { return ViewFlags(zevView_getDefaultFlags()); }
};

}  // namespace Corvane::VornPlatformNET
