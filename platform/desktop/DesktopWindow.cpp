#include "platform/desktop/DesktopWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "platform/desktop/DesktopSession.h"
#include "platform/desktop/DisplayUnavailableException.h"
#include "platform/desktop/NativeWindow.h"
#include "platform/desktop/SdlInput.h"
#include "platform/forms/Application.h"
#include "platform/forms/MouseEventArgs.h"
#include "platform/system/Exception.h"

namespace System::Windows::Forms::Desktop {

using System::Drawing::Point;
using System::Drawing::Rectangle;
using System::Drawing::Size;

namespace {

constexpr double kMaxScale = Control::MaxScale;

// GDK_SCALE, when it names a factor the window can take.
double ScaleFromEnvironment() {
    const char* text = std::getenv("GDK_SCALE");
    if (!text || !*text) return 0;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    return *end == '\0' && value >= 1 && value <= kMaxScale ? value : 0;
}

double ChooseScale(double asked, int displayIndex) {
    if (!(asked == 0 || (asked >= 1 && asked <= kMaxScale)))
        throw System::ArgumentOutOfRangeException(
            "scale", "The scale is a factor from 1 to 4, or 0 for the screen's own.");
    if (asked > 0) return asked;
    if (const double fromEnvironment = ScaleFromEnvironment()) return fromEnvironment;
    float dpi = 0;
    // The screen's density in quarter steps: 120 dots an inch is 1.25.
    if (SDL_GetDisplayDPI(displayIndex, &dpi, nullptr, nullptr) == 0 && dpi > 0)
        return std::clamp(std::round(dpi / 96.0 * 4) / 4, 1.0, kMaxScale);
    return 1;
}

int Scaled(int value, double scale) { return static_cast<int>(std::lround(value * scale)); }


// SDL's mouse events carry no modifier keys, so the current keyboard state is read; key events
// bring their own.
Keys Modifiers() { return ModifiersFromSdl(static_cast<std::uint16_t>(SDL_GetModState())); }

}  // namespace

DesktopWindow::DesktopWindow(Key, DesktopSession& session, std::shared_ptr<Form> form,
                             const DesktopWindowOptions& options)
    : m_session(&session), m_form(std::move(form)) {
    m_scale = ChooseScale(options.scale, 0);
    m_formSize = m_form->GetSize();
    const int width = Scaled(std::max(1, m_formSize.Width), m_scale);
    const int height = Scaled(std::max(1, m_formSize.Height), m_scale);
    const int x = options.location ? options.location->X : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = options.location ? options.location->Y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    m_shown = m_form->GetVisible();
    m_title = m_form->GetText();
    m_window = SDL_CreateWindow(m_title.c_str(), x, y, width, height,
                                SDL_WINDOW_RESIZABLE | (m_shown ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN));
    if (!m_window) throw DisplayUnavailableException(std::string("Cannot open a window: ") + SDL_GetError());
    m_id = SDL_GetWindowID(m_window);
    const Detail::NativeWindow native = Detail::NativeWindowOf(m_window);
    m_nativeHandle = native.handle;
    session.WatchDisplay(native.connection);
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    m_windowSize = {w, h};
    try {
        // A window manager may not give the size asked for; the form takes the one given.
        if (m_windowSize != Size{width, height}) FormFollowsWindow(m_windowSize);
        m_form->Invalidate();
    } catch (...) {
        ReleaseWindow();
        throw;
    }
}

DesktopWindow::~DesktopWindow() { ReleaseWindow(); }

// Can be called repeatedly: the pointer is cleared, so the destructor does nothing more after
// Close.
void DesktopWindow::ReleaseWindow() {
    // Once the display is gone no window call is safe any more.
    if (m_window && !(m_session && m_session->IsDisplayLost())) SDL_DestroyWindow(m_window);
    m_window = nullptr;
}

void DesktopWindow::Close() {
    ReleaseWindow();
    m_form.reset();
    m_lastPresented.clear();
    // The session may hold the last reference: this must be the last thing done.
    if (DesktopSession* session = m_session) session->Forget(this);
}

Rectangle DesktopWindow::OnScreen(const Rectangle& area, Size screen) const {
    return Rectangle::Intersect(area, {0, 0, screen.Width, screen.Height});
}

Point DesktopWindow::FormPoint(int x, int y) const {
    return {static_cast<int>(std::floor(x / m_scale)), static_cast<int>(std::floor(y / m_scale))};
}

void DesktopWindow::FormFollowsWindow(Size windowSize) {
    if (!m_form) return;
    const Size size{std::max(1, static_cast<int>(std::floor(windowSize.Width / m_scale + 1e-9))),
                    std::max(1, static_cast<int>(std::floor(windowSize.Height / m_scale + 1e-9)))};
    if (m_form->GetSize() != size) m_form->SetSize(size);
    if (m_form) m_formSize = m_form->GetSize();
    m_presentAll = true;
}

// Only asks the form to close. The window itself goes later, when Follow finds the form disposed
// or no longer shown. Errors from handlers stop here, so LoseDisplay can go on to release the
// form.
void DesktopWindow::SendClose() {
    const std::shared_ptr<Form> form = m_form;
    if (!form) return;
    try {
        form->SendMessage(WindowMessages::WM_CLOSE);
    } catch (...) {
        Application::OnThreadException(std::current_exception());
    }
}

void DesktopWindow::HandleEvent(const SDL_Event& event) {
    // Held for the whole event: a handler may close the window and let go of the form.
    const std::shared_ptr<Form> form = m_form;
    if (!form || !m_window) return;
    switch (event.type) {
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    m_windowSize = {event.window.data1, event.window.data2};
                    FormFollowsWindow(m_windowSize);
                    break;
                case SDL_WINDOWEVENT_EXPOSED: m_presentAll = true; break;
                case SDL_WINDOWEVENT_CLOSE: SendClose(); break;
                case SDL_WINDOWEVENT_LEAVE: form->DispatchMouseLeave(); break;
                default: break;
            }
            break;
        case SDL_MOUSEMOTION:
            m_pointer = FormPoint(event.motion.x, event.motion.y);
            form->DispatchMouseMove(m_pointer, ButtonsFromSdlState(event.motion.state), Modifiers());
            break;
        case SDL_MOUSEBUTTONDOWN: {
            const MouseButtons button = ButtonFromSdl(event.button.button);
            if (button == MouseButtons::None) break;
            m_pointer = FormPoint(event.button.x, event.button.y);
            // The second press of a quick series is a double click, the third a triple click;
            // further presses start again.
            if (event.button.clicks >= 2 && event.button.clicks % 3 == 2)
                form->DispatchMouseDoubleClick(m_pointer, button, Modifiers());
            else if (event.button.clicks >= 3 && event.button.clicks % 3 == 0)
                form->DispatchMouseTripleClick(m_pointer, button, Modifiers());
            else
                form->DispatchMouseDown(m_pointer, button, Modifiers());
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            const MouseButtons button = ButtonFromSdl(event.button.button);
            if (button == MouseButtons::None) break;
            m_pointer = FormPoint(event.button.x, event.button.y);
            form->DispatchMouseUp(m_pointer, button, Modifiers());
            break;
        }
        case SDL_MOUSEWHEEL: {
            const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            if (notches != 0) form->DispatchMouseWheel(m_pointer, notches * MouseEventArgs::WheelDelta, Modifiers());
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Keys key = KeyFromSdl(event.key.keysym.sym);
            if (key == Keys::None) break;
            const Keys modifiers = ModifiersFromSdl(event.key.keysym.mod);
            if (event.type == SDL_KEYDOWN)
                form->DispatchKeyDown(key, modifiers);
            else
                form->DispatchKeyUp(key, modifiers);
            break;
        }
        case SDL_TEXTINPUT:
            try {
                form->DispatchTextInput(event.text.text);
            } catch (const System::ArgumentException&) {
                // Not UTF-8: nothing a control could show; the window system's fault, not the user's.
            }
            break;
        default: break;
    }
}

