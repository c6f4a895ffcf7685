#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <new>

#include "platform/host/native/ZvCellLibrary.h"
#include "platform/host/native/ZvConfig.h"
#include "platform/host/native/HostInternal.h"
#include "platform/host/native/ZvModel.h"

namespace fs = std::filesystem;

struct ZVModelRef {
    std::string name;
    std::string masterUnitLabel;
    ZVFile file;
};

namespace {

struct AttachedLibrary {
    std::string path;
    std::unique_ptr<ZVFile> file;
    fs::file_time_type modified;
    std::uintmax_t size = 0;
};

struct HostState {
    std::unique_ptr<ZVModelRef> activeModel;
    std::vector<AttachedLibrary> libraries;
};

HostState& state() {
    static HostState* instance = new HostState;
    return *instance;
}

std::string slashed(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool isAbsoluteName(const std::string& name) {
    if (!name.empty() && name[0] == '/') return true;
    return name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
}

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

std::string fullPath(const fs::path& p) {
    std::error_code ec;
    fs::path absolute = fs::absolute(p, ec);
    if (ec) absolute = p;
    fs::path resolved = fs::weakly_canonical(absolute, ec);
    return (ec ? absolute.lexically_normal() : resolved).string();
}

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Caller holds the host lock.
AttachedLibrary* attached(const std::string& path) {
    for (auto& library : state().libraries)
        if (library.path == path) return &library;
    return nullptr;
}

// Caller holds the host lock.
ZVFile::Cell* findSlot(ZVFile* file, const std::string& name) { return file->Find(name); }

}  // namespace

ZVFile::~ZVFile() {
    for (auto& cell : cells) zv::detail::destroyChain(cell.chain);
}

ZVFile::Cell* ZVFile::Find(const std::string& cellName) {
    if (!m_indexed) {
        m_index.clear();
        m_index.reserve(cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) m_index.emplace(cells[i].name, i);
        m_indexed = true;
    }
    auto it = m_index.find(cellName);
    return it == m_index.end() ? nullptr : &cells[it->second];
}

void ZVFile::Append(std::string cellName, ZVElementDescr* chain) {
    cells.reserve(cells.size() + 1);
    if (m_indexed) m_index.emplace(cellName, cells.size());
    cells.push_back(Cell{std::move(cellName), chain});
}

ZVElementDescr* zv::detail::sharedCell(const std::string& name, std::unique_ptr<PackedCell> packed) {
    auto header = std::make_unique<ZVElementDescr>();
    header->type = ZvElementType::Cell;
    header->name = name;
    header->origin = packed->Origin();
    if (packed->Records() > 0) {
        auto children = std::make_unique<SharedChildren>();
        children->cell = std::move(packed);
        DescriptorAccess::Share(*header, children.release());
    }
    return header.release();
}

void ZVFile::Append(std::string cellName, std::unique_ptr<zv::detail::PackedCell> packed) {
    std::unique_ptr<ZVElementDescr, void (*)(ZVElementDescr*)> header(zv::detail::sharedCell(cellName, std::move(packed)),
                                                                      zv::detail::destroyChain);
    Append(std::move(cellName), header.get());
    header.release();
}

ZVElementDescr* ZVFile::Copy(const Cell& cell) { return zv::detail::copyChain(cell.chain); }

void ZVFile::Replace(Cell& cell, ZVElementDescr* chain) {
    zv::detail::destroyChain(cell.chain);
    cell.chain = chain;
}

void ZVFile::SwapCells(ZVFile& other) {
    cells.swap(other.cells);
    m_indexed = other.m_indexed = false;
}

void ZVFile::Erase(std::size_t position) {
    cells.erase(cells.begin() + std::ptrdiff_t(position));
    m_indexed = false;
}

namespace zv::detail {

std::mutex& hostLock() {
    static std::mutex* instance = new std::mutex;
    return *instance;
}

bool validCellName(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    for (unsigned char c : name)
        if (c <= 0x20 || c == 0x7F || c == '#') return false;
    return zevUtf16ToUtf8(zevUtf8ToUtf16(name)) == name;  // well-formed UTF-8
}

}  // namespace zv::detail

ZVFileP zevFile_create(const std::string& name) { return new ZVFile(name); }

void zevFile_destroy(ZVFileP file) { delete file; }

std::string zevFile_getName(ZVFileP file) {
    if (!file) return {};
    std::lock_guard<std::mutex> guard(zv::detail::hostLock());
    return file->name;
}

namespace {

// Gives the file the cell (a header named `name`, owned by nobody else) in place of a cell of
// that name, or as a new one.
void storeCell(ZVFileP file, const std::string& name, ZVElementDescr* cell) {
    std::lock_guard<std::mutex> guard(zv::detail::hostLock());
    if (ZVFile::Cell* slot = findSlot(file, name)) {
        ZVFile::Replace(*slot, cell);
    } else {
        file->Append(name, cell);
    }
}

}  // namespace

StatusInt zevFile_addCell(ZVFileP file, const std::string& name, const ZVElementDescr* ed) {
    if (!file || !ed || !zv::detail::validCellName(name)) return ZV_ERROR_BADARG;
    ZVElementDescr* cell;
    if (ed->type == ZvElementType::Cell && !ed->next) {
        cell = zv::detail::copyChain(ed);
        if (!cell) return ZV_ERROR;
    } else {
        auto header = std::make_unique<ZVElementDescr>();
        header->type = ZvElementType::Cell;
        ZVElementDescr* children = zv::detail::copyChain(ed);
        if (!children) return ZV_ERROR;
        zv::detail::DescriptorAccess::SetChildren(*header, children);
        cell = header.release();
    }
    cell->name = name;
    storeCell(file, name, cell);
    return ZV_SUCCESS;
}

StatusInt zevFile_takeCell(ZVFileP file, const std::string& name, ZVElementDescr** ed) {
    if (!file || !ed || !*ed || !zv::detail::validCellName(name)) return ZV_ERROR_BADARG;
    ZVElementDescr* cell = *ed;
    if (cell->type != ZvElementType::Cell || cell->next) return ZV_ERROR_BADARG;
    if (!zv::detail::unregisterChain(cell)) return ZV_ERROR_INVALID;
    *ed = nullptr;
    cell->name = name;
    storeCell(file, name, cell);
    return ZV_SUCCESS;
}

StatusInt zevFile_removeCell(ZVFileP file, const std::string& name) {
    if (!file) return ZV_ERROR_BADARG;
    std::lock_guard<std::mutex> guard(zv::detail::hostLock());
    auto it =
        std::find_if(file->cells.begin(), file->cells.end(), [&](const auto& c) { return c.name == name; });
    if (it == file->cells.end()) return ZV_ERROR_NOTFOUND;
    zv::detail::destroyChain(it->chain);
    file->Erase(std::size_t(it - file->cells.begin()));
    return ZV_SUCCESS;
}

std::vector<std::string> zevFile_cellNames(ZVFileP file) {
    std::vector<std::string> names;
    if (!file) return names;
    std::lock_guard<std::mutex> guard(zv::detail::hostLock());
    for (const auto& cell : file->cells) names.push_back(cell.name);
    return names;
}

const ZVElementDescr* zevFile_findCell(ZVFileP file, const std::string& name) {
    if (!file) return nullptr;
    std::lock_guard<std::mutex> guard(zv::detail::hostLock());
    ZVFile::Cell* slot = findSlot(file, name);
    if (!slot) return nullptr;
    return slot->chain;
}

StatusInt zevFile_find(CvFileName* found, const ZVWChar* name, const ZVWChar* envVar,
                       const ZVWChar* defaultExt, int /*options*/) {
    if (!found || !name || !*name) return ZV_ERROR_BADARG;
    const std::string fileName = slashed(zevUtf16ToUtf8(name));
    std::vector<std::string> candidates{fileName};
    std::string ext = zevUtf16ToUtf8(defaultExt);
    if (!ext.empty()) {
        if (ext[0] != '.') ext.insert(ext.begin(), '.');
        candidates.push_back(fileName + ext);
    }
    auto accept = [&](const fs::path& p) {
        if (!isRegularFile(p)) return false;
        found->SetNameUtf8(fullPath(p));
        return true;
    };
    if (isAbsoluteName(fileName)) {
        for (const auto& candidate : candidates)
            if (accept(candidate)) return ZV_SUCCESS;
        return ZV_ERROR_NOTFOUND;
    }
    if (!envVar || !*envVar) return ZV_ERROR_BADARG;
    const std::string list = zevConfig_getExpandedVariable(zevUtf16ToUtf8(envVar).c_str());
    std::size_t begin = 0;
    while (begin <= list.size()) {
        std::size_t end = list.find(';', begin);
        if (end == std::string::npos) end = list.size();
        const std::string dir = slashed(trimmed(list.substr(begin, end - begin)));
        begin = end + 1;
        if (dir.empty()) continue;
        for (const auto& candidate : candidates)
            if (accept(fs::path(dir) / candidate)) return ZV_SUCCESS;
    }
    return ZV_ERROR_NOTFOUND;
}

void zevModelRef_setActive(std::string name, std::string masterUnitLabel) {
    auto model = std::make_unique<ZVModelRef>();
    model->name = name;
    model->masterUnitLabel = std::move(masterUnitLabel);
    model->file.name = std::move(name);
    std::lock_guard<std::mutex> guard(zv::detail::hostLock());
    state().activeModel = std::move(model);
}

void zevModelRef_clearActive() {
    std::unique_ptr<ZVModelRef> old;
    std::lock_guard<std::mutex> guard(zv::detail::hostLock());
    old = std::move(state().activeModel);
}

ZVModelRefP zevModelRef_getActive() {
    std::lock_guard<std::mutex> guard(zv::detail::hostLock());
    return state().activeModel.get();
}

std::string zevModelRef_getName(ZVModelRefP model) {
    if (!model) return {};
    std::lock_guard<std::mutex> guard(zv::detail::hostLock());
    return model->name;
}

std::string zevModelRef_getMasterUnitLabel(ZVModelRefP model) {
    if (!model) return {};
    std::lock_guard<std::mutex> guard(zv::detail::hostLock());
    return model->masterUnitLabel;
}

void zevModelRef_setMasterUnitLabel(ZVModelRefP model, std::string label) {
    if (!model) return;
    std::lock_guard<std::mutex> guard(zv::detail::hostLock());
    model->masterUnitLabel = std::move(label);
}

ZVFileP zevModelRef_getVornFile(ZVModelRefP model) { return model ? &model->file : nullptr; }

StatusInt zevCell_attachLibraryEx(CvFileName* out, const CvFileName* in, const ZVWChar*, int, int) {
    if (!out || !in || in->IsEmpty()) return ZV_ERROR_BADARG;
    const std::string path = fullPath(slashed(in->GetNameUtf8()));
    std::error_code ec;
    const auto modified = fs::last_write_time(path, ec);
    const auto size = ec ? 0 : fs::file_size(path, ec);
    if (ec || !isRegularFile(path)) {
        zv::detail::setCellLibError("cannot open cell library \"" + path + "\"");
        return ZV_ERROR_NOTFOUND;
    }
    {
        std::lock_guard<std::mutex> guard(zv::detail::hostLock());
        AttachedLibrary* library = attached(path);
        if (library && library->modified == modified && library->size == size) {
            zv::detail::setCellLibError("");
            out->SetNameUtf8(path);
            return ZV_SUCCESS;
        }
    }
    ZVFileP parsed = nullptr;
    const StatusInt status = zevCellLib_read(&parsed, path.c_str());
    if (status != ZV_SUCCESS) return status;
    const std::unique_ptr<ZVFile> owned(parsed);
    std::lock_guard<std::mutex> guard(zv::detail::hostLock());
    AttachedLibrary* library = attached(path);
    if (!library) {
        state().libraries.push_back(AttachedLibrary{path, std::make_unique<ZVFile>(path), {}, 0});
        library = &state().libraries.back();
    }
    // The same ZVFile takes the new cells, so pointers handed out before stay valid.
    library->file->SwapCells(*parsed);
    library->modified = modified;
    library->size = size;
    out->SetNameUtf8(path);
    return ZV_SUCCESS;
}

StatusInt zevCell_getLibraryObject(ZVFileP* library, const ZVWChar* fileName, bool) {
    if (!library) return ZV_ERROR_BADARG;
    *library = nullptr;
    if (!fileName || !*fileName) return ZV_ERROR_BADARG;
    const std::string given = zevUtf16ToUtf8(fileName);
    const std::string path = fullPath(slashed(given));
    std::lock_guard<std::mutex> guard(zv::detail::hostLock());
    AttachedLibrary* found = attached(given);
    if (!found) found = attached(path);
    if (!found) return ZV_ERROR_NOTFOUND;
    *library = found->file.get();
    return ZV_SUCCESS;
}

void zevCell_detachLibrary(const CvFileName* name) {
    if (!name) return;
    const std::string path = fullPath(slashed(name->GetNameUtf8()));
    std::lock_guard<std::mutex> guard(zv::detail::hostLock());
    auto& libraries = state().libraries;
    libraries.erase(std::remove_if(libraries.begin(), libraries.end(),
                                   [&](const AttachedLibrary& l) { return l.path == path; }),
                    libraries.end());
}

void zevCell_detachAll() {
    std::lock_guard<std::mutex> guard(zv::detail::hostLock());
    state().libraries.clear();
}

int zevCell_attachedCount() {
    std::lock_guard<std::mutex> guard(zv::detail::hostLock());
    return static_cast<int>(state().libraries.size());
}

StatusInt zevCell_getElmDscr(ZVElementDescr** out, void*, void*, void*, bool, void*, void*, int, int, bool,
                             const ZVWChar* cellName, ZVFileP library) {
    if (!out) return ZV_ERROR_BADARG;
    *out = nullptr;
    if (!cellName || !*cellName) return ZV_ERROR_BADARG;
    const std::string name = zevUtf16ToUtf8(cellName);
    ZVElementDescr* copy = nullptr;
    {
        std::lock_guard<std::mutex> guard(zv::detail::hostLock());
        ZVFileP file = library;
        if (!file && state().activeModel) file = &state().activeModel->file;
        if (!file) return ZV_ERROR_NOTFOUND;
        ZVFile::Cell* slot = findSlot(file, name);
        if (!slot) return ZV_ERROR_NOTFOUND;
        copy = ZVFile::Copy(*slot);
    }
    if (!copy) return ZV_ERROR;
    *out = zv::detail::registerChain(copy);
    return ZV_SUCCESS;
}
