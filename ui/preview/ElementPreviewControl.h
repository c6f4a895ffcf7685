#pragma once

#include <cstdint>

#include "platform/host/ElementPreview.h"
#include "platform/host/native/ZvElementDescr.h"

namespace Corvane::Olvenor::UI {

/// Shows its own copy of a native element descriptor, turned into the orientation of a view
/// number (0 top, 1 isometric, 2 front, 3 right, 6 back, 7 left; any other number: unturned).
/// Each draw turns a fresh working copy and frees it at once; the held copy is never changed.
class ElementPreviewControl : public VornPlatformNET::ElementPreview {
public:
    /// An empty preview holding no copy; nothing is drawn until a descriptor is set.
    ElementPreviewControl();
    /// Frees the held copy.
    ~ElementPreviewControl() override;

    /// Replaces the held copy by a copy of `pEd` (which stays the caller's; none holds no copy)
    /// and draws it in view `view`.
    void SetElmDscr(const ZVElementDescr* pEd, std::int32_t view);
    /// Kept for add-ins that ask for a repaint; drawing follows the control's own events.
    void ForcePaint();

    /// Frees the held copy, then the toolkit's own disposal.
    void Dispose() override;

protected:
    /// The host preview's painting; writes "> OnPaint -- " to the debug channel.
    void OnPaint(System::Windows::Forms::PaintEventArgs& e) override;
    /// The host preview's own handling; writes "> OnParentChanged -- " to the debug channel.
    void OnParentChanged(const System::EventArgs& e) override;
    /// The host preview's own handling; writes "> OnCLientSizeChanged -- " to the debug channel.
    void OnClientSizeChanged(const System::EventArgs& e) override;
    /// After the host preview's handling, draws the copy again, fitted to the new size; writes ">
    /// OnResize -- " to the debug channel.
    void OnResize(const System::EventArgs& e) override;
    /// The host preview's own handling; writes "> OnParentVisible -- " to the debug channel.
    void OnParentVisibleChanged(const System::EventArgs& e) override;
    /// After the host preview's handling, writes "> WndProc -- " and the message to the debug
    /// channel, and draws the copy again on WM_PAINT.
    void WndProc(System::Windows::Forms::Message& m) override;

private:
    void ScaleAndDrawDiagram();
    void FreeCopy();

    ZVElementDescr* m_pEd = nullptr;
    std::int32_t m_view = 0;
};

}  // namespace Corvane::Olvenor::UI
