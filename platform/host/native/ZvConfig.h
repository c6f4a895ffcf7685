#pragma once

/// @file
/// Configuration variables of the simulated host.

#include <string>

#include "platform/host/native/ZvTypes.h"

/// Configuration variables by name: set (a null or empty name is ignored, a null value is stored as
/// ""), remove, read unexpanded, and ask whether one is defined. SimulatedHost::SetVariable uses
/// the same store.
///@{
void zevConfig_setVariable(const char* name, const char* value);
void zevConfig_removeVariable(const char* name);
std::string zevConfig_getVariable(const char* name);  ///< "" when undefined
bool zevConfig_isDefined(const char* name);
///@}
/// The value with every "$(NAME)" replaced by that variable's expanded value (undefined: "");
/// references nested deeper than 16 levels, or cyclic ones, expand to "".
std::string zevConfig_getExpandedVariable(const char* name);
/// Removes every variable.
void zevConfig_clear();
