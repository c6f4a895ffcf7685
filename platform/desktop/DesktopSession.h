#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/DesktopWindow.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Form.h"

namespace System::Windows::Forms::Desktop {

/// The program's connection to the desktop, through SDL: it opens windows for forms and runs
/// the loop that brings the window system's events to them. One session at a time per process,
/// on the user-interface thread. The headless path needs none: forms paint and take scripted
/// input without a session.
///
/// The display going away (the X server ends, the connection breaks) is no crash: every window
/// is closed as by its close button, so what the forms store when they close is stored, the
/// display-lost handler runs once, and ProcessEvents and Run report it. A display that went
/// away cannot be connected to again in the same process.
///
/// SDL's video subsystem, once started, stays up until the process ends: shutting it down
/// after the display went away would end the process, and its libraries stay loaded anyway.
class DesktopSession {
public:
    /// How Run ended: every window closed, or the display went away.
    enum class RunResult { WindowsClosed, DisplayLost };

    /// Connects to the display the environment names (DISPLAY, WAYLAND_DISPLAY, or SDL's own
    /// SDL_VIDEODRIVER). Throws DisplayUnavailableException, with a one-line reason, when there
    /// is none or it cannot be reached; System::InvalidOperationException when a session is
    /// already open.
    DesktopSession();
    /// Takes the windows still open off the desktop; their forms are left as they are.
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    /// Shows the form in a new window; a form not shown yet is shown first (Load, Shown). The
    /// session keeps the window open until the form closes. Throws System::ArgumentNullException
    /// for none, DisplayUnavailableException when the window cannot be made.
    std::shared_ptr<DesktopWindow> Show(std::shared_ptr<Form> form, const DesktopWindowOptions& options = {});

    /// Handles the events that arrived, first waiting up to `wait` for one, then paints what
    /// changed in every window. An error a handler lets out goes to Application's
    /// thread-exception event. Returns false once the display is gone.
    bool ProcessEvents(std::chrono::milliseconds wait = std::chrono::milliseconds(0));
    /// Handles events until no window is open or the display went away.
    RunResult Run();

    /// The display went away; no window can be shown any more.
    bool IsDisplayLost() const;
    /// The display connected to, as named in the environment (":0"), or the video driver's name.
    const std::string& GetDisplayName() const { return m_displayName; }
    /// The windows the session keeps open.
    std::vector<std::shared_ptr<DesktopWindow>> GetOpenWindows() const;
    /// Called once, after the windows were closed, when the display goes away.
    void SetDisplayLostHandler(std::function<void()> handler) { m_displayLostHandler = std::move(handler); }

private:
    friend class DesktopWindow;

    void Dispatch(const SDL_Event& event);
    std::shared_ptr<DesktopWindow> Find(std::uint32_t windowId) const;
    /// The window keyboard input goes to when the window system names none.
    std::shared_ptr<DesktopWindow> KeyboardTarget(std::uint32_t windowId) const;
    void FollowAndPresent();
    void Forget(const DesktopWindow* window);
    /// The display is gone: close every window's form, once.
    void DisplayLost();
    void WatchDisplay(void* nativeDisplay);

    std::string m_displayName;
    std::vector<std::shared_ptr<DesktopWindow>> m_windows;
    std::function<void()> m_displayLostHandler;
    bool m_lostHandled = false;
    /// When the forms were last told of the time (SDL's milliseconds); 0 before the first time.
    std::uint64_t m_lastTick = 0;
    /// The clipboard store in place before the session put the window system's there.
    Clipboard::Store m_previousClipboard;
    void InstallClipboard();
};

}  // namespace System::Windows::Forms::Desktop
