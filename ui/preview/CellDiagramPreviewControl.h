#pragma once

#include <memory>

#include "platform/host/Element.h"
#include "platform/host/ElementPreview.h"

namespace Corvane::Olvenor::UI {

/// Shows one element as a diagram: unturned, seen from the top, fitted into the control, with the
/// host's default view flags. Nothing native is kept between draws: each draw copies the element's
/// descriptor, draws the copy and frees it.
class CellDiagramPreviewControl : public VornPlatformNET::ElementPreview {
public:
    /// An empty preview: nothing is drawn until an element is set.
    CellDiagramPreviewControl();
    /// Releases the held element.
    ~CellDiagramPreviewControl() override;

    /// Takes ownership of `element` (may be none), releasing the element held before, and draws.
    /// Giving the element already held keeps it (it is not released) and draws it again.
    void SetElement(std::shared_ptr<VornPlatformNET::Element> element);

    /// Draws the held element; does nothing without one.
    void DrawElement();

    /// Releases the element, then the toolkit's own disposal.
    void Dispose() override;

protected:
    /// Paints as the host's preview does, then draws the element.
    void OnPaint(System::Windows::Forms::PaintEventArgs& e) override;
    /// The host preview's own handling only.
    void OnParentChanged(const System::EventArgs& e) override;
    /// After the host preview's handling, has the parent redraw at once.
    void OnClientSizeChanged(const System::EventArgs& e) override;
    /// After the host preview's handling, draws the element again on WM_PAINT, WM_IME_SETCONTEXT
    /// and WM_WINDOWPOSCHANGED.
    void WndProc(System::Windows::Forms::Message& m) override;
    /// After the host preview's handling, draws the element again, fitted to the new size.
    void OnResize(const System::EventArgs& e) override;

private:
    void ReleaseElement();

    std::shared_ptr<VornPlatformNET::Element> m_elementToDisplay;
};

}  // namespace Corvane::Olvenor::UI
