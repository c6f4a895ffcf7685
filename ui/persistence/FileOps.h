#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

#include "platform/system/Object.h"

namespace Corvane::Olvenor::UI {

/// The file-system calls preference files are written and moved with. Each has the meaning and
/// the result convention of the POSIX call of the same name (-1 and errno on failure). Tests
/// derive from it to make one call fail and install it with ScopedFileOps.
class FileOps : public virtual System::Object {
public:
    /// open(2).
    virtual int Open(const char* path, int flags, mode_t mode);
    /// write(2).
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    /// fsync(2).
    virtual int Fsync(int fd);
    /// close(2).
    virtual int Close(int fd);
    /// rename(2).
    virtual int Rename(const char* from, const char* to);
    /// unlink(2).
    virtual int Unlink(const char* path);
    /// stat(2).
    virtual int Stat(const char* path, struct stat* info);
    /// fchmod(2).
    virtual int Fchmod(int fd, mode_t mode);

    /// The installed operations, or the real ones when none are installed.
    static FileOps& Current();
};

/// Installs a set of file-system operations for its lifetime (not thread-safe; for tests).
class ScopedFileOps {
public:
    /// Installs `ops`, which must outlive this object.
    explicit ScopedFileOps(FileOps& ops);
    /// Puts back the operations installed before.
    ~ScopedFileOps();
    ScopedFileOps(const ScopedFileOps&) = delete;
    ScopedFileOps& operator=(const ScopedFileOps&) = delete;

private:
    FileOps* m_previous;
};

}  // namespace Corvane::Olvenor::UI
