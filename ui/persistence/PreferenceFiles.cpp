#include "ui/persistence/PreferenceFiles.h"

#include <cerrno>
#include <cstring>

#include "platform/system/Exception.h"
#include "platform/system/FileOps.h"

namespace Corvane::Olvenor::UI {

namespace {
constexpr int kMaxCopies = 10000;
}

std::string SanitizeFileNamePart(std::string_view part) {
    std::string result(part);
    for (auto& c : result)
        if (c == '/' || c == '\\' || c == '\0') c = '_';
    return result;
}

std::string QuarantineFile(const std::string& path) {
    const std::string first = path + ".corrupt";
    auto& ops = System::IO::FileOps::Current();
    std::string target = first;
    int error = 0;
    for (int copy = 1; copy <= kMaxCopies; ++copy) {
        if (copy > 1) target = first + "." + std::to_string(copy);
        if (ops.RenameNoReplace(path.c_str(), target.c_str()) == 0) return target;
        error = errno;
        if (error != EEXIST) break;
    }
    throw System::IOException("Cannot move \"" + path + "\" aside to \"" + target + "\": " + std::strerror(error));
}

}  // namespace Corvane::Olvenor::UI
