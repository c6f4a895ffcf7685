#include "examples/beam/BeamDemoHost.h"

#include "platform/host/SimulatedHost.h"

namespace BeamSample {

using Corvane::QrixPlatformNET::SimulatedHost;

void SetUpDemoHost(const std::string& prefs, const std::string& cells,
                   const std::shared_ptr<Corvane::QrixPlatformNET::AddIn>& addIn) {
    SimulatedHost::Reset();
    SimulatedHost::SetVariable("_QRX_HOMEPREFS", prefs);
    SimulatedHost::SetVariable("_QRX_WORKSETNAME", "Demo");
    SimulatedHost::SetVariable("ZV_CELL", cells);
    SimulatedHost::SetActiveModel("Demo model", "m");
    SimulatedHost::RegisterAddIn(addIn);
}

}  // namespace BeamSample
