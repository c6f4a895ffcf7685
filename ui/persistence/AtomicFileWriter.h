#pragma once

#include <string>
#include <string_view>

namespace Corvane::Olvenor::UI {

/// Replaces a file's content all at once: readers and a crash see either the old content or the
/// new, never a mix or a truncated file.
class AtomicFileWriter {
public:
    AtomicFileWriter() = delete;

    /// Writes the bytes to a new temporary file beside `path` (created with the permissions of
    /// the file it replaces, or 0666 less the umask), flushes it to disk and renames it over
    /// `path`. On failure the temporary file is removed, an earlier file at `path` is left as it
    /// was, and System::IOException is thrown naming the file and the cause.
    static void WriteAll(const std::string& path, std::string_view bytes);
};

}  // namespace Corvane::Olvenor::UI
