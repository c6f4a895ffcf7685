#pragma once

// The file-system operations live with the platform's atomic writer; these names stay for
// add-ins and tests that include them from here.
#include "platform/system/FileOps.h"

namespace Corvane::Olvenor::UI {
using System::IO::FileOps;
using System::IO::ScopedFileOps;
}  // namespace Corvane::Olvenor::UI
