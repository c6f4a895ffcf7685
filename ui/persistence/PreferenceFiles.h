#pragma once

#include <string>
#include <string_view>

namespace Corvane::Olvenor::UI {

/// A part of a preference file name taken from outside (a class name, a unit label, a workset
/// name) with the characters that would lead out of the preference folder or cut the name short
/// replaced: '/', '\' and NUL become '_'. Any other name comes back byte for byte.
std::string SanitizeFileNamePart(std::string_view part);

/// The value of "_QRX_HOMEPREFS", the prefix every preference file name starts with. The value
/// is used as it is, a plain prefix, as stored files rely on; when it names an existing folder
/// without a trailing separator (the files then go beside that folder, not into it), one debug
/// line per value says where they go.
std::string PreferencePrefix();

/// Moves a file that cannot be read out of the way of the next save, under a name of its own:
/// path + ".corrupt", or path + ".corrupt.2", ".corrupt.3", ... when that is taken, so a copy set
/// aside earlier is never replaced. Returns the new name. Throws System::IOException naming both
/// files and the cause when the move fails; the file then stays where it was.
std::string QuarantineFile(const std::string& path);

}  // namespace Corvane::Olvenor::UI
