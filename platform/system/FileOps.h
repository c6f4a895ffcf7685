#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

#include "platform/system/Object.h"

namespace System::IO {

/// The file-system calls that the user's files are read, written and moved with. Each has the
/// meaning and the result convention of the POSIX call of the same name (-1 and errno on
/// failure; Readlink returns the length it stored). Tests derive from it to make one call fail
/// and install it with ScopedFileOps.
class FileOps : public virtual System::Object {
public:
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Read(int fd, void* data, std::size_t size);
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    /// Renames only when nothing is at `to` yet (EEXIST otherwise), so nothing is replaced.
    virtual int RenameNoReplace(const char* from, const char* to);
    virtual int Unlink(const char* path);
    virtual int Stat(const char* path, struct stat* info);
    virtual int Lstat(const char* path, struct stat* info);
    virtual int Fstat(int fd, struct stat* info);
    virtual int Fchmod(int fd, mode_t mode);
    virtual int Flock(int fd, int operation);
    virtual ssize_t Readlink(const char* path, char* buffer, std::size_t size);

    /// The installed operations, or the real ones when none are installed.
    static FileOps& Current();
};

/// Installs a set of file-system operations for its lifetime (not thread-safe; for tests).
class ScopedFileOps {
public:
    explicit ScopedFileOps(FileOps& ops);
    ~ScopedFileOps();
    ScopedFileOps(const ScopedFileOps&) = delete;
    ScopedFileOps& operator=(const ScopedFileOps&) = delete;

private:
    FileOps* m_previous;
};

}  // namespace System::IO
