#include "examples/cellpreview/CellBrowser.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/host/Element.h"
#include "platform/host/native/ZvNative.h"
#include "platform/system/Exception.h"

namespace CellPreview {

namespace Forms = System::Windows::Forms;
using Corvane::Olvenor::UI::CellLibraryPreviewControl;
using Forms::Keys;

namespace {

// Finds the neighbour of `current` in a cyclic list by value. Going back adds size - 1 instead of
// subtracting 1, which keeps the unsigned index from wrapping below zero: with seven views, back
// from index 0 gives (0 + 6) % 7 = 6, the last. A value not in the list counts as index 0, so
// forward from it gives the second entry. `order` must not be empty, since its size is the
// divisor.
template <class T>
T Step(const std::vector<T>& order, T current, bool forward) {
    const auto at = std::find(order.begin(), order.end(), current);
    const std::size_t index = at == order.end() ? 0 : static_cast<std::size_t>(at - order.begin());
    return order[(index + (forward ? 1 : order.size() - 1)) % order.size()];
}

}  // namespace

const std::vector<ViewRotation>& CellBrowser::Views() {
    // Each value may appear only once: Step looks up the first match, so a duplicate would send
    // the cycle back to the earlier position and the entries after it would not be reached going
    // forward.
    static const std::vector<ViewRotation> views = {ViewRotation::TOP,    ViewRotation::FRONT, ViewRotation::RIGHT,
                                                    ViewRotation::ISO,    ViewRotation::BOTTOM, ViewRotation::BACK,
                                                    ViewRotation::LEFT};
    return views;
}

const std::vector<RenderMode>& CellBrowser::Modes() {
    static const std::vector<RenderMode> modes = {RenderMode::HIDDENLINE, RenderMode::ILLUSTRATION, RenderMode::SMOOTH,
                                                  RenderMode::WIREFRAME};
    return modes;
}

CellBrowser::CellBrowser(ZVFileP library, const std::string& libraryName, std::vector<std::string> cells,
                         ViewRotation view, RenderMode mode, System::Drawing::Size previewSize, std::size_t first)
    : m_library(library), m_cells(std::move(cells)) {
    if (!m_library) throw System::ArgumentNullException("library");
    if (m_cells.empty()) throw System::ArgumentException("A library to browse holds at least one cell.", "cells");
    SetText("Cells of " + libraryName);
    SetClientSize({previewSize.Width, previewSize.Height + kStatusHeight});
    SuspendLayout();
    m_preview = std::make_shared<CellLibraryPreviewControl>();
    m_preview->SetName("preview");
    m_preview->SetDock(Forms::DockStyle::Fill);
    m_preview->SetDisableDraws(true);  // until the first cell is there
    m_preview->SetViewRotation(view);
    m_preview->SetRenderMode(mode);
    // The wheel over the picture turns it to the next view orientation, as V does.
    m_preview->AddMouseWheel(System::Delegate<const Forms::MouseEventArgs&>(this, &CellBrowser::OnPreviewWheel));
    m_status = std::make_shared<Forms::Label>();
    m_status->SetName("status");
    m_status->SetDock(Forms::DockStyle::Bottom);
    m_status->SetHeight(kStatusHeight);
    // The text keeps off the window's left edge.
    m_status->SetPadding(Forms::Padding(6, 0, 6, 0));
    // The last child docks first: the status line takes the bottom, the preview the rest.
    GetControls().Add(m_preview);
    GetControls().Add(m_status);
    ResumeLayout(true);
    ShowCell(std::min(first, m_cells.size() - 1));
    m_preview->SetDisableDraws(false);
}

CellBrowser::~CellBrowser() = default;

void CellBrowser::Dispose() {
    if (m_preview) m_preview->Dispose();
    Form::Dispose();
}

void CellBrowser::ShowCell(std::size_t index) {
    // Checked before any member changes, so a bad index leaves the current cell on show.
    if (index >= m_cells.size()) throw System::ArgumentOutOfRangeException("index", "No such cell.");
    m_index = index;
    ZVElementDescr* descriptor = nullptr;
    // Kept in a local so that the pointer from c_str() stays valid throughout the call below.
    const std::u16string name = zevUtf8ToUtf16(m_cells[m_index]);
    // Success without a descriptor also counts as not drawn. m_index has already moved by then, so
    // the user can still step past a cell that fails.
    m_drawn = zevCell_getElmDscr(&descriptor, nullptr, nullptr, nullptr, false, nullptr, nullptr, 0, 0, true,
                                 name.c_str(), m_library) == ZV_SUCCESS &&
              descriptor;
    // The preview takes the cell over; a cell that cannot be had shows nothing.
    m_preview->SetElement(m_drawn ? std::make_shared<Corvane::VornPlatformNET::Element>(descriptor) : nullptr);
    // Only the failure path frees here; after a success the descriptor belongs to the element
    // given to the preview, and freeing it would pull it out from under the display.
    if (!m_drawn) zevElmdscr_freeAll(&descriptor);
    ShowStatus();
}

void CellBrowser::SetView(ViewRotation view) {
    m_preview->SetViewRotation(view);
    ShowStatus();
}

void CellBrowser::SetMode(RenderMode mode) {
    m_preview->SetRenderMode(mode);
    ShowStatus();
}

void CellBrowser::ShowStatus() {
    // The index is shown counting from one: m_index 0 of 12 cells reads "1 of 12".
    m_status->SetText(GetCellName() + (m_drawn ? "" : " (cannot be drawn)") + "   " + std::to_string(m_index + 1) +
                      " of " + std::to_string(m_cells.size()) + "   " + ViewRotationName(GetView()) + "   " +
                      RenderModeName(GetMode()) + "      ←→ cell  V view  M mode  Esc");
}

void CellBrowser::OnPreviewWheel(System::Object*, const Forms::MouseEventArgs& e) {
    if (e.GetDelta() != 0) SetView(Step(Views(), GetView(), e.GetDelta() < 0));
}

void CellBrowser::OnKeyDown(Forms::KeyEventArgs& e) {
    // The base class goes first, and a key it marks as handled does not also move the browser.
    Form::OnKeyDown(e);
    if (e.GetHandled()) return;
    const bool shift = e.GetShift();
    const std::size_t count = m_cells.size();
    switch (e.GetKeyCode()) {
        case Keys::Right:
        case Keys::Down:
        case Keys::PageDown: ShowCell((m_index + 1) % count); break;
        case Keys::Left:
        case Keys::Up:
        // Adding count before taking 1 keeps the unsigned value from underflowing at the first
        // cell: with 5 cells, (0 + 5 - 1) % 5 = 4.
        case Keys::PageUp: ShowCell((m_index + count - 1) % count); break;
        case Keys::Home: ShowCell(0); break;
        case Keys::End: ShowCell(count - 1); break;
        case Keys::V: SetView(Step(Views(), GetView(), !shift)); break;
        case Keys::M: SetMode(Step(Modes(), GetMode(), !shift)); break;
        case Keys::Escape: Close(); break;
        // Returns before SetHandled, so other keys stay unhandled for whoever looks at them next.
        default: return;
    }
    e.SetHandled(true);
}

}  // namespace CellPreview
