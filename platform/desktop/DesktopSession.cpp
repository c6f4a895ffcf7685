#include "platform/desktop/DesktopSession.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "platform/desktop/DisplayUnavailableException.h"
#include "platform/desktop/NativeWindow.h"
#include "platform/forms/Application.h"
#include "platform/forms/Clipboard.h"
#include "platform/system/Exception.h"


namespace System::Windows::Forms::Desktop {

namespace {

DesktopSession* g_current = nullptr;
bool g_videoStarted = false;
// Set by the window system's connection-error handler, possibly deep inside an SDL call.
bool g_displayLost = false;
// Closes the current session's windows at once, from inside that handler.
void (*g_closeAllNow)() = nullptr;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void Report(std::exception_ptr error) { Application::OnThreadException(std::move(error)); }

// The window system's connection broke, possibly deep inside an SDL call. On the connection
// SDL draws and reads events through, its calls now fail and return, and the loop sees the
// flag; on another, the process ends once this returns: close the windows first, so that
// what the forms store on close is stored.
void OnConnectionLost(bool watched) {
    g_displayLost = true;
    if (!watched && g_closeAllNow) g_closeAllNow();
}

}  // namespace

DesktopSession::DesktopSession() {
    if (g_current) throw System::InvalidOperationException("A desktop session is already open.");
    if (g_displayLost) throw DisplayUnavailableException("The display went away earlier; it cannot be used again.");
    const std::string driver = Environment("SDL_VIDEODRIVER");
    const std::string x11 = Environment("DISPLAY");
    const std::string wayland = Environment("WAYLAND_DISPLAY");
    if (driver.empty() && x11.empty() && wayland.empty())
        throw DisplayUnavailableException("No display: neither DISPLAY nor WAYLAND_DISPLAY is set.");
    if (!g_videoStarted) {
        // SDL_QUIT then only comes from Ctrl+C or SIGTERM, and closes every window as its close
        // button does, so that what the forms store on close is stored.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        // A click that brings the window forward is a click in it too.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // A settings panel is an ordinary window: it neither keeps the screen awake nor turns
        // off the desktop's compositor.
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // The window system's own framebuffer: pixels reach the screen as painted, and SDL
        // never makes the window anew for a renderer of its own.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Only the window systems the environment names: SDL's fall-backs would show nothing,
        // or write their own complaints where the program's one line goes.
        if (driver.empty())
            SDL_SetHint(SDL_HINT_VIDEODRIVER,
                        !x11.empty() && !wayland.empty() ? "x11,wayland" : !x11.empty() ? "x11" : "wayland");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            const std::string named = !x11.empty()       ? "\"" + x11 + "\""
                                      : !wayland.empty() ? "\"" + wayland + "\""
                                                         : driver;
            throw DisplayUnavailableException("Cannot open the display " + named + ": " + SDL_GetError());
        }
        const std::string chosen = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        // SDL falls back on drivers that show nothing; only take one that was asked for.
        if (driver.empty() && (chosen == "offscreen" || chosen == "dummy" || chosen == "evdev")) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw DisplayUnavailableException("Cannot open the display \"" + (x11.empty() ? wayland : x11) +
                                              "\": no window system answers there.");
        }
        g_videoStarted = true;
        if (chosen == "x11") Detail::HandleConnectionLoss(OnConnectionLost);
    }
    const std::string chosen = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    m_displayName = chosen == "x11" && !x11.empty() ? x11 : chosen == "wayland" && !wayland.empty() ? wayland : chosen;
    g_current = this;
    InstallClipboard();
    g_closeAllNow = [] {
        if (g_current) g_current->DisplayLost();
    };
}

void DesktopSession::InstallClipboard() {
    // Cut and paste reach other programs through the window system's clipboard; once the display
    // is gone no SDL call is safe, and the process's own text is all there is.
    auto fallback = std::make_shared<std::optional<std::string>>();
    Clipboard::Store store;
    store.set = [fallback](const std::string& text) {
        *fallback = text;
        if (!g_displayLost) SDL_SetClipboardText(text.c_str());
    };
    store.get = [fallback]() -> std::optional<std::string> {
        if (g_displayLost) return *fallback;
        if (!SDL_HasClipboardText()) return std::nullopt;
        char* text = SDL_GetClipboardText();
        if (!text) return std::nullopt;
        std::string result(text);
        SDL_free(text);
        return result;
    };
    m_previousClipboard = Clipboard::SetStore(std::move(store));
}

DesktopSession::~DesktopSession() {
    Clipboard::SetStore(std::move(m_previousClipboard));
    auto windows = std::move(m_windows);
    m_windows.clear();
    for (auto& window : windows) {
        window->ReleaseWindow();
        window->m_session = nullptr;
    }
    windows.clear();
    if (g_current == this) g_current = nullptr;
}

