#pragma once

#include <map>
#include <optional>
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
/// The same under another suffix: path + suffix, then path + suffix + ".2", ...
std::string QuarantineFile(const std::string& path, const std::string& suffix);

/// The preference files that were found when values were restored but left where they were
/// (they could not be read, or could not be moved aside), each with what a save would have
/// written right then. A later save of such a file keeps it while it would still write the same
/// (the user changed nothing, and the file may hold what the user wants back); once the values
/// differ, the file is moved aside before it is replaced, so the user's copy is never lost.
class LeftInPlaceFiles {
public:
    /// How a file was left in place: one that could not be read is set aside as
    /// `<file>.unread` (`.unread.2`, ...), one that was not well-formed as `<file>.corrupt`.
    enum class Reason { NotRead, NotWellFormed };
    /// What to do with the values about to be written.
    enum class Verdict { Write, Keep };

    /// Notes a file left in place and the bytes a save would have written then (none when they
    /// could not be made: the next save then always moves the file aside first). A file already
    /// noted keeps its first bytes: what counts is what the user saw at the start.
    void Remember(const std::string& path, Reason reason, std::optional<std::string> bytesNow);
    /// The file was read (or is gone): it is no longer left in place.
    void Forget(const std::string& path);

    /// Before `bytes` are written to `path`: Keep when the file was left in place and the bytes
    /// are what they were then; Write otherwise, after moving a file left in place aside. Writes
    /// one line to the debug channel, beginning with `linePrefix`, whenever it keeps or moves a
    /// file. Throws System::IOException when the file cannot be moved aside; it is then kept and
    /// nothing may be written.
    Verdict BeforeSave(const std::string& path, std::string_view bytes, const std::string& linePrefix);

private:
    struct Entry {
        Reason reason;
        std::optional<std::string> bytes;
    };
    std::map<std::string, Entry> m_files;
};

}  // namespace Corvane::Olvenor::UI
