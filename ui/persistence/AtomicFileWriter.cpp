#include "ui/persistence/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "platform/system/Debug.h"
#include "platform/system/Exception.h"
#include "ui/persistence/FileOps.h"

namespace Corvane::Olvenor::UI {

namespace {

std::string ErrorText(int error) { return std::strerror(error); }

[[noreturn]] void Fail(const std::string& path, const char* step, int error) {
    throw System::IOException("Cannot write \"" + path + "\" (" + step + "): " + ErrorText(error));
}

// "dir/name" -> "dir", "name" -> ".", "/name" -> "/".
std::string DirectoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string RandomSuffix() {
    static std::mt19937_64 generator{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix(8, ' ');
    for (auto& c : suffix) c = alphabet[generator() % (sizeof alphabet - 1)];
    return suffix;
}

// A hidden name in the same directory, short enough for any file-name limit.
std::string TemporaryName(const std::string& path) {
    std::string directory = DirectoryOf(path);
    auto slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.size() > 200) base.resize(200);
    std::string prefix = directory == "/" ? "/" : directory + "/";
    return prefix + "." + base + "." + RandomSuffix() + ".tmp";
}

// Makes the rename durable. The new content is already in place when this runs, so a failure
// here is reported on the debug channel instead of as a failed write.
void SyncDirectory(FileOps& ops, const std::string& path) {
    std::string directory = DirectoryOf(path);
    int fd = ops.Open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    int error = 0;
    if (fd < 0) {
        error = errno;
    } else {
        while (ops.Fsync(fd) != 0) {
            if (errno == EINTR) continue;
            // Some file systems cannot flush a directory; nothing is lost by that.
            if (errno != EINVAL) error = errno;
            break;
        }
        ops.Close(fd);
    }
    if (error != 0)
        System::Diagnostics::Debug::WriteLine("Wrote \"" + path + "\" but could not flush its directory \"" +
                                              directory + "\": " + ErrorText(error));
}

}  // namespace

void AtomicFileWriter::WriteAll(const std::string& path, std::string_view bytes) {
    FileOps& ops = FileOps::Current();
    if (path.empty() || path.back() == '/') Fail(path, "no file name", EISDIR);

    struct stat old {};
    bool replacing = ops.Stat(path.c_str(), &old) == 0;
    mode_t mode = replacing ? (old.st_mode & 07777) : 0666;

    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = TemporaryName(path);
        fd = ops.Open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && (errno != EEXIST || attempt >= 100)) Fail(path, "cannot create a temporary file", errno);
    }

    // From here on every failure removes the temporary file before reporting.
    auto abandon = [&](const char* step, int error, bool open) {
        if (open) ops.Close(fd);
        ops.Unlink(temp.c_str());
        Fail(path, step, error);
    };

    // open() applies the umask; the replacement keeps exactly the old file's permissions.
    // Failing that, the new file's permissions are only narrower, so the write goes on.
    if (replacing) ops.Fchmod(fd, mode);

    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ops.Write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            abandon("writing failed", errno, true);
        }
        if (written == 0) abandon("writing failed", EIO, true);
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    while (ops.Fsync(fd) != 0) {
        if (errno != EINTR) abandon("flushing to disk failed", errno, true);
    }
    // The descriptor is gone after close whatever it returns; EINTR after a successful fsync
    // loses nothing.
    if (ops.Close(fd) != 0 && errno != EINTR) abandon("closing failed", errno, false);
    if (ops.Rename(temp.c_str(), path.c_str()) != 0) abandon("replacing the file failed", errno, false);

    SyncDirectory(ops, path);
}

}  // namespace Corvane::Olvenor::UI
