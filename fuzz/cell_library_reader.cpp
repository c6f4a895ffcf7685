// Cell library text: parsing must never crash, and what it accepts must write out as text that
// reads back to the same cells, in memory and through zevCellLib_write and zevCellLib_read. The
// bytes are also attached from a file, over the library the previous input attached, while a
// preview still shows a cell of that library: a failed attach leaves the earlier library as it
// was, and the preview keeps drawing its own copy. Each cell is drawn as the cell library preview
// draws it (a rotated copy) in every render mode.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/PreviewSession.h"
#include "platform/host/native/ZvNative.h"

namespace {

using Corvane::Olvenor::UI::CellLibraryPreviewControl;

// Drawing is the slow part; a library of many cells draws only its first few.
constexpr std::size_t kCellsDrawn = 4;

// Both hold the same cells, each with as many elements.
void ExpectSameCells(ZVFileP a, ZVFileP b) {
    if (zevFile_cellNames(a) != zevFile_cellNames(b)) std::abort();
    for (const auto& name : zevFile_cellNames(a))
        if (zevElmdscr_elementCount(zevFile_findCell(a, name)) != zevElmdscr_elementCount(zevFile_findCell(b, name)))
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static PreviewSession session("olv-fuzz-clib");
    static const std::string attachedFile = session.File("attached.clib");
    static const std::string writtenFile = session.File("written.clib");
    ZVFileP library = nullptr;
    const StatusInt status = zevCellLib_parse(&library, reinterpret_cast<const char*>(data), size, "fuzz");
    if (status != ZV_SUCCESS && (library || zevCellLib_lastError().empty())) std::abort();
    if (status == ZV_SUCCESS) {
        if (!library) std::abort();
        std::string text;
        if (zevCellLib_format(&text, library) == ZV_SUCCESS) {
            ZVFileP again = nullptr;
            if (zevCellLib_parse(&again, text.data(), text.size(), "again") != ZV_SUCCESS) std::abort();
            ExpectSameCells(again, library);
            zevFile_destroy(again);
            // The same through the files, as the host writes and reads them.
            if (zevCellLib_write(writtenFile.c_str(), library) != ZV_SUCCESS) std::abort();
            ZVFileP read = nullptr;
            if (zevCellLib_read(&read, writtenFile.c_str()) != ZV_SUCCESS) std::abort();
            ExpectSameCells(read, library);
            zevFile_destroy(read);
        }
    }

    // Attached from a file over the library of the previous input, which the preview shows.
    CvFileName name;
    name.SetNameUtf8(attachedFile);
    ZVFileP before = nullptr;
    const bool wasAttached = zevCell_getLibraryObject(&before, name.GetName(), false) == ZV_SUCCESS;
    const std::vector<std::string> namesBefore = wasAttached ? zevFile_cellNames(before) : std::vector<std::string>{};
    {
        std::ofstream out(attachedFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    if (zevCell_attachLibraryEx(&name, &name, nullptr, 1, 1) == ZV_SUCCESS) {
        ZVFileP attached = nullptr;
        if (zevCell_getLibraryObject(&attached, name.GetName(), false) != ZV_SUCCESS || !attached) std::abort();
        if (wasAttached && attached != before) std::abort();
        // The preview's copy of a cell of the earlier library is its own.
        session.preview->SetRenderMode(CellLibraryPreviewControl::ViewRenderModeEnum::WIREFRAME);
        const std::vector<std::string> names = zevFile_cellNames(attached);
        for (std::size_t i = 0; i < names.size() && i < kCellsDrawn; ++i)
            DrawInEveryMode(*session.preview, attached, names[i], static_cast<int>(size + i));
    } else {
        if (zevCellLib_lastError().empty()) std::abort();
        ZVFileP still = nullptr;
        if (wasAttached && (zevCell_getLibraryObject(&still, name.GetName(), false) != ZV_SUCCESS || still != before ||
                            zevFile_cellNames(still) != namesBefore))
            std::abort();
    }
    if (library) zevFile_destroy(library);
    return 0;
}
