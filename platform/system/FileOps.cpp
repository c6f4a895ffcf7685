/*
 * Forwards file operations to the system through virtual methods, so that a substitute can
 * override single calls. Callers fetch the object to use from Current(), which prefers the
 * installed one over a shared real one. ScopedFileOps sets and restores that installed pointer,
 * which is static state without a lock.
 */
#include "platform/system/FileOps.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace System::IO {

namespace {
FileOps*& Installed() {
    static FileOps* installed = nullptr;
    return installed;
}
}  // namespace

int FileOps::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileOps::Read(int fd, void* data, std::size_t size) { return ::read(fd, data, size); }
ssize_t FileOps::Write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int FileOps::Fsync(int fd) { return ::fsync(fd); }
int FileOps::Close(int fd) { return ::close(fd); }
int FileOps::Rename(const char* from, const char* to) { return ::rename(from, to); }

int FileOps::RenameNoReplace(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    // Only errors that can mean the flag or the call is unsupported lead to the fallback; others,
    // such as EEXIST, reach the caller with errno intact.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without the flag: a second name, then the first one dropped. link() never
    // replaces anything either.
    if (::link(from, to) != 0) return -1;
    // Until this succeeds the file has both names, so a failure here means that `to` already
    // exists.
    return ::unlink(from);
}

int FileOps::Unlink(const char* path) { return ::unlink(path); }
int FileOps::Stat(const char* path, struct stat* info) { return ::stat(path, info); }
int FileOps::Lstat(const char* path, struct stat* info) { return ::lstat(path, info); }
int FileOps::Fstat(int fd, struct stat* info) { return ::fstat(fd, info); }
int FileOps::Fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int FileOps::Flock(int fd, int operation) { return ::flock(fd, operation); }
ssize_t FileOps::Readlink(const char* path, char* buffer, std::size_t size) { return ::readlink(path, buffer, size); }

FileOps& FileOps::Current() {
    static FileOps real;
    FileOps* installed = Installed();
    return installed ? *installed : real;
}

// Only a pointer is kept: `ops` must outlive this scope, and nested scopes must end innermost
// first.
ScopedFileOps::ScopedFileOps(FileOps& ops) : m_previous(Installed()) { Installed() = &ops; }
ScopedFileOps::~ScopedFileOps() { Installed() = m_previous; }

}  // namespace System::IO
