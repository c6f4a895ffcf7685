#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace System::IO {

/// What reading a whole file came to.
struct RegularFileContent {
    /// What came of the reading.
    enum class Outcome {
        Read,     ///< the bytes are in data
        Missing,  ///< nothing at the path (or a folder on the way is missing)
        Failed    ///< something is there but was not read; problem says why
    };
    /// How the reading ended (Missing until a reading says otherwise).
    Outcome outcome = Outcome::Missing;
    /// The file's bytes, in memory that was not cleared before they were read into it.
    std::unique_ptr<char[]> data;
    /// How many bytes of data are the file's.
    std::size_t size = 0;
    /// Why it was not read, naming the file, e.g. "\"a.xml\" is not a regular file".
    std::string problem;
};

/// Reads the user's files: only regular files, and only up to a size limit, so a FIFO, a device
/// or an endless file at the path never hangs the caller or exhausts its memory. Nothing is
/// opened before the path is known to be a regular file, and the opened descriptor is checked
/// again (opened without blocking), so a file swapped meanwhile cannot slip through. Never
/// throws: running out of memory is reported as a failure like any other.
class RegularFileReader {
public:
    RegularFileReader() = delete;

    /// The size limit unless another is given: 64 MiB.
    static constexpr std::size_t DefaultLimit = std::size_t(64) << 20;

    /// Reads the whole file at the path into memory, if it is a regular file of at most `limit`
    /// bytes; otherwise the outcome says Missing or Failed, with the reason.
    static RegularFileContent ReadAll(const std::string& path, std::size_t limit = DefaultLimit);
    /// Reads the file as ReadAll does but hands its bytes to `take` a piece at a time (at most
    /// pieceSize bytes each, in order) instead of holding them all; the content returned holds no
    /// data. What `take` throws passes through, with the file closed.
    static RegularFileContent ReadInPieces(const std::string& path, std::size_t limit,
                                           const std::function<void(const char*, std::size_t)>& take,
                                           std::size_t pieceSize = std::size_t(1) << 20);
};

}  // namespace System::IO
