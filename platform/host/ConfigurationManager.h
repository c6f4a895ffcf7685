#pragma once

#include <string>

namespace Corvane::QrixPlatformNET {

/// The host's configuration variables, read through the managed interface. Reads the same store
/// as the native zevConfig_getVariable; set variables up with SimulatedHost::SetVariable.
class ConfigurationManager {
public:
    ConfigurationManager() = delete;

    /// The variable's text; "" for an undefined variable.
    static std::string GetVariable(const std::string& name);
};

}  // namespace Corvane::QrixPlatformNET
