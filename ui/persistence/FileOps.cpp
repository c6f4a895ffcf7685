#include "ui/persistence/FileOps.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace Corvane::Olvenor::UI {

namespace {
FileOps*& Installed() {
    static FileOps* installed = nullptr;
    return installed;
}
}  // namespace

int FileOps::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileOps::Write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int FileOps::Fsync(int fd) { return ::fsync(fd); }
int FileOps::Close(int fd) { return ::close(fd); }
int FileOps::Rename(const char* from, const char* to) { return std::rename(from, to); }
int FileOps::Unlink(const char* path) { return ::unlink(path); }
int FileOps::Stat(const char* path, struct stat* info) { return ::stat(path, info); }
int FileOps::Fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }

FileOps& FileOps::Current() {
    static FileOps real;
    FileOps* installed = Installed();
    return installed ? *installed : real;
}

ScopedFileOps::ScopedFileOps(FileOps& ops) : m_previous(Installed()) { Installed() = &ops; }
ScopedFileOps::~ScopedFileOps() { Installed() = m_previous; }

}  // namespace Corvane::Olvenor::UI
