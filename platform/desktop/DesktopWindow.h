#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Drawing.h"
#include "platform/forms/Form.h"

struct SDL_Window;
union SDL_Event;

namespace System::Windows::Forms::Desktop {

class DesktopSession;

/// How a form is shown on the desktop.
struct DesktopWindowOptions {
    /// Screen pixels per pixel of the form, from 1 to 4 (fractions such as 1.25 and 1.5 too),
    /// for high-density screens. 0 takes it from the environment (GDK_SCALE) or else from the
    /// screen's density.
    double scale = 0;
    /// The window's top-left corner on the screen; centred when not given.
    std::optional<System::Drawing::Point> location;
};

/// One form shown in a desktop window (made by DesktopSession::Show).
///
/// Pixels out: the window shows what the form paints, the same painting as SavePng at the
/// window's scale (RenderToBitmap(scale)): text, lines and images drawn at the screen's
/// resolution while the layout stays in form pixels, repainted rectangle by rectangle where the
/// form is damaged. Input in: the window system's mouse, wheel, key and text events reach the
/// form through its Dispatch* calls, at form pixels (window pixels divided by the scale). The window
/// follows the form: its text is the title, hiding the form hides the window, a size set on
/// the form resizes the window; and the form follows the window: resizing the window resizes
/// the form, which lays itself out again.
///
/// Closing: the window's close button sends the form WM_CLOSE (a host window ends its tool
/// there). The window goes away when the form is closed, hidden for good (disposed) or when
/// the display goes away; after that it holds no form and touches none.
class DesktopWindow {
    struct Key {
        explicit Key() = default;
    };

public:
    /// Made by DesktopSession::Show only (the key is the session's). Throws
    /// DisplayUnavailableException when the window cannot be made, System::ArgumentOutOfRangeException
    /// for a scale out of range.
    DesktopWindow(Key, DesktopSession& session, std::shared_ptr<Form> form, const DesktopWindowOptions& options);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// The form shown, or null once the window is closed.
    const std::shared_ptr<Form>& GetForm() const { return m_form; }
    /// True until the window is closed (by Close, or once its form is closed or disposed) or the
    /// display goes away; the object stays usable afterwards, showing nothing.
    bool IsOpen() const { return m_window != nullptr; }
    /// Screen pixels per form pixel, as chosen when the window was made.
    double GetScale() const { return m_scale; }
    /// The window system's id of the window (an X window id), or 0.
    std::uint64_t GetNativeHandle() const { return m_nativeHandle; }
    /// The window's size in screen pixels, as last reported by the window system.
    System::Drawing::Size GetWindowSize() const { return m_windowSize; }
    /// The rectangles of the window, in screen pixels, sent to the screen by the last paint.
    const std::vector<System::Drawing::Rectangle>& GetLastPresented() const { return m_lastPresented; }

    /// Takes the window off the desktop; the form is left as it is.
    void Close();

private:
    friend class DesktopSession;

    std::uint32_t GetId() const { return m_id; }
    void HandleEvent(const SDL_Event& event);
    /// Brings the window in line with the form; closes it when the form is gone.
    void Follow();
    /// Paints the form's damage and sends the changed pixels to the screen.
    void Present();
    /// The display is gone: the form is closed as by its close button; no window call is made.
    void LoseDisplay();
    void SendClose();
    void FormFollowsWindow(System::Drawing::Size windowSize);
    System::Drawing::Point FormPoint(int x, int y) const;
    /// A rectangle of the picture's pixels cut to a window surface of `screen` size.
    System::Drawing::Rectangle OnScreen(const System::Drawing::Rectangle& area, System::Drawing::Size screen) const;
    void CopyToScreen(const System::Drawing::Rectangle& area, void* surface);
    void ReleaseWindow();

    /// Cleared when the session ends before the window.
    DesktopSession* m_session;
    std::shared_ptr<Form> m_form;
    SDL_Window* m_window = nullptr;
    std::uint32_t m_id = 0;
    std::uint64_t m_nativeHandle = 0;
    double m_scale = 1;
    System::Drawing::Size m_windowSize;
    /// The form's size the window was last brought to (or took from the window).
    System::Drawing::Size m_formSize;
    std::string m_title;
    bool m_shown = false;
    /// The whole window is to be sent again (new, resized or uncovered).
    bool m_presentAll = true;
    /// The form's picture at the scale, in Cairo's ARGB32, m_pixelsSize large.
    std::vector<std::uint32_t> m_pixels;
    System::Drawing::Size m_pixelsSize;
    System::Drawing::Point m_pointer;
    std::vector<System::Drawing::Rectangle> m_lastPresented;
};

}  // namespace System::Windows::Forms::Desktop
