#include "platform/zel/MultiPropertyGrid.h"

namespace Corvane::ZelObjects {

// The grids are painted as part of this control.
void MultiPropertyGrid::RefreshAllPropertyGrids() { Refresh(); }

}  // namespace Corvane::ZelObjects
