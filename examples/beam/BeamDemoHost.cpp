/*
 * Puts the simulated host into the state the sample's programs expect, and turns an exception that
 * escapes one of them into a message and exit code 1.
 */
#include "examples/beam/BeamDemoHost.h"

#include <exception>
#include <iostream>

#include "platform/host/SimulatedHost.h"
#include "platform/system/Exception.h"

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

int RunReportingFailures(const std::function<int()>& run) {
    try {
        return run();
    } catch (const System::Exception& error) {
        // Flushing first keeps the program's earlier output ahead of the error when both streams
        // go to one terminal.
        std::cout.flush();
        std::cerr << "beam_demo: " << error.GetTypeFullName() << ": " << error.Message() << "\n";
    } catch (const std::exception& error) {
        std::cout.flush();
        std::cerr << "beam_demo: " << error.what() << "\n";
    }
    // Reached only after a caught exception; a normal return leaves the host session as the
    // program left it.
    SimulatedHost::Reset();
    return 1;
}

}  // namespace BeamSample
