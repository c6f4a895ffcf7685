/*
 * Reads the X11 window id and connection from an SDL window, and passes Xlib's fatal connection
 * errors to one callback. The callback and the watched connection are process-wide, so a later
 * call replaces the earlier value.
 */
#include "platform/desktop/NativeWindow.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#if OLV_DESKTOP_X11
#include <X11/Xlib.h>
#endif

namespace System::Windows::Forms::Desktop::Detail {

namespace {
void (*g_lost)(bool) = nullptr;
void* g_watched = nullptr;

#if OLV_DESKTOP_X11
// Xlib calls the connection's exit handler after this returns, so the return value does not keep
// the process alive.
int OnConnectionError(Display* display) {
    if (g_lost) g_lost(display == g_watched);
    return 0;
}

// In place of Xlib's default, which ends the process.
void OnWatchedConnectionExit(Display*, void*) {}
#endif
}  // namespace

NativeWindow NativeWindowOf(SDL_Window* window) {
    NativeWindow native;
    SDL_SysWMinfo info;
    // SDL checks this version and refuses the query if it is not filled in first.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info)) return native;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) {
        native.handle = static_cast<std::uint64_t>(info.info.x11.window);
        native.connection = info.info.x11.display;
    }
#endif
    return native;
}

void HandleConnectionLoss(void (*lost)(bool watched)) {
    g_lost = lost;
#if OLV_DESKTOP_X11
    XSetIOErrorHandler(OnConnectionError);
#endif
}

void WatchConnection(void* connection) {
    if (!connection || connection == g_watched) return;
    g_watched = connection;
#if OLV_DESKTOP_X11
    XSetIOErrorExitHandler(static_cast<Display*>(connection), OnWatchedConnectionExit, nullptr);
#endif
}

}  // namespace System::Windows::Forms::Desktop::Detail
