// DXF bytes: reading must never crash, hang or leak, and whatever it accepts must be a library
// the cell-library format holds (written and read back to the same cells) and that draws in every
// render mode. The same bytes are also attached from a file, as a user's drawing would be.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzFolder.h"
#include "platform/host/Element.h"
#include "platform/host/native/ZvDxf.h"
#include "platform/host/native/ZvNative.h"
#include "ui/preview/CellLibraryPreviewControl.h"

namespace {

using Corvane::Olvenor::UI::CellLibraryPreviewControl;
using Corvane::VornPlatformNET::Element;

constexpr std::size_t kCellsDrawn = 3;

struct Session {
    FuzzFolder folder{"olv-fuzz-dxf"};
    std::string attached = folder.Path() + "/drawing.dxf";
    std::shared_ptr<CellLibraryPreviewControl> preview = std::make_shared<CellLibraryPreviewControl>();

    Session() { preview->SetSize({64, 48}); }
    ~Session() {
        preview->Dispose();
        zevCell_detachAll();
    }
};

void DrawInEveryMode(CellLibraryPreviewControl& preview, ZVFileP library, const std::string& name) {
    ZVElementDescr* cell = nullptr;
    const std::u16string wide = zevUtf8ToUtf16(name);
    if (zevCell_getElmDscr(&cell, nullptr, nullptr, nullptr, false, nullptr, nullptr, 0, 0, true, wide.c_str(),
                           library) != ZV_SUCCESS)
        std::abort();
    preview.SetElement(std::make_shared<Element>(cell));
    for (int mode = 0; mode < 4; ++mode)
        preview.SetRenderMode(static_cast<CellLibraryPreviewControl::ViewRenderModeEnum>(mode));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Session session;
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
            DrawInEveryMode(*session.preview, library, names[i]);
        zevFile_destroy(library);
    }
    {
        std::ofstream out(session.attached, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CvFileName name;
    name.SetNameUtf8(session.attached);
    const bool dxf = zevDxf_isDxf(reinterpret_cast<const char*>(data), size);
    const StatusInt attached = zevCell_attachLibraryEx(&name, &name, nullptr, 1, 1);
    // Read as a drawing, the bytes attach exactly when they parse.
    if (dxf && (attached == ZV_SUCCESS) != (status == ZV_SUCCESS)) std::abort();
    zevCell_detachAll();
    session.preview->SetElement(nullptr);
    if (zevElmdscr_liveCount() != live) std::abort();
    return 0;
}
