#pragma once

#include "platform/forms/UserControl.h"

namespace Corvane::ZelObjects {

/// A user control that shows one or more property grids.
class MultiPropertyGrid : public System::Windows::Forms::UserControl {
public:
    /// Repaints every grid with the values it holds now.
    virtual void RefreshAllPropertyGrids();
};

}  // namespace Corvane::ZelObjects
