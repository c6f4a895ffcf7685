/*
 * Hands each lookup straight to the native variable store and keeps nothing itself.
 */
#include "platform/host/ConfigurationManager.h"

#include "platform/host/native/ZvConfig.h"

namespace Corvane::QrixPlatformNET {

std::string ConfigurationManager::GetVariable(const std::string& name) {
    return zevConfig_getVariable(name.c_str());
}

}  // namespace Corvane::QrixPlatformNET
