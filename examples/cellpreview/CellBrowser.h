#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "examples/cellpreview/CellPreview.h"
#include "examples/cellpreview/CellPreviewOptions.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/host/native/ZvTypes.h"
#include "ui/preview/CellLibraryPreviewControl.h"

namespace CellPreview {

// A window for looking through a cell library: one cell at a time in a preview that fills the
// window, a status line under it, and the keyboard to move about:
//   Right, Down, Page Down / Left, Up, Page Up   the next / the previous cell (wrapping)
//   Home / End                                    the first / the last cell
//   V / Shift+V                                   the next / the previous view orientation
//   M / Shift+M                                   the next / the previous render mode
//   Escape                                        closes the window
// It works headless like any form; cellpreview --window shows it on the desktop.
class CellBrowser : public System::Windows::Forms::Form {
public:
    // The views and modes in the order V and M go through them.
    static const std::vector<ViewRotation>& Views();
    static const std::vector<RenderMode>& Modes();
    static constexpr int kStatusHeight = 22;

    // `library` is an attached cell library (the host's, not taken over) holding `cells`, in
    // this order; the preview area is `previewSize` large. Shows cell `first`.
    CellBrowser(ZVFileP library, const std::string& libraryName, std::vector<std::string> cells, ViewRotation view,
                RenderMode mode, System::Drawing::Size previewSize, std::size_t first = 0);
    ~CellBrowser() override;

    void ShowCell(std::size_t index);
    void SetView(ViewRotation view);
    void SetMode(RenderMode mode);
    std::size_t GetCellIndex() const { return m_index; }
    const std::string& GetCellName() const { return m_cells[m_index]; }
    ViewRotation GetView() const { return m_preview->GetViewRotation(); }
    RenderMode GetMode() const { return m_preview->GetRenderMode(); }
    const std::shared_ptr<Corvane::Olvenor::UI::CellLibraryPreviewControl>& GetPreview() const { return m_preview; }
    const std::shared_ptr<System::Windows::Forms::Label>& GetStatusLine() const { return m_status; }

    // Frees the cell shown with the preview.
    void Dispose() override;

protected:
    void OnKeyDown(System::Windows::Forms::KeyEventArgs& e) override;
    // A turn away from the user: the next view orientation; towards: the one before.
    void OnPreviewWheel(System::Object* sender, const System::Windows::Forms::MouseEventArgs& e);

private:
    void ShowStatus();

    ZVFileP m_library;
    std::vector<std::string> m_cells;
    std::size_t m_index = 0;
    bool m_drawn = false;
    std::shared_ptr<Corvane::Olvenor::UI::CellLibraryPreviewControl> m_preview;
    std::shared_ptr<System::Windows::Forms::Label> m_status;
};

}  // namespace CellPreview