void DesktopWindow::Follow() {
    if (!m_window) return;
    const std::shared_ptr<Form> form = m_form;
    if (!form || form->IsDisposed() || !form->IsShown()) return Close();
    if (form->GetVisible() != m_shown) {
        m_shown = form->GetVisible();
        if (m_shown) {
            SDL_ShowWindow(m_window);
            m_presentAll = true;
        } else {
            SDL_HideWindow(m_window);
        }
    }
    const std::string title = form->GetText();
    if (title != m_title) {
        m_title = title;
        SDL_SetWindowTitle(m_window, m_title.c_str());
    }
    const Size size = form->GetSize();
    if (size != m_formSize) {
        m_formSize = size;
        SDL_SetWindowSize(m_window, Scaled(std::max(1, size.Width), m_scale), Scaled(std::max(1, size.Height), m_scale));
    }
}

void DesktopWindow::Present() {
    m_lastPresented.clear();
    const std::shared_ptr<Form> form = m_form;
    if (!m_window || !form || !m_shown) return;
    const Size size = Control::ScaledSize({std::max(0, form->GetWidth()), std::max(0, form->GetHeight())}, m_scale);
    if (size != m_pixelsSize) {
        m_pixelsSize = size;
        m_pixels.assign(static_cast<std::size_t>(size.Width) * static_cast<std::size_t>(size.Height), 0);
        form->Invalidate();
        m_presentAll = true;
    }
    std::vector<Rectangle> painted;
    if (form->HasDamage() && size.Width > 0 && size.Height > 0)
        painted = form->PaintDamaged(reinterpret_cast<unsigned char*>(m_pixels.data()), size.Width, size.Height,
                                     size.Width * 4, m_scale);
    if (!m_window || m_form != form) return;  // a paint handler closed the window
    if (!m_presentAll && painted.empty()) return;
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (!surface)
        throw System::InvalidOperationException(std::string("Cannot draw into the window: ") + SDL_GetError());
    if (m_presentAll) {
        const System::Drawing::Color back = form->GetBackColor();
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, back.R, back.G, back.B));
        CopyToScreen({0, 0, size.Width, size.Height}, surface);
        SDL_UpdateWindowSurface(m_window);
        m_lastPresented.push_back({0, 0, surface->w, surface->h});
        m_presentAll = false;
        return;
    }
    std::vector<SDL_Rect> sent;
    for (const Rectangle& area : painted) {
        CopyToScreen(area, surface);
        const Rectangle onScreen = OnScreen(area, {surface->w, surface->h});
        if (onScreen.IsEmpty()) continue;
        sent.push_back({onScreen.X, onScreen.Y, onScreen.Width, onScreen.Height});
        m_lastPresented.push_back(onScreen);
    }
    if (!sent.empty()) SDL_UpdateWindowSurfaceRects(m_window, sent.data(), static_cast<int>(sent.size()));
}

