/*
 * Answers every live-mode request with one error line and exit code 1.
 */
#include <iostream>

#include "examples/beam/BeamLive.h"

namespace BeamSample {

int LiveMain(const std::vector<std::string>&) {
    std::cerr << "beam_demo: no live mode: this build has no desktop window (built without SDL2)\n";
    return 1;
}

}  // namespace BeamSample
