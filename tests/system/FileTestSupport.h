#pragma once

// What the tests of the user's files share: a folder of their own, whole-file reads and writes,
// and file-system operations with one chosen call failing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <streambuf>
#include <string>
#include <vector>

#include "platform/system/FileOps.h"

namespace FileTesting {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A stream that never ends, as a device or a pipe fed forever would be.
class EndlessBuffer : public std::streambuf {
public:
    explicit EndlessBuffer(char fill = ' ') { std::fill(std::begin(m_chunk), std::end(m_chunk), fill); }

protected:
    int_type underflow() override {
        setg(m_chunk, m_chunk, m_chunk + sizeof m_chunk);
        return traits_type::to_int_type(m_chunk[0]);
    }

private:
    char m_chunk[4096];
};

// The names in a folder, sorted; hidden ones (temporary files) included.
inline std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh folder for the running test, under the build's test output.
inline fs::path ScratchFolder(const std::string& program) {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = std::string(info->test_suite_name()) + "." + info->name();
    for (auto& c : leaf)
        if (c == '/') c = '_';
    const fs::path folder = fs::path(OLV_TEST_OUTPUT_DIR) / program / leaf;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

}  // namespace FileTesting

#if defined(__SANITIZE_ADDRESS__)
#define OLV_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OLV_TEST_UNDER_ASAN 1
#endif
#endif

#ifdef OLV_TEST_UNDER_ASAN
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void*);

namespace FileTesting::Detail {
inline std::size_t g_live = 0, g_peak = 0;
inline void CountMalloc(const volatile void*, std::size_t size) {
    g_live += size;
    if (g_live > g_peak) g_peak = g_live;
}
inline void CountFree(const volatile void* p) {
    if (p) g_live -= std::min(g_live, __sanitizer_get_allocated_size(p));
}
}  // namespace FileTesting::Detail
#endif

namespace FileTesting {

// Runs `body` in a child process whose memory may grow by at most `budget` bytes, and returns
// what the child came to: its exit code (body's result), 98 when the budget was exceeded, or
// 100 + the signal that ended it. The address space is limited (RLIMIT_AS), so an allocation
// beyond the budget fails as it would on a full machine. AddressSanitizer reserves far more
// address space than any budget, so under it the child counts the bytes it holds instead and
// fails when its peak went beyond the budget.
inline int RunWithMemoryBudget(std::size_t budget, const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
#ifdef OLV_TEST_UNDER_ASAN
        __sanitizer_install_malloc_and_free_hooks(&Detail::CountMalloc, &Detail::CountFree);
        Detail::g_live = Detail::g_peak = 0;
        const int result = body();
        ::_exit(Detail::g_peak > budget ? 98 : result);
#else
        std::size_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t limit = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + budget;
        const rlimit bounded{limit, limit};
        if (::setrlimit(RLIMIT_AS, &bounded) != 0) ::_exit(99);
        ::_exit(body());
#endif
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    if (WIFSIGNALED(status)) return 100 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The steps of a save and of a read that a fault can be planted in.
enum class Step {
    None,
    CreateTemporary,     // the exclusive creation of the temporary file
    Write,               // the nth write of the bytes
    Fsync,               // flushing the temporary file
    Close,               // closing the temporary file
    SyncFolder,          // flushing the folder before the rename
    Rename,              // the rename over the target
    SyncFolderAfterRename,
    Open,                // opening a file to read it
    Read                 // the nth read of a file
};

inline const char* StepName(Step step) {
    switch (step) {
        case Step::None: return "None";
        case Step::CreateTemporary: return "CreateTemporary";
        case Step::Write: return "Write";
        case Step::Fsync: return "Fsync";
        case Step::Close: return "Close";
        case Step::SyncFolder: return "SyncFolder";
        case Step::Rename: return "Rename";
        case Step::SyncFolderAfterRename: return "SyncFolderAfterRename";
        case Step::Open: return "Open";
        case Step::Read: return "Read";
    }
    return "?";
}

// A parameter of a table of cases shows as its name, so a test's line stays short.
template <typename Case>
void PrintCaseName(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Real file-system calls, writing at most `chunk` bytes a call, with the `nth` call of one step
// failing with `error`. It tells the calls apart by what they are given: a creation by O_CREAT,
// a folder by O_DIRECTORY, the file being written by the descriptor the creation returned.
class FaultyOps : public System::IO::FileOps {
public:
    Step failAt = Step::None;
    int nth = 1;
    int error = EIO;
    std::size_t chunk = SIZE_MAX;
    int writes = 0, reads = 0;

    int Open(const char* path, int flags, mode_t mode) override {
        const bool creating = (flags & O_CREAT) != 0;
        const bool folder = (flags & O_DIRECTORY) != 0;
        if (creating && failAt == Step::CreateTemporary) return Fail();
        if (!creating && !folder && failAt == Step::Open && ++m_opens == nth) return Fail();
        const int fd = FileOps::Open(path, flags, mode);
        if (fd >= 0 && creating) m_written.insert(fd);
        if (fd >= 0 && folder) m_folders.insert(fd);
        return fd;
    }
    ssize_t Read(int fd, void* data, std::size_t size) override {
        ++reads;
        if (failAt == Step::Read && reads == nth) return Fail();
        return FileOps::Read(fd, data, size);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        ++writes;
        if (failAt == Step::Write && writes == nth) return Fail();
        return FileOps::Write(fd, data, std::min(size, chunk));
    }
    int Fsync(int fd) override {
        if (m_folders.count(fd)) {
            ++m_folderSyncs;
            if ((failAt == Step::SyncFolder && m_folderSyncs == 1) ||
                (failAt == Step::SyncFolderAfterRename && m_folderSyncs == 2))
                return Fail();
        } else if (m_written.count(fd) && failAt == Step::Fsync) {
            return Fail();
        }
        return FileOps::Fsync(fd);
    }
    int Close(int fd) override {
        const bool written = m_written.erase(fd) > 0;
        m_folders.erase(fd);
        const int result = FileOps::Close(fd);
        if (written && failAt == Step::Close) return Fail();
        return result;
    }
    int Rename(const char* from, const char* to) override {
        if (failAt == Step::Rename) return Fail();
        return FileOps::Rename(from, to);
    }

private:
    int Fail() const {
        errno = error;
        return -1;
    }

    int m_opens = 0;
    int m_folderSyncs = 0;
    std::set<int> m_written;
    std::set<int> m_folders;
};

}  // namespace FileTesting
