#pragma once

// The atomic writer lives with the platform, which writes the user's files too; this name stays
// for add-ins that include it from here.
#include "platform/system/AtomicFileWriter.h"

namespace Corvane::Olvenor::UI {
using System::IO::AtomicFileWriter;
}  // namespace Corvane::Olvenor::UI
