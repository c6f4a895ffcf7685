#pragma once

#include "platform/forms/Control.h"
#include "platform/host/native/ZvWindow.h"

namespace Corvane::VornPlatformNET {

/// A control that hosts a native host window. The native window's pixel buffer is kept the size
/// of the control's client area (up to ZV_WINDOW_MAX_SIZE on each side): it is made with the
/// control and follows every change of the control's size. Painting the control shows the
/// native window's pixels, so a window holding it can be saved as a picture.
class DialogBoxHost : public System::Windows::Forms::Control {
public:
    DialogBoxHost();
    ~DialogBoxHost() override;

    /// The hosted native window; it belongs to the control.
    ZVWindow* GetNativeDialog() const noexcept { return m_native; }

    /// The control's background and border, then the native window's pixels inside the border.
    void PaintSelf(cairo_t* cr) override;

protected:
    /// Each brings the native window to the new size before the toolkit's own handling, so that
    /// handlers of subclasses and of the events already see it at its new size.
    void OnResize(const System::EventArgs& e) override;
    void OnSizeChanged(const System::EventArgs& e) override;
    void OnClientSizeChanged(const System::EventArgs& e) override;

private:
    void FitNativeWindow();

    ZVWindow* m_native = nullptr;
};

}  // namespace Corvane::VornPlatformNET
