#pragma once

#include <cstdint>
#include <memory>

#include "platform/host/Element.h"
#include "platform/host/ElementPreview.h"
#include "platform/host/ViewFlags.h"
#include "platform/host/native/ZvElementDescr.h"

namespace Corvane::Olvenor::UI {

/// Shows one element, turned into a named view orientation and drawn in one of four render modes.
/// The rotated copy of the element's descriptor is kept between draws, so paints, resizes and
/// render-mode changes draw it again without copying or turning the element; only a new element
/// or a new orientation rebuilds it.
class CellLibraryPreviewControl : public VornPlatformNET::ElementPreview {
public:
    /// The orientations the element can be seen in; UNDEFINED draws it unturned.
    enum class ViewRotationEnum : std::int32_t {
        TOP = 0,
        FRONT = 1,
        RIGHT = 2,
        ISO = 3,
        BOTTOM = 4,
        BACK = 5,
        LEFT = 6,
        UNDEFINED = 7,
    };

    /// How the element is drawn.
    enum class ViewRenderModeEnum : std::int32_t {
        HIDDENLINE = 0,
        ILLUSTRATION = 1,
        SMOOTH = 2,
        WIREFRAME = 3,
    };

    /// An empty preview seen ISO in ILLUSTRATION mode; nothing is drawn until an element is set.
    CellLibraryPreviewControl();
    /// Releases the held element and frees the cached copy.
    ~CellLibraryPreviewControl() override;

    /// Takes ownership of `element` (may be none), releasing the element held before, and draws.
    /// Giving the element already held keeps it (it is not released) and rebuilds its copy, so an
    /// element whose descriptor was changed in place can be shown again.
    void SetElement(std::shared_ptr<VornPlatformNET::Element> element);

    /// The orientation drawn in (ISO unless set).
    ViewRotationEnum GetViewRotation() const noexcept { return m_orientation; }
    /// Sets the orientation and draws; the turned copy is rebuilt at this draw.
    void SetViewRotation(ViewRotationEnum value);
    /// The render mode (ILLUSTRATION unless set).
    ViewRenderModeEnum GetRenderMode() const noexcept { return m_renderMode; }
    /// Sets the render mode and draws the cached copy again.
    void SetRenderMode(ViewRenderModeEnum value);
    /// Whether drawing is switched off.
    bool GetDisableDraws() const noexcept { return m_disableDraws; }
    /// While true nothing is drawn and no copy is built; setting false draws at once.
    void SetDisableDraws(bool value);

    /// Paint without a back buffer.
    void DisableDoubleBuffering();

    /// Releases the element and frees the cached copy, then the toolkit's own disposal.
    void Dispose() override;

    /// The view flags each render mode draws with.
    static VornPlatformNET::ViewFlags FlagsForRenderMode(ViewRenderModeEnum mode);

protected:
    /// Paints as the host's preview does, then draws the element; writes "> OnPaint --" to the
    /// debug channel.
    void OnPaint(System::Windows::Forms::PaintEventArgs& e) override;
    /// The host preview's own handling; writes "> OnParentChanged --" to the debug channel.
    void OnParentChanged(const System::EventArgs& e) override;
    /// After the host preview's handling, has the parent redraw at once; writes ">
    /// OnClientSizeChanged --" to the debug channel.
    void OnClientSizeChanged(const System::EventArgs& e) override;
    /// After the host preview's handling, draws the element again on WM_PAINT, WM_WINDOWPOSCHANGED
    /// and WM_IME_SETCONTEXT.
    void WndProc(System::Windows::Forms::Message& m) override;
    /// After the host preview's handling, draws the element again; writes "> OnResize -- " to the
    /// debug channel.
    void OnResize(const System::EventArgs& e) override;

private:
    void DrawElement();
    void ReleaseElement();
    void FreeCachedCopy();

    std::shared_ptr<VornPlatformNET::Element> m_elementToDisplay;
    ViewRotationEnum m_orientation = ViewRotationEnum::ISO;
    ViewRotationEnum m_lastOrientation = ViewRotationEnum::UNDEFINED;
    ViewRenderModeEnum m_renderMode = ViewRenderModeEnum::ILLUSTRATION;
    ZVElementDescr* m_rotatedDscrP = nullptr;
    bool m_disableDraws = false;
};

}  // namespace Corvane::Olvenor::UI