std::shared_ptr<DesktopWindow> DesktopSession::Show(std::shared_ptr<Form> form, const DesktopWindowOptions& options) {
    if (!form) throw System::ArgumentNullException("form");
    if (IsDisplayLost()) throw DisplayUnavailableException("The display went away.");
    if (!form->IsShown()) form->Show();
    auto window = std::make_shared<DesktopWindow>(DesktopWindow::Key{}, *this, std::move(form), options);
    m_windows.push_back(window);
    window->Present();
    return window;
}

bool DesktopSession::IsDisplayLost() const { return g_displayLost; }

std::vector<std::shared_ptr<DesktopWindow>> DesktopSession::GetOpenWindows() const { return m_windows; }

std::shared_ptr<DesktopWindow> DesktopSession::Find(std::uint32_t windowId) const {
    for (const auto& window : m_windows)
        if (window->GetId() == windowId && window->IsOpen()) return window;
    return nullptr;
}

std::shared_ptr<DesktopWindow> DesktopSession::KeyboardTarget(std::uint32_t windowId) const {
    if (auto window = Find(windowId)) return window;
    // Without a window manager no window may have been given the keyboard: keys then go to
    // the window under the pointer, or to the only one.
    if (SDL_Window* pointed = SDL_GetMouseFocus())
        if (auto window = Find(SDL_GetWindowID(pointed))) return window;
    return m_windows.size() == 1 && m_windows.front()->IsOpen() ? m_windows.front() : nullptr;
}

bool DesktopSession::ProcessEvents(std::chrono::milliseconds wait) {
    if (g_displayLost) {
        DisplayLost();
        return false;
    }
    SDL_Event event;
    const int waitMs = static_cast<int>(std::min<long long>(wait.count(), 1 << 30));
    int got = waitMs > 0 ? SDL_WaitEventTimeout(&event, waitMs) : SDL_PollEvent(&event);
    while (got && !g_displayLost) {
        Dispatch(event);
        got = SDL_PollEvent(&event);
    }
    // The forms' clock (tool tips) runs on the real one.
    const std::uint64_t now = SDL_GetTicks64();
    const auto passed = m_lastTick == 0 ? 0 : static_cast<int>(std::min<std::uint64_t>(now - m_lastTick, 1000));
    m_lastTick = now;
    for (const auto& window : GetOpenWindows()) {
        if (g_displayLost) break;
        if (const std::shared_ptr<Form> form = window->GetForm()) form->DispatchTimePassed(passed);
    }
    if (!g_displayLost) FollowAndPresent();
    if (g_displayLost) {
        DisplayLost();
        return false;
    }
    return true;
}

DesktopSession::RunResult DesktopSession::Run() {
    while (!m_windows.empty())
        // Woken often enough for a tool tip to come on time.
        if (!ProcessEvents(std::chrono::milliseconds(50))) return RunResult::DisplayLost;
    return g_displayLost ? RunResult::DisplayLost : RunResult::WindowsClosed;
}

void DesktopSession::Dispatch(const SDL_Event& event) {
    std::shared_ptr<DesktopWindow> target;
    switch (event.type) {
        case SDL_QUIT:
            // The program was asked to end (Ctrl+C): every window, as by its close button.
            for (const auto& window : GetOpenWindows()) {
                window->SendClose();
                if (g_displayLost) return;
                window->Follow();
            }
            return;
        case SDL_WINDOWEVENT: target = Find(event.window.windowID); break;
        case SDL_MOUSEMOTION: target = Find(event.motion.windowID); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: target = Find(event.button.windowID); break;
        case SDL_MOUSEWHEEL: target = Find(event.wheel.windowID); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: target = KeyboardTarget(event.key.windowID); break;
        case SDL_TEXTINPUT: target = KeyboardTarget(event.text.windowID); break;
        default: return;
    }
    if (!target) return;
    try {
        target->HandleEvent(event);
    } catch (...) {
        Report(std::current_exception());
    }
    if (!g_displayLost) target->Follow();
}

void DesktopSession::FollowAndPresent() {
    for (const auto& window : GetOpenWindows()) {
        window->Follow();
        if (g_displayLost) return;
        try {
            window->Present();
        } catch (...) {
            Report(std::current_exception());
        }
    }
}

void DesktopSession::Forget(const DesktopWindow* window) {
    m_windows.erase(std::remove_if(m_windows.begin(), m_windows.end(),
                                   [window](const std::shared_ptr<DesktopWindow>& w) { return w.get() == window; }),
                    m_windows.end());
}

void DesktopSession::DisplayLost() {
    if (m_lostHandled) return;
    m_lostHandled = true;
    auto windows = std::move(m_windows);
    m_windows.clear();
    for (const auto& window : windows) window->LoseDisplay();
    windows.clear();
    if (m_displayLostHandler) {
        try {
            m_displayLostHandler();
        } catch (...) {
            Report(std::current_exception());
        }
    }
}

void DesktopSession::WatchDisplay(void* nativeDisplay) { Detail::WatchConnection(nativeDisplay); }

}  // namespace System::Windows::Forms::Desktop
