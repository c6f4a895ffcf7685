#include "platform/system/RegularFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "platform/system/FileOps.h"

namespace System::IO {

namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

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
    ~Descriptor() { ops.Close(fd); }
};

}  // namespace

RegularFileContent RegularFileReader::ReadAll(const std::string& path, std::size_t limit) {
    FileOps& ops = FileOps::Current();
    struct stat info {};
    if (ops.Stat(path.c_str(), &info) != 0) {
        const int error = errno;
        if (IsMissing(error)) return {};
        return Failure("cannot open " + Quoted(path) + ": " + std::strerror(error));
    }
    if (!S_ISREG(info.st_mode)) return Failure(NotRegular(path, info.st_mode));

    // Without blocking, in case a pipe took the file's place since the look above.
    const int fd = ops.Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0) {
        const int error = errno;
        if (IsMissing(error)) return {};
        return Failure("cannot open " + Quoted(path) + ": " + std::strerror(error));
    }
    Descriptor closer{ops, fd};
    if (ops.Fstat(fd, &info) != 0) return Failure("cannot read " + Quoted(path) + ": " + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return Failure(NotRegular(path, info.st_mode));
    const auto tooLarge = [&] { return Failure(Quoted(path) + " is larger than " + LimitText(limit)); };
    if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > limit) return tooLarge();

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

}  // namespace System::IO
