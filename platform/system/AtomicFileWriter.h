#pragma once

#include <string>
#include <string_view>

namespace System::IO {

/// Replaces a file's content all at once: readers and a crash see either the old content or the
/// new, never a mix or a truncated file. Every file a user keeps is written through it.
///
/// The bytes go to a new temporary file beside the file they replace (".<name>.<random>.tmp",
/// created exclusively, locked while it is written), are flushed to disk, and the temporary
/// file is renamed over the target; the folder is flushed before and after the rename. A
/// temporary file that no live writer holds (a save that was killed) is removed by the next save
/// of the same target; another writer's temporary file is never touched, so two processes may
/// save the same file at once and the file is always one of the two, whole.
///
/// A symbolic link at the path stays a link: the file it leads to is replaced, in that file's own
/// folder. The replacement keeps the permissions of the file it replaces (new files get 0666 less
/// the umask). A file that the user made read-only, or anything that is not a regular file (a
/// folder, a device, a pipe), is refused and left untouched.
class AtomicFileWriter {
public:
    AtomicFileWriter() = delete;

    /// On failure the temporary file is removed, an earlier file at `path` is left as it was,
    /// and System::IOException is thrown naming the file and the cause. A failure to flush the
    /// folder after the rename, when the new content is already in place, is reported on the
    /// debug channel instead.
    static void WriteAll(const std::string& path, std::string_view bytes);
};

}  // namespace System::IO
