#include "ui/persistence/PreferenceFiles.h"

#include <sys/stat.h>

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

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
}  // namespace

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

std::string QuarantineFile(const std::string& path) { return QuarantineFile(path, ".corrupt"); }

std::string QuarantineFile(const std::string& path, const std::string& suffix) {
    const std::string first = path + suffix;
    auto& ops = System::IO::FileOps::Current();
    std::string target = first;
    int error = 0;
    for (int copy = 1; copy <= kMaxCopies; ++copy) {
        if (copy > 1) target = first + "." + std::to_string(copy);
        if (ops.RenameNoReplace(path.c_str(), target.c_str()) == 0) return target;
        error = errno;
        if (error != EEXIST) break;
    }
    throw System::IOException("Cannot move " + Quoted(path) + " aside to " + Quoted(target) + ": " +
                              std::strerror(error));
}

void LeftInPlaceFiles::Remember(const std::string& path, Reason reason, std::optional<std::string> bytesNow) {
    m_files.try_emplace(path, Entry{reason, std::move(bytesNow)});
}

void LeftInPlaceFiles::Forget(const std::string& path) { m_files.erase(path); }

LeftInPlaceFiles::Verdict LeftInPlaceFiles::BeforeSave(const std::string& path, std::string_view bytes,
                                                       const std::string& linePrefix) {
    const auto found = m_files.find(path);
    if (found == m_files.end()) return Verdict::Write;
    const Entry& entry = found->second;
    // Only a regular file is kept or moved: what is gone (or was never there) needs neither, and
    // a folder or a pipe in its place is refused by the writer, which says why.
    struct stat info {};
    if (System::IO::FileOps::Current().Stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        m_files.erase(found);
        return Verdict::Write;
    }
    if (entry.bytes && *entry.bytes == bytes) {
        System::Diagnostics::Debug::WriteLine(linePrefix + Quoted(path) +
                                              " was left as it was found and no value changed since; it is kept "
                                              "and nothing was written.");
        return Verdict::Keep;
    }
    std::string moved;
    try {
        moved = QuarantineFile(path, entry.reason == Reason::NotWellFormed ? ".corrupt" : ".unread");
    } catch (const System::IOException& e) {
        throw System::IOException("Cannot write " + Quoted(path) +
                                  ": the file found there was left as it was, and it cannot be moved aside (" +
                                  e.Message() + "); it is kept and the values were not written.");
    }
    m_files.erase(found);
    System::Diagnostics::Debug::WriteLine(linePrefix + Quoted(path) +
                                          " was left as it was found; values changed since, so it was moved to " +
                                          Quoted(moved) + " before they were written.");
    return Verdict::Write;
}

}  // namespace Corvane::Olvenor::UI
