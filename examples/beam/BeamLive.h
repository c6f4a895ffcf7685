#pragma once

#include <string>
#include <vector>

namespace BeamSample {

// The live mode of the sample: the element-set tool starts on the simulated host and its panel
// is shown in a desktop window, to be used by hand. Closing the window ends the tool as the
// host ends it when its settings window is closed (as with reset): the panel stores its
// controls, the tool its instance's values, and the next start, live or not, begins from them.
//
//   beam_demo --live <output-folder> <cell-library-folder> [--scale N]
//
// Each value that could not be stored is told in a line of its own. SIGHUP (the terminal
// closed) and SIGQUIT close the window as Ctrl+C and SIGTERM do, so the values are stored.
//
// Returns the program's exit code: 0 once the window was closed and the values stored, 1 when
// there is no display (said in one line), a value could not be stored, the display went away
// (the values are stored all the same) or the session failed, 2 for bad arguments. Built
// without SDL2, it says so and returns 1.
int LiveMain(const std::vector<std::string>& args);

}  // namespace BeamSample
