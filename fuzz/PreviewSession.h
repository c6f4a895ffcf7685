#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/FuzzFolder.h"
#include "platform/host/Element.h"
#include "platform/host/native/ZvNative.h"
#include "ui/preview/CellLibraryPreviewControl.h"

// What the cell-library and DXF targets share: a folder for the files an input is written to and
// a preview control that outlives each input, so a library attached by one input is still shown
// when the next one replaces it.
struct PreviewSession {
    explicit PreviewSession(const std::string& stem) : folder(stem) { preview->SetSize({64, 48}); }
    ~PreviewSession() {
        preview->Dispose();
        zevCell_detachAll();
    }
    PreviewSession(const PreviewSession&) = delete;
    PreviewSession& operator=(const PreviewSession&) = delete;

    std::string File(const std::string& name) const { return folder.Path() + "/" + name; }

    FuzzFolder folder;
    std::shared_ptr<Corvane::Olvenor::UI::CellLibraryPreviewControl> preview =
        std::make_shared<Corvane::Olvenor::UI::CellLibraryPreviewControl>();
};

// Draws cell `name` of `library` as the cell library preview draws it (a turned copy), from the
// view `orientation` picks, in every render mode; the cell must be there.
inline void DrawInEveryMode(Corvane::Olvenor::UI::CellLibraryPreviewControl& preview, ZVFileP library,
                            const std::string& name, int orientation) {
    using Preview = Corvane::Olvenor::UI::CellLibraryPreviewControl;
    ZVElementDescr* cell = nullptr;
    const std::u16string wide = zevUtf8ToUtf16(name);
    if (zevCell_getElmDscr(&cell, nullptr, nullptr, nullptr, false, nullptr, nullptr, 0, 0, true, wide.c_str(),
                           library) != ZV_SUCCESS)
        std::abort();
    preview.SetElement(std::make_shared<Corvane::VornPlatformNET::Element>(cell));
    preview.SetViewRotation(static_cast<Preview::ViewRotationEnum>(orientation % 8));
    for (int mode = 0; mode < 4; ++mode) preview.SetRenderMode(static_cast<Preview::ViewRenderModeEnum>(mode));
}
