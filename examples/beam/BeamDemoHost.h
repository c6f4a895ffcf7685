#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/host/AddIn.h"

namespace BeamSample {

// The simulated host as the sample's programs set it up: a fresh session with
// "_QRX_HOMEPREFS" the output folder (given with its trailing "/"), "_QRX_WORKSETNAME" "Demo",
// "ZV_CELL" the cell-library folder, the model "Demo model" in metres, and the add-in.
void SetUpDemoHost(const std::string& prefs, const std::string& cells,
                   const std::shared_ptr<Corvane::QrixPlatformNET::AddIn>& addIn);

// Runs one of the sample's programs: its result, or, when it throws, the error on stderr as
// "beam_demo: ..." (after what it printed so far), a fresh host session and 1.
int RunReportingFailures(const std::function<int()>& run);

}  // namespace BeamSample
