#pragma once

#include <string>
#include <string_view>

namespace Corvane::Olvenor::UI {

/// A part of a preference file name taken from outside (a class name, a unit label, a workset
/// name) with the characters that would lead out of the preference folder or cut the name short
/// replaced: '/', '\' and NUL become '_'. Any other name comes back byte for byte.
std::string SanitizeFileNamePart(std::string_view part);

/// Moves a file that cannot be read out of the way of the next save: renames it to
/// path + ".corrupt", replacing an older file of that name, and returns the new name.
/// Throws System::IOException naming both files and the cause when the rename fails.
std::string QuarantineFile(const std::string& path);

}  // namespace Corvane::Olvenor::UI
