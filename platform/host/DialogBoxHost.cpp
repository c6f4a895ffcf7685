/*
 * Ties a native window's pixel buffer to a control: the constructor creates it, each size
 * notification refits it, painting copies it inside the border, and the destructor frees it.
 */
#include "platform/host/DialogBoxHost.h"

#include <algorithm>

namespace Corvane::VornPlatformNET {

namespace {
// Keeps a side within what the native window takes: -5 becomes 0, and anything above
// ZV_WINDOW_MAX_SIZE becomes that maximum.
int NativeExtent(int extent) { return std::clamp(extent, 0, ZV_WINDOW_MAX_SIZE); }
}  // namespace

DialogBoxHost::DialogBoxHost() {
    // It shows what the host draws; there is nothing in it to type into.
    SetStyle(System::Windows::Forms::ControlStyles::Selectable, false);
    const auto size = GetClientSize();
    m_native = zevWindow_create(NativeExtent(size.Width), NativeExtent(size.Height));
}

DialogBoxHost::~DialogBoxHost() { zevWindow_destroy(m_native); }

void DialogBoxHost::FitNativeWindow() {
    const auto size = GetClientSize();
    const int width = NativeExtent(size.Width);
    const int height = NativeExtent(size.Height);
    // Creation is tried again here if there is still no native window.
    if (!m_native) {
        m_native = zevWindow_create(width, height);
    } else if (zevWindow_width(m_native) != width || zevWindow_height(m_native) != height) {
        zevWindow_resize(m_native, width, height);
    }
}

void DialogBoxHost::OnResize(const System::EventArgs& e) {
    FitNativeWindow();
    Control::OnResize(e);
}

void DialogBoxHost::OnSizeChanged(const System::EventArgs& e) {
    FitNativeWindow();
    Control::OnSizeChanged(e);
}

void DialogBoxHost::OnClientSizeChanged(const System::EventArgs& e) {
    FitNativeWindow();
    Control::OnClientSizeChanged(e);
}

void DialogBoxHost::PaintSelf(cairo_t* cr) {
    Control::PaintSelf(cr);
    const int width = zevWindow_width(m_native);
    const int height = zevWindow_height(m_native);
    const unsigned char* pixels = zevWindow_pixels(m_native);
    if (!cr || width <= 0 || height <= 0 || !pixels) return;
    // Cairo only reads from a source surface; the cast does not let it write.
    cairo_surface_t* source = cairo_image_surface_create_for_data(
        const_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, width, height, zevWindow_stride(m_native));
    if (cairo_surface_status(source) == CAIRO_STATUS_SUCCESS) {
        const int border = GetBorderWidth();
        // Restoring drops the context's hold on the source, which borrows the native pixels and
        // should not be kept beyond this call.
        cairo_save(cr);
        cairo_set_source_surface(cr, source, border, border);
        // The fill covers just the buffer's size, so client area beyond the native maximum keeps
        // the control's background.
        cairo_rectangle(cr, border, border, width, height);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_surface_destroy(source);
}

}  // namespace Corvane::VornPlatformNET