void DesktopWindow::CopyToScreen(const Rectangle& pictureArea, void* target) {
    auto* surface = static_cast<SDL_Surface*>(target);
    const Rectangle area = Rectangle::Intersect(pictureArea, {0, 0, m_pixelsSize.Width, m_pixelsSize.Height});
    const Rectangle onScreen = OnScreen(area, {surface->w, surface->h});
    if (onScreen.IsEmpty()) return;
    // Cairo's ARGB32 in native byte order is SDL's ARGB8888; the window's own format is
    // usually the same layout (RGB888 ignores the alpha byte), otherwise SDL converts.
    const Uint32 format = surface->format->format;
    const bool sameLayout = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    std::vector<std::uint32_t> row(static_cast<std::size_t>(onScreen.Width));
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    auto* base = static_cast<unsigned char*>(surface->pixels);
    for (int y = onScreen.Y; y < onScreen.Bottom(); ++y) {
        const std::uint32_t* source = m_pixels.data() + static_cast<std::size_t>(y) * m_pixelsSize.Width;
        std::memcpy(row.data(), source + onScreen.X, row.size() * 4);
        unsigned char* line = base + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch);
        if (sameLayout)
            std::memcpy(line + static_cast<std::size_t>(onScreen.X) * 4, row.data(), row.size() * 4);
        else
            SDL_ConvertPixels(onScreen.Width, 1, SDL_PIXELFORMAT_ARGB8888, row.data(), onScreen.Width * 4, format,
                              line + onScreen.X * surface->format->BytesPerPixel, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void DesktopWindow::LoseDisplay() {
    // SDL must not be called again: forget the window without destroying it.
    m_window = nullptr;
    // With m_window already null, handlers run by the closing form find this window closed. The
    // form is released afterwards even if it declined to close.
    SendClose();
    m_form.reset();
    m_lastPresented.clear();
}

}  // namespace System::Windows::Forms::Desktop
