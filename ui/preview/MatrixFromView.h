#pragma once

// Internal to the library (the preview controls); not part of the interface offered to add-ins.

#include <cstdint>

#include "platform/host/native/ZvTypes.h"
#include "ui/preview/CellLibraryPreviewControl.h"

namespace Corvane::Olvenor::UI {

/// Fills `rotMatrix` with the rotation of a named view orientation, from the identity and by at
/// most two in-place turns of zevRMatrix_rotate. Codes without an orientation give the identity;
/// whatever the matrix held before is ignored. A null matrix is ignored.
///
/// View numbers: 0 top, 1 isometric, 2 front, 3 right, 6 back, 7 left (no bottom).
void matrixFromView(RotMatrix* rotMatrix, std::int32_t viewNum);
/// The same orientations by the control's own coding, which also has a bottom view. Both
/// overloads give the same matrix, bit for bit, for the same orientation.
void matrixFromView(RotMatrix* rotMatrix, CellLibraryPreviewControl::ViewRotationEnum orientation);

}  // namespace Corvane::Olvenor::UI
