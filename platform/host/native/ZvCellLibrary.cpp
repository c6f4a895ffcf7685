#include "platform/host/native/ZvCellLibrary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string_view>

#include "platform/host/native/CellLibraryFormat.h"
#include "platform/host/native/CellLibraryParser.h"
#include "platform/host/native/CellLibraryWriter.h"
#include "platform/host/native/ZvDxf.h"
#include "platform/host/native/HostInternal.h"
#include "platform/host/native/ZvModel.h"
#include "platform/system/AtomicFileWriter.h"
#include "platform/system/Exception.h"
#include "platform/system/RegularFileReader.h"

namespace {

using zv::detail::celllib::cat;

thread_local std::string t_lastError;

// The bytes of a library file: only a regular file within the size limit is read, and a pipe or a
// device at the path never blocks the reader or fills its memory.
StatusInt readOutcome(const std::string& path, const System::IO::RegularFileContent& file) {
    switch (file.outcome) {
        case System::IO::RegularFileContent::Outcome::Read: return ZV_SUCCESS;
        case System::IO::RegularFileContent::Outcome::Missing:
            t_lastError = "cannot open cell library \"" + path + "\"";
            return ZV_ERROR_NOTFOUND;
        case System::IO::RegularFileContent::Outcome::Failed: break;
    }
    t_lastError = "cannot read the cell library: " + file.problem;
    return ZV_ERROR_BADFILE;
}

// Looks at the first bytes only, so that a large drawing is read once, by its own reader.
bool startsAsDxf(const std::string& path) {
    // Not blocking on a pipe: only a regular file is looked into.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    char head[4096];
    ssize_t n = -1;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) n = ::read(fd, head, sizeof head);
    ::close(fd);
    return n > 0 && zevDxf_isDxf(head, std::size_t(n));
}

}  // namespace

namespace zv::detail {

void setCellLibError(std::string message) { t_lastError = std::move(message); }

}  // namespace zv::detail

StatusInt zevCellLib_parse(ZVFileP* out, const char* data, std::size_t size, const std::string& name) {
    if (!out) return ZV_ERROR_BADARG;
    *out = nullptr;
    if (!data && size) {
        t_lastError = "no data";
        return ZV_ERROR_BADARG;
    }
    zv::detail::celllib::Parser parser(name);
    try {
        std::unique_ptr<ZVFile> file = parser.Run(std::string_view(data ? data : "", size));
        *out = file.release();
    } catch (const zv::detail::celllib::ParseError& e) {
        t_lastError = e.message;
        return ZV_ERROR_BADFILE;
    } catch (const std::bad_alloc&) {
        t_lastError = "out of memory";
        return ZV_ERROR_BADFILE;
    }
    t_lastError.clear();
    return ZV_SUCCESS;
}

StatusInt zevCellLib_read(ZVFileP* out, const char* utf8Path) {
    if (!out) return ZV_ERROR_BADARG;
    *out = nullptr;
    if (!utf8Path || !*utf8Path) {
        t_lastError = "no file name";
        return ZV_ERROR_BADARG;
    }
    const std::string path = utf8Path;
    // A drawing-exchange file is a library of its blocks, whatever its name.
    if (startsAsDxf(path)) return zevDxf_read(out, utf8Path, nullptr);
    // Read a piece at a time, so the text and the cells it makes are never all in memory at once.
    zv::detail::celllib::Parser parser(path);
    System::IO::RegularFileContent file;
    std::unique_ptr<ZVFile> parsed;
    try {
        file = System::IO::RegularFileReader::ReadInPieces(
            path, zv::detail::celllib::kMaxBytes, [&parser](const char* data, std::size_t size) { parser.Feed({data, size}); });
        if (const StatusInt status = readOutcome(path, file); status != ZV_SUCCESS) return status;
        parsed = parser.Finish();
    } catch (const zv::detail::celllib::ParseError& e) {
        t_lastError = cat({"\"", path, "\": ", e.message});
        return ZV_ERROR_BADFILE;
    } catch (const std::bad_alloc&) {
        t_lastError = cat({"\"", path, "\": out of memory"});
        return ZV_ERROR_BADFILE;
    }
    t_lastError.clear();
    *out = parsed.release();
    return ZV_SUCCESS;
}

StatusInt zevCellLib_format(std::string* text, ZVFileP file) {
    if (!text || !file) return ZV_ERROR_BADARG;
    try {
        std::lock_guard<std::mutex> guard(zv::detail::hostLock());
        *text = zv::detail::celllib::format(*file);
    } catch (const zv::detail::celllib::FormatError& e) {
        t_lastError = e.message;
        return ZV_ERROR;
    }
    t_lastError.clear();
    return ZV_SUCCESS;
}

StatusInt zevCellLib_write(const char* utf8Path, ZVFileP file) {
    if (!utf8Path || !*utf8Path || !file) {
        t_lastError = "no file name or library";
        return ZV_ERROR_BADARG;
    }
    std::string text;
    if (StatusInt status = zevCellLib_format(&text, file); status != ZV_SUCCESS) return status;
    try {
        System::IO::AtomicFileWriter::WriteAll(utf8Path, text);
    } catch (const System::IOException& e) {
        t_lastError = e.Message();
        return ZV_ERROR_IO;
    }
    t_lastError.clear();
    return ZV_SUCCESS;
}

std::string zevCellLib_lastError() { return t_lastError; }
