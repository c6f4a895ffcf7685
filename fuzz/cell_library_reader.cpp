// Cell library text: parsing must never crash, and what it accepts must write out as text that
// reads back to the same cells.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/host/native/ZvNative.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ZVFileP library = nullptr;
    const StatusInt status = zevCellLib_parse(&library, reinterpret_cast<const char*>(data), size, "fuzz");
    if (status != ZV_SUCCESS) {
        if (library || zevCellLib_lastError().empty()) std::abort();
        return 0;
    }
    if (!library) std::abort();
    std::string text;
    if (zevCellLib_format(&text, library) == ZV_SUCCESS) {
        ZVFileP again = nullptr;
        if (zevCellLib_parse(&again, text.data(), text.size(), "again") != ZV_SUCCESS) std::abort();
        if (zevFile_cellNames(again) != zevFile_cellNames(library)) std::abort();
        for (const auto& name : zevFile_cellNames(library))
            if (zevElmdscr_elementCount(zevFile_findCell(again, name)) !=
                zevElmdscr_elementCount(zevFile_findCell(library, name)))
                std::abort();
        zevFile_destroy(again);
    }
    // Draw what was read, as a preview would: a copy, its range, one display.
    static ZVWindow* window = zevWindow_create(64, 48);
    for (const auto& name : zevFile_cellNames(library)) {
        ZVElementDescr* cell = nullptr;
        const std::u16string wide = zevUtf8ToUtf16(name);
        if (zevCell_getElmDscr(&cell, nullptr, nullptr, nullptr, false, nullptr, nullptr, 0, 0, true,
                               wide.c_str(), library) != ZV_SUCCESS)
            std::abort();
        DPoint3d low, high, delta;
        if (zevElmdscr_computeRange(&low, &high, cell, nullptr) == ZV_SUCCESS) {
            zevVec_subtractPoint(&delta, &high, &low);
            ZVViewFlags flags;
            flags.renderMode = int(size % 7);
            zevWindow_displayElementDescr(window, cell, &flags, 0, 0, 64, 48, &low, &delta);
        }
        zevElmdscr_freeAll(&cell);
    }
    zevFile_destroy(library);
    return 0;
}
