#include "ui/persistence/PreferenceFiles.h"

#include <cerrno>
#include <cstring>

#include "platform/system/Exception.h"
#include "ui/persistence/FileOps.h"

namespace Corvane::Olvenor::UI {

std::string SanitizeFileNamePart(std::string_view part) {
    std::string result(part);
    for (auto& c : result)
        if (c == '/' || c == '\\' || c == '\0') c = '_';
    return result;
}

std::string QuarantineFile(const std::string& path) {
    std::string target = path + ".corrupt";
    if (FileOps::Current().Rename(path.c_str(), target.c_str()) != 0) {
        int error = errno;
        throw System::IOException("Cannot move \"" + path + "\" aside to \"" + target + "\": " +
                                  std::strerror(error));
    }
    return target;
}

}  // namespace Corvane::Olvenor::UI
