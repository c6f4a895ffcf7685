// DXF bytes: reading must never crash, hang or leak, and whatever it accepts must be a library
// the cell-library format holds (written and read back to the same cells) and that draws in every
// render mode. The same bytes are also attached from a file, as a user's drawing would be.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/PreviewSession.h"
#include "platform/host/native/ZvDxf.h"
#include "platform/host/native/ZvNative.h"

namespace {

constexpr std::size_t kCellsDrawn = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static PreviewSession session("olv-fuzz-dxf");
    static const std::string attachedFile = session.File("drawing.dxf");
    const int live = zevElmdscr_liveCount();
    ZVFileP library = nullptr;
    ZVDxfReport report;
    const StatusInt status = zevDxf_parse(&library, reinterpret_cast<const char*>(data), size, "fuzz", &report);
    if (status != ZV_SUCCESS) {
        const std::string error = zevCellLib_lastError();
        if (library || error.empty() || error.find('\n') != std::string::npos) std::abort();
    } else {
        if (!library) std::abort();
        std::string text;
        if (zevCellLib_format(&text, library) != ZV_SUCCESS) std::abort();
        ZVFileP again = nullptr;
        if (zevCellLib_parse(&again, text.data(), text.size(), "again") != ZV_SUCCESS) std::abort();
        if (zevFile_cellNames(again) != zevFile_cellNames(library)) std::abort();
        for (const auto& name : zevFile_cellNames(library))
            if (zevElmdscr_elementCount(zevFile_findCell(again, name)) !=
                zevElmdscr_elementCount(zevFile_findCell(library, name)))
                std::abort();
        zevFile_destroy(again);
        const std::vector<std::string> names = zevFile_cellNames(library);
        for (std::size_t i = 0; i < names.size() && i < kCellsDrawn; ++i)
            DrawInEveryMode(*session.preview, library, names[i], static_cast<int>(size + i));
        zevFile_destroy(library);
    }
    {
        std::ofstream out(attachedFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CvFileName name;
    name.SetNameUtf8(attachedFile);
    const bool dxf = zevDxf_isDxf(reinterpret_cast<const char*>(data), size);
    const StatusInt attached = zevCell_attachLibraryEx(&name, &name, nullptr, 1, 1);
    // Read as a drawing, the bytes attach exactly when they parse.
    if (dxf && (attached == ZV_SUCCESS) != (status == ZV_SUCCESS)) std::abort();
    zevCell_detachAll();
    session.preview->SetElement(nullptr);
    if (zevElmdscr_liveCount() != live) std::abort();
    return 0;
}
