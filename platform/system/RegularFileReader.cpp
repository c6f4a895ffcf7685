#include "platform/system/RegularFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <new>

#include "platform/system/FileOps.h"

namespace System::IO {

namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// Whole multiples of 1 MiB are shown as such: 67108864 gives "64 MiB", 1000 gives "1000 bytes".
std::string LimitText(std::size_t limit) {
    if (limit % (std::size_t(1) << 20) == 0) return std::to_string(limit >> 20) + " MiB";
    return std::to_string(limit) + " bytes";
}

RegularFileContent Failure(std::string problem) {
    RegularFileContent content;
    content.outcome = RegularFileContent::Outcome::Failed;
    content.problem = std::move(problem);
    return content;
}

RegularFileContent TooLarge(const std::string& path, std::size_t limit) {
    return Failure(Quoted(path) + " is larger than " + LimitText(limit));
}

// ENOTDIR means that an earlier part of the path is not a folder, so nothing can exist at the
// path.
bool IsMissing(int error) { return error == ENOENT || error == ENOTDIR; }

std::string NotRegular(const std::string& path, mode_t mode) {
    const char* kind = S_ISDIR(mode)                    ? "a folder, "
                       : S_ISFIFO(mode)                 ? "a pipe, "
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device, "
                       : S_ISSOCK(mode)                 ? "a socket, "
                                                        : "";
    return Quoted(path) + " is " + kind + "not a regular file";
}

struct Descriptor {
    FileOps& ops;
    int fd;
    ~Descriptor() {
        if (fd >= 0) ops.Close(fd);
    }
};

// Opens the file at `path` for reading if it is a regular file within the limit; *fd is then
// open (the caller closes it) and the outcome Read, else *fd is -1.
RegularFileContent OpenRegular(FileOps& ops, const std::string& path, std::size_t limit, int* fd, struct stat* info) {
    *fd = -1;
    if (ops.Stat(path.c_str(), info) != 0) {
        const int error = errno;
        if (IsMissing(error)) return {};
        return Failure("cannot open " + Quoted(path) + ": " + std::strerror(error));
    }
    if (!S_ISREG(info->st_mode)) return Failure(NotRegular(path, info->st_mode));

    // Without blocking, in case a pipe took the file's place since the look above.
    const int opened = ops.Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (opened < 0) {
        const int error = errno;
        if (IsMissing(error)) return {};
        return Failure("cannot open " + Quoted(path) + ": " + std::strerror(error));
    }
    Descriptor closer{ops, opened};
    if (ops.Fstat(opened, info) != 0) return Failure("cannot read " + Quoted(path) + ": " + std::strerror(errno));
    if (!S_ISREG(info->st_mode)) return Failure(NotRegular(path, info->st_mode));
    if (info->st_size < 0 || static_cast<std::size_t>(info->st_size) > limit) return TooLarge(path, limit);
    closer.fd = -1;
    *fd = opened;
    RegularFileContent content;
    content.outcome = RegularFileContent::Outcome::Read;
    return content;
}

}  // namespace

RegularFileContent RegularFileReader::ReadAll(const std::string& path, std::size_t limit) {
    FileOps& ops = FileOps::Current();
    struct stat info {};
    int fd = -1;
    if (RegularFileContent opened = OpenRegular(ops, path, limit, &fd, &info); fd < 0) return opened;
    Descriptor closer{ops, fd};
    const auto tooLarge = [&] { return TooLarge(path, limit); };

    RegularFileContent content;
    try {
        // One byte more than the size, so that a file that grew meanwhile is noticed and read
        // on, up to the limit.
        std::size_t capacity = static_cast<std::size_t>(info.st_size) + 1;
        content.data = std::make_unique_for_overwrite<char[]>(capacity);
        for (;;) {
            if (content.size == capacity) {
                if (capacity > limit) return tooLarge();
                const std::size_t larger = capacity > limit / 2 ? limit + 1 : capacity * 2;
                auto grown = std::make_unique_for_overwrite<char[]>(larger);
                std::memcpy(grown.get(), content.data.get(), content.size);
                content.data = std::move(grown);
                capacity = larger;
            }
            const ssize_t got = ops.Read(fd, content.data.get() + content.size, capacity - content.size);
            if (got == 0) break;
            if (got < 0) {
                if (errno == EINTR) continue;
                return Failure("cannot read " + Quoted(path) + ": " + std::strerror(errno));
            }
            content.size += static_cast<std::size_t>(got);
        }
    } catch (const std::bad_alloc&) {
        return Failure("not enough memory to read " + Quoted(path));
    }
    content.outcome = RegularFileContent::Outcome::Read;
    return content;
}

RegularFileContent RegularFileReader::ReadInPieces(const std::string& path, std::size_t limit,
                                                   const std::function<void(const char*, std::size_t)>& take,
                                                   std::size_t pieceSize) {
    FileOps& ops = FileOps::Current();
    struct stat info {};
    int fd = -1;
    if (RegularFileContent opened = OpenRegular(ops, path, limit, &fd, &info); fd < 0) return opened;
    Descriptor closer{ops, fd};
    std::unique_ptr<char[]> piece;
    try {
        piece = std::make_unique_for_overwrite<char[]>(pieceSize = pieceSize ? pieceSize : 1);
    } catch (const std::bad_alloc&) {
        return Failure("not enough memory to read " + Quoted(path));
    }
    std::size_t total = 0;
    for (;;) {
        const ssize_t got = ops.Read(fd, piece.get(), pieceSize);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return Failure("cannot read " + Quoted(path) + ": " + std::strerror(errno));
        }
        total += static_cast<std::size_t>(got);
        // A file that grew meanwhile is read on up to the limit, never past it.
        if (total > limit) return TooLarge(path, limit);
        take(piece.get(), static_cast<std::size_t>(got));
    }
    RegularFileContent content;
    content.outcome = RegularFileContent::Outcome::Read;
    return content;
}

}  // namespace System::IO
