#include "platform/system/AtomicFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <random>

#include "platform/system/Debug.h"
#include "platform/system/Exception.h"
#include "platform/system/FileOps.h"

namespace System::IO {

namespace {

constexpr std::size_t kSuffixLength = 8;
constexpr std::size_t kMaxBaseLength = 200;
constexpr int kMaxLinks = 40;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

[[noreturn]] void Fail(const std::string& path, const std::string& cause) {
    throw IOException("Cannot write " + Quoted(path) + ": " + cause);
}

[[noreturn]] void Fail(const std::string& path, const char* step, int error) {
    throw IOException("Cannot write " + Quoted(path) + " (" + step + "): " + std::strerror(error));
}

// "dir/name" -> "dir", "name" -> ".", "/name" -> "/".
std::string DirectoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Join(const std::string& directory, const std::string& name) {
    return directory == "/" ? "/" + name : directory + "/" + name;
}

const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

bool IsSuffixChar(char c) { return std::strchr(kAlphabet, c) != nullptr && c != '\0'; }

// Seeded anew in each process, so that processes forked from one another do not draw the same
// names in step.
std::string RandomSuffix() {
    thread_local std::mt19937_64 generator;
    thread_local pid_t seededFor = 0;
    if (seededFor != ::getpid()) {
        seededFor = ::getpid();
        generator.seed(std::random_device{}() ^ (static_cast<std::uint64_t>(seededFor) << 32));
    }
    std::string suffix(kSuffixLength, ' ');
    for (auto& c : suffix) c = kAlphabet[generator() % (sizeof kAlphabet - 1)];
    return suffix;
}

// The hidden name a save of `base` gives its temporary file, less the random part: short
// enough for any file-name limit.
std::string TemporaryPrefix(const std::string& base) {
    return "." + base.substr(0, kMaxBaseLength) + ".";
}

bool IsTemporaryOf(const char* name, const std::string& prefix) {
    const std::size_t length = std::strlen(name);
    if (length != prefix.size() + kSuffixLength + 4) return false;
    if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0) return false;
    if (std::strcmp(name + prefix.size() + kSuffixLength, ".tmp") != 0) return false;
    for (std::size_t i = 0; i < kSuffixLength; ++i)
        if (!IsSuffixChar(name[prefix.size() + i])) return false;
    return true;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The file a save of `path` replaces: `path` itself, or where its chain of symbolic links
// leads (which need not exist yet). The folders on the way are the kernel's to follow.
std::string FollowLinks(FileOps& ops, const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat info {};
        if (ops.Lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        char buffer[PATH_MAX];
        const ssize_t length = ops.Readlink(current.c_str(), buffer, sizeof buffer);
        if (length < 0) Fail(path, "cannot follow the symbolic link", errno);
        if (static_cast<std::size_t>(length) >= sizeof buffer) Fail(path, "cannot follow the symbolic link", ENAMETOOLONG);
        const std::string target(buffer, static_cast<std::size_t>(length));
        if (target.empty()) Fail(path, "cannot follow the symbolic link", ENOENT);
        current = target[0] == '/' ? target : Join(DirectoryOf(current), target);
    }
    Fail(path, "cannot follow the symbolic link", ELOOP);
}

// Whether the user took away the right to write the file: the owner's write bit for the
// owner (which holds even for a privileged process), the system's answer for anyone else.
bool IsReadOnly(const std::string& target, const struct stat& info) {
    if (info.st_uid == ::geteuid()) return (info.st_mode & S_IWUSR) == 0;
    return ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0;
}

// Removes the temporary files of earlier saves of the target that no live writer holds: a
// writer holds a lock on its file until the file is renamed, so one that can be locked here
// belongs to a save that was killed. Best effort; nothing here fails the save.
void RemoveStaleTemporaries(FileOps& ops, const std::string& directory, const std::string& prefix) {
    DIR* folder = ::opendir(directory.c_str());
    if (!folder) return;
    while (const dirent* entry = ::readdir(folder)) {
        if (!IsTemporaryOf(entry->d_name, prefix)) continue;
        const std::string path = Join(directory, entry->d_name);
        // Only what a save can have left: a regular file (a device is never opened).
        struct stat named {};
        if (ops.Lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) continue;
        const int fd = ops.Open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
        if (fd < 0) continue;
        struct stat opened {};
        if (ops.Fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ops.Flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ops.Lstat(path.c_str(), &named) == 0 && SameFile(opened, named))
            ops.Unlink(path.c_str());
        ops.Close(fd);
    }
    ::closedir(folder);
}

// The new temporary file, open for writing and locked, and the name it has.
struct Temporary {
    std::string path;
    int fd = -1;
};

Temporary CreateTemporary(FileOps& ops, const std::string& reported, const std::string& directory,
                          const std::string& prefix, mode_t mode) {
    for (int attempt = 0;; ++attempt) {
        if (attempt > 100) Fail(reported, "cannot create a temporary file", EEXIST);
        Temporary temp{Join(directory, prefix + RandomSuffix() + ".tmp"), -1};
        temp.fd = ops.Open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (temp.fd < 0) {
            if (errno == EEXIST) continue;
            Fail(reported, "cannot create a temporary file", errno);
        }
        // Between the creation and the lock another save may have taken the file for a stale
        // one and removed it: then the name no longer leads to this file, and another is made.
        if (ops.Flock(temp.fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ops.Close(temp.fd);
            continue;
        }
        // (A file system without locks: the file stays unlocked, and no save can lock it to
        // remove it either.)
        struct stat opened {}, named {};
        if (ops.Fstat(temp.fd, &opened) == 0 && ops.Lstat(temp.path.c_str(), &named) == 0 && SameFile(opened, named))
            return temp;
        ops.Close(temp.fd);
    }
}

// Flushes the folder's entries to disk; EINVAL means the file system cannot, and loses nothing
// by that. 0 or the error.
int SyncDirectory(FileOps& ops, int directoryFd) {
    while (ops.Fsync(directoryFd) != 0) {
        if (errno == EINTR) continue;
        return errno == EINVAL ? 0 : errno;
    }
    return 0;
}

}  // namespace

void AtomicFileWriter::WriteAll(const std::string& path, std::string_view bytes) {
    FileOps& ops = FileOps::Current();
    if (path.empty() || path.back() == '/') Fail(path, "no file name", EISDIR);

    const std::string target = FollowLinks(ops, path);
    struct stat old {};
    const bool replacing = ops.Lstat(target.c_str(), &old) == 0;
    if (!replacing && errno != ENOENT) Fail(path, "cannot look at the file", errno);
    if (replacing && !S_ISREG(old.st_mode))
        Fail(path, S_ISDIR(old.st_mode) ? "it is a folder, not a regular file" : "it is not a regular file");
    if (replacing && IsReadOnly(target, old)) Fail(path, "it is read-only");
    const mode_t mode = replacing ? (old.st_mode & 07777) : 0666;

    const std::string directory = DirectoryOf(target);
    const std::string prefix = TemporaryPrefix(BaseOf(target));
    RemoveStaleTemporaries(ops, directory, prefix);
    Temporary temp = CreateTemporary(ops, path, directory, prefix, mode);

    // A second descriptor keeps the lock after the first is closed, until the rename has taken
    // the temporary name away.
    const int lockFd = ::dup(temp.fd);
    int directoryFd = -1;
    auto release = [&] {
        if (directoryFd >= 0) ops.Close(directoryFd);
        if (lockFd >= 0) ::close(lockFd);
    };
    // From here on every failure removes the temporary file before reporting.
    auto abandon = [&](const char* step, int error) {
        if (temp.fd >= 0) ops.Close(temp.fd);
        ops.Unlink(temp.path.c_str());
        release();
        Fail(path, step, error);
    };
    if (lockFd < 0) abandon("cannot create a temporary file", errno);

    if (replacing) {
        // open() applies the umask; the replacement keeps exactly the old file's permissions.
        // Failing that, the new file's permissions are only narrower, so the write goes on.
        ops.Fchmod(temp.fd, mode);
        // Ownership only changes back for a privileged writer; for anyone else it already is
        // theirs.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            if (::fchown(temp.fd, old.st_uid, old.st_gid) == 0) ops.Fchmod(temp.fd, mode);
    }

    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ops.Write(temp.fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            abandon("writing failed", errno);
        }
        if (written == 0) abandon("writing failed", EIO);
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    while (ops.Fsync(temp.fd) != 0) {
        if (errno != EINTR) abandon("flushing to disk failed", errno);
    }
    // The descriptor is gone after close whatever it returns; EINTR after a successful fsync
    // loses nothing.
    const int closed = ops.Close(temp.fd);
    temp.fd = -1;
    if (closed != 0 && errno != EINTR) abandon("closing failed", errno);

    // The folder is flushed before the rename too, so that a folder whose entries cannot reach
    // the disk fails the save while the old file is still in place.
    directoryFd = ops.Open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    const int openError = directoryFd < 0 ? errno : 0;
    if (directoryFd >= 0)
        if (int error = SyncDirectory(ops, directoryFd)) abandon("flushing the folder failed", error);
    if (ops.Rename(temp.path.c_str(), target.c_str()) != 0) abandon("replacing the file failed", errno);

    // Makes the rename durable. The new content is already in place when this runs, so a
    // failure here is reported on the debug channel instead of as a failed write.
    const int error = directoryFd < 0 ? openError : SyncDirectory(ops, directoryFd);
    release();
    if (error != 0)
        Diagnostics::Debug::WriteLine("Wrote " + Quoted(path) + " but could not flush its folder " +
                                      Quoted(directory) + ": " + std::strerror(error));
}

}  // namespace System::IO
