#pragma once

// Internal to the library (the preview controls); not part of the interface offered to add-ins.

#include "platform/forms/Drawing.h"
#include "platform/host/ElementPreview.h"
#include "platform/host/ViewFlags.h"
#include "platform/host/native/ZvTypes.h"

namespace Corvane::Olvenor::UI {

/// The toolkit rectangle covering a native content rectangle, whose right and bottom are inclusive.
System::Drawing::Rectangle targetRectangle(const CvsRect& content);

/// Draws `descriptor` through `control`, fitting the descriptor's range (taken in `rangeRotation`,
/// or as it lies when that is null) into the control's whole native window. All fitting is the
/// host's; the statuses of the host calls are not looked at.
void displayFitted(VornPlatformNET::ElementPreview& control, ZVElementDescr* descriptor,
                   const VornPlatformNET::ViewFlags& flags, const RotMatrix* rangeRotation);

}  // namespace Corvane::Olvenor::UI
