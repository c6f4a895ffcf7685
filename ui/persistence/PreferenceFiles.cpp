#include "ui/persistence/PreferenceFiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "platform/host/ConfigurationManager.h"
#include "platform/system/Debug.h"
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

std::string PreferencePrefix() {
    const std::string prefix = QrixPlatformNET::ConfigurationManager::GetVariable("_QRX_HOMEPREFS");
    if (prefix.empty() || prefix.back() == '/') return prefix;
    std::error_code error;
    if (!std::filesystem::is_directory(prefix, error)) return prefix;
    static std::mutex lock;
    static std::set<std::string> told;
    std::lock_guard<std::mutex> guard(lock);
    if (told.insert(prefix).second) {
        const std::filesystem::path at(prefix);
        System::Diagnostics::Debug::WriteLine(
            "_QRX_HOMEPREFS \"" + prefix + "\" names a folder but does not end in \"/\": the preference files go beside it, into \"" +
            at.parent_path().string() + "\", named \"" + at.filename().string() + "...\"; end it in \"/\" to keep them inside.");
    }
    return prefix;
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
