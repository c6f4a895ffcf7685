#pragma once

#include <cstdint>

struct SDL_Window;

namespace System::Windows::Forms::Desktop::Detail {

// What the window system knows a window by. Kept apart from the toolkit's headers: the X11
// headers define macros (None, Bool, Status) that clash with the toolkit's names.
struct NativeWindow {
    std::uint64_t handle = 0;      // the X window id, or 0
    void* connection = nullptr;    // the X connection (Display*) SDL uses for it, or null
};

NativeWindow NativeWindowOf(SDL_Window* window);

// Connection loss on X11. Xlib calls `lost` when a connection breaks, with whether it is the
// watched one: for that one Xlib's calls then fail and return, and the program goes on; any
// other connection (one SDL keeps to itself) ends the process when `lost` returns.
void HandleConnectionLoss(void (*lost)(bool watched));
void WatchConnection(void* connection);

}  // namespace System::Windows::Forms::Desktop::Detail
