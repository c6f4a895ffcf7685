// The window system's events as the form gets them, at the edges a small slip gets wrong: the
// right-hand modifier keys, screen pixels left of or above the window at a scale, the wheel
// turned the other way, and which press of a quick series is a double click. The events are
// put into SDL's queue as the window system would send them, so no pointer has to be moved.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/DesktopSession.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/SdlInput.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace DesktopTests {
namespace {

namespace Forms = System::Windows::Forms;
using Forms::Keys;
using Forms::MouseButtons;
using namespace Forms::Desktop;

TEST(SdlInputSides, TheRightHandModifierKeysAreTheLeftHandOnes) {
    EXPECT_EQ(KeyFromSdl(SDLK_RCTRL), Keys::ControlKey);
    EXPECT_EQ(KeyFromSdl(SDLK_LSHIFT), Keys::ShiftKey);
    EXPECT_EQ(KeyFromSdl(SDLK_LALT), Keys::Menu);
    const struct {
        std::uint16_t sdl;
        Keys keys;
    } cases[] = {{KMOD_RCTRL, Keys::Control},   {KMOD_LCTRL, Keys::Control}, {KMOD_RSHIFT, Keys::Shift},
                 {KMOD_LSHIFT, Keys::Shift},    {KMOD_RALT, Keys::Alt},      {KMOD_LALT, Keys::Alt},
                 {KMOD_RCTRL | KMOD_RALT | KMOD_RSHIFT, Keys::Control | Keys::Alt | Keys::Shift},
                 {KMOD_MODE | KMOD_GUI, Keys::None}};
    for (const auto& c : cases) EXPECT_EQ(ModifiersFromSdl(c.sdl), c.keys) << std::hex << c.sdl;
    EXPECT_EQ(ButtonsFromSdlState(SDL_BUTTON_MMASK), MouseButtons::Middle);
}

// A control over the form's top-left corner that writes down what it gets.
class Recorder : public Forms::Control {
public:
    Recorder() { SetStyle(Forms::ControlStyles::Selectable, true); }
    std::vector<std::string> log;

protected:
    void OnMouseMove(const Forms::MouseEventArgs& e) override {
        log.push_back("move " + std::to_string(e.GetX()) + "," + std::to_string(e.GetY()));
    }
    void OnMouseDown(const Forms::MouseEventArgs& e) override {
        Control::OnMouseDown(e);
        log.push_back("down " + std::to_string(e.GetClicks()));
    }
    void OnMouseUp(const Forms::MouseEventArgs& e) override {
        Control::OnMouseUp(e);
        log.push_back("up");
    }
    void OnMouseWheel(const Forms::MouseEventArgs& e) override { log.push_back("wheel " + std::to_string(e.GetDelta())); }
    void OnKeyDown(Forms::KeyEventArgs& e) override { log.push_back("key " + Forms::ToString(e.GetKeyData())); }
};

class QueuedEvents : public ::testing::Test {
protected:
    static constexpr int kScale = 2;

    void TearDown() override {
        if (window) window->Close();
    }
    // Shows the form at scale 2 and finds SDL's id of its window.
    bool Show(DesktopSession& session) {
        form->SetText("Queued events");
        form->SetSize({80, 60});
        recorder->SetBounds(0, 0, 40, 30);
        form->GetControls().Add(recorder);
        DesktopWindowOptions options;
        options.scale = kScale;
        options.location = {30, 30};
        window = session.Show(form, options);
        Pump(session);
        for (std::uint32_t id = 1; id < 1024 && !sdlId; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id); w && std::string(SDL_GetWindowTitle(w)) == form->GetText())
                sdlId = id;
        recorder->log.clear();
        return window->IsOpen() && sdlId != 0;
    }
    void Button(bool down, int x, int y, int clicks = 1) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = sdlId;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = static_cast<Uint8>(clicks);
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = sdlId;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    // Pumps until the recorder has `count` lines, or a while.
    std::vector<std::string> Heard(DesktopSession& session, std::size_t count) {
        WaitUntil([&] { return recorder->log.size() >= count; }, [&] { Pump(session); });
        auto heard = recorder->log;
        recorder->log.clear();
        return heard;
    }

    std::shared_ptr<Forms::Form> form = std::make_shared<Forms::Form>();
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<DesktopWindow> window;
    std::uint32_t sdlId = 0;
};

// Held down, the pointer is followed beyond the window's left and top edges; each screen pixel
// belongs to the form pixel it lies in, so the first ones beyond the edge are form pixel -1.
TEST_F(QueuedEvents, ScreenPixelsBeyondTheEdgeAtAScaleFallInFormPixelMinusOne) {
    OLV_REQUIRE_SESSION(display, session);
    ASSERT_TRUE(Show(*session));
    Button(true, 4, 4);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, -1}, {-2, -3}, {-3, 0}, {1, 1}, {3, 5}}) Motion(x, y);
    Button(false, -5, -6);
    EXPECT_EQ(Heard(*session, 7), (std::vector<std::string>{"down 1", "move -1,-1", "move -1,-2", "move -2,0",
                                                             "move 0,0", "move 1,2", "up"}));
}

// A quick series of presses counts one, two (a double click), three (a triple click), then
// starts again.
TEST_F(QueuedEvents, PressesOfAQuickSeriesCountToThreeThenStartAgain) {
    OLV_REQUIRE_SESSION(display, session);
    ASSERT_TRUE(Show(*session));
    for (int clicks = 1; clicks <= 6; ++clicks) {
        Button(true, 10, 10, clicks);
        Button(false, 10, 10, clicks);
    }
    EXPECT_EQ(Heard(*session, 12), (std::vector<std::string>{"down 1", "up", "down 2", "up", "down 3", "up", "down 1",
                                                              "up", "down 2", "up", "down 3", "up"}));
}

TEST_F(QueuedEvents, TheWheelAndTheKeysComeAsTheUserMeantThem) {
    OLV_REQUIRE_SESSION(display, session);
    ASSERT_TRUE(Show(*session));
    ASSERT_TRUE(recorder->Focus());
    Motion(10, 10);
    Heard(*session, 1);
    for (const auto& [y, direction] : std::vector<std::pair<int, Uint32>>{
             {1, SDL_MOUSEWHEEL_NORMAL}, {-2, SDL_MOUSEWHEEL_NORMAL}, {1, SDL_MOUSEWHEEL_FLIPPED}}) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = sdlId;
        e.wheel.y = y;
        e.wheel.direction = direction;
        SDL_PushEvent(&e);
    }
    for (const auto& [sym, mod] : std::vector<std::pair<SDL_Keycode, Uint16>>{
             {SDLK_a, KMOD_RCTRL}, {SDLK_b, KMOD_RSHIFT}, {SDLK_RCTRL, KMOD_RCTRL}}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = sdlId;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    EXPECT_EQ(Heard(*session, 6),
              (std::vector<std::string>{"wheel 120", "wheel -240", "wheel -120", "key Control+A", "key Shift+B",
                                        "key Control+ControlKey"}));
}

}  // namespace
}  // namespace DesktopTests
