// Any form in a real window on a virtual X server: its pixels are the headless painting's, the
// window system's input reaches its controls, and the window and the form follow each other.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/DesktopSession.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/forms/Application.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ControlTreeDump.h"
#include "platform/forms/Label.h"
#include "platform/forms/Panel.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/ThreadExceptionEventArgs.h"
#include "platform/system/Exception.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace DesktopTests {
namespace {

namespace Forms = System::Windows::Forms;
using Forms::Desktop::DesktopSession;
using Forms::Desktop::DesktopWindow;
using Forms::Desktop::DesktopWindowOptions;
using System::Drawing::Point;
using System::Drawing::Rectangle;
using System::Drawing::Size;

using Handler = System::Delegate<const System::EventArgs&>;

// A control that takes the focus and writes down the keys and characters it gets.
class KeyRecorder : public Forms::Control {
public:
    KeyRecorder() { SetStyle(Forms::ControlStyles::Selectable, true); }
    std::vector<Forms::Keys> keys;
    std::u32string text;
    std::vector<int> wheel;

protected:
    void OnKeyDown(Forms::KeyEventArgs& e) override {
        Control::OnKeyDown(e);
        keys.push_back(e.GetKeyData());
    }
    void OnKeyPress(Forms::KeyPressEventArgs& e) override {
        Control::OnKeyPress(e);
        text += e.GetKeyChar();
    }
    void OnMouseWheel(const Forms::MouseEventArgs& e) override {
        Control::OnMouseWheel(e);
        wheel.push_back(e.GetDelta());
    }
};

// A small window: a title band docked to the top, and below it a panel that fills the rest,
// holding a check box and a text box, and a key recorder anchored to its right edge.
struct SampleForm {
    std::shared_ptr<Forms::Form> form = std::make_shared<Forms::Form>();
    std::shared_ptr<Forms::Panel> band = std::make_shared<Forms::Panel>();
    std::shared_ptr<Forms::Panel> body = std::make_shared<Forms::Panel>();
    std::shared_ptr<Forms::CheckBox> check = std::make_shared<Forms::CheckBox>();
    std::shared_ptr<Forms::TextBox> text = std::make_shared<Forms::TextBox>();
    std::shared_ptr<KeyRecorder> recorder = std::make_shared<KeyRecorder>();
    int clicks = 0;

    SampleForm() {
        form->SetText("Desktop sample");
        form->SetSize({240, 150});
        body->SetDock(Forms::DockStyle::Fill);
        body->SetBackColor(System::Drawing::Color::FromArgb(225, 235, 245));
        band->SetDock(Forms::DockStyle::Top);
        band->SetHeight(28);
        band->SetBackColor(System::Drawing::Color::FromArgb(60, 90, 140));
        auto title = std::make_shared<Forms::Label>();
        title->SetBounds(6, 5, 150, 18);
        title->SetText("Sample");
        title->SetForeColor(System::Drawing::Color::White());
        title->SetBackColor(band->GetBackColor());
        band->GetControls().Add(title);
        check->SetBounds(10, 10, 110, 24);
        check->SetText("Mirror");
        check->AddClick(Handler::FromCallable([this](System::Object*, const System::EventArgs&) { ++clicks; }));
        text->SetBounds(10, 44, 120, 22);
        text->SetText("2.5");
        recorder->SetBounds(150, 10, 70, 60);
        recorder->SetBackColor(System::Drawing::Color::FromArgb(250, 240, 200));
        recorder->SetAnchor(Forms::AnchorStyles::Top | Forms::AnchorStyles::Right);
        body->GetControls().Add(check);
        body->GetControls().Add(text);
        body->GetControls().Add(recorder);
        // The last child docks first: the band takes the top, the body what is left.
        form->GetControls().Add(body);
        form->GetControls().Add(band);
    }

    // Where a control's centre is on the screen, for a window at `origin` with `scale`.
    static Point OnScreen(const Forms::Control& control, Point origin, double scale) {
        const Point inWindow = control.PointToWindow({control.GetWidth() / 2, control.GetHeight() / 2});
        return {origin.X + static_cast<int>(inWindow.X * scale), origin.Y + static_cast<int>(inWindow.Y * scale)};
    }
};

std::vector<std::string> MoveAndClick(Point at, const std::string& button = "1") {
    return {"mousemove", std::to_string(at.X), std::to_string(at.Y), "click", button};
}

// Screen pixels for a length of form pixels at the test's scale.
int AtScale(int length, double scale) { return static_cast<int>(std::lround(length * scale)); }

class DesktopWindowTest : public ::testing::TestWithParam<double> {
protected:
    static constexpr Point kOrigin{40, 30};

    void TearDown() override {
        if (window) window->Close();
    }

    // Shows the sample at the test's scale and waits until the screen shows its painting.
    void ShowSample(DesktopSession& session, VirtualDisplay& display) {
        DesktopWindowOptions options;
        options.scale = GetParam();
        options.location = kOrigin;
        window = session.Show(sample.form, options);
        ASSERT_TRUE(window->IsOpen());
        ASSERT_NE(window->GetNativeHandle(), 0u);
        ExpectScreenShowsForm(session, display);
    }

    // The window's pixels, as X has them, are the form's headless painting at the scale.
    void ExpectScreenShowsForm(DesktopSession& session, VirtualDisplay& display) {
        std::string difference;
        const bool same = WaitUntil(
            [&] {
                auto expected = sample.form->RenderToBitmap(GetParam());
                auto shot = display.Screenshot(window->GetNativeHandle());
                difference = shot ? FirstDifference(*expected, *shot) : "no screenshot";
                return difference.empty();
            },
            [&] { Pump(session); });
        EXPECT_TRUE(same) << difference;
    }

    SampleForm sample;
    std::shared_ptr<DesktopWindow> window;
};

TEST_P(DesktopWindowTest, ShowsTheFormsPaintingPixelForPixel) {
    OLV_REQUIRE_SESSION(display, session);
    ShowSample(*session, *display);
    EXPECT_EQ(display->WindowSize(window->GetNativeHandle()),
              std::make_pair(AtScale(240, GetParam()), AtScale(150, GetParam())));
    // Drawn at the screen's resolution: at 2 the text's edges are not each pixel doubled.
    if (GetParam() == 2) {
        auto doubled = Enlarged(*sample.form->RenderToBitmap(), 2);
        auto shot = display->Screenshot(window->GetNativeHandle());
        ASSERT_TRUE(shot);
        EXPECT_FALSE(FirstDifference(*doubled, *shot).empty());
    }
}

TEST_P(DesktopWindowTest, ClicksReachTheControlUnderThePointer) {
    OLV_REQUIRE_SESSION(display, session);
    ShowSample(*session, *display);
    display->Xdotool(MoveAndClick(SampleForm::OnScreen(*sample.check, kOrigin, GetParam())));
    EXPECT_TRUE(WaitUntil([&] { return sample.clicks == 1; }, [&] { Pump(*session); }));
    // A click on the text box beside it is not the check box's.
    display->Xdotool(MoveAndClick(SampleForm::OnScreen(*sample.text, kOrigin, GetParam())));
    EXPECT_TRUE(WaitUntil([&] { return sample.text->GetFocused(); }, [&] { Pump(*session); }));
    EXPECT_EQ(sample.clicks, 1);
}

TEST_P(DesktopWindowTest, KeysAndTypedTextReachTheFocusedControl) {
    OLV_REQUIRE_SESSION(display, session);
    ShowSample(*session, *display);
    ASSERT_TRUE(sample.recorder->Focus());
    display->Xdotool({"windowfocus", "--sync", std::to_string(window->GetNativeHandle())});
    display->Xdotool({"type", "--delay", "20", "a1.Z"});
    display->Xdotool({"key", "ctrl+b", "Left", "KP_Enter"});
    using Forms::Keys;
    const std::vector<Keys> expected = {Keys::A,           Keys::D1,  Keys::OemPeriod, Keys::ShiftKey | Keys::Shift,
                                        Keys::Z | Keys::Shift, Keys::ControlKey | Keys::Control,
                                        Keys::B | Keys::Control, Keys::Left, Keys::Enter};
    EXPECT_TRUE(WaitUntil([&] { return sample.recorder->keys.size() >= expected.size(); }, [&] { Pump(*session); }));
    EXPECT_EQ(sample.recorder->keys, expected);
    // Characters come as text, Enter as its key's own character; Ctrl+B brings none.
    EXPECT_EQ(sample.recorder->text, U"a1.Z\r");
}

TEST_P(DesktopWindowTest, WheelTurnsReachTheControlUnderThePointer) {
    OLV_REQUIRE_SESSION(display, session);
    ShowSample(*session, *display);
    const Point over = SampleForm::OnScreen(*sample.recorder, kOrigin, GetParam());
    display->Xdotool({"mousemove", std::to_string(over.X), std::to_string(over.Y), "click", "4", "click", "5", "click", "5"});
    EXPECT_TRUE(WaitUntil([&] { return sample.recorder->wheel.size() == 3; }, [&] { Pump(*session); }));
    EXPECT_EQ(sample.recorder->wheel, (std::vector<int>{120, -120, -120}));
}

TEST_P(DesktopWindowTest, ResizingTheWindowLaysTheFormOutAgain) {
    OLV_REQUIRE_SESSION(display, session);
    ShowSample(*session, *display);
    const double scale = GetParam();
    const std::string before = Forms::DumpControlTree(*sample.form);
    const int rightGap = sample.body->GetWidth() - sample.recorder->GetRight();
    display->Xdotool({"windowsize", std::to_string(window->GetNativeHandle()), std::to_string(AtScale(320, scale)),
                      std::to_string(AtScale(200, scale))});
    ASSERT_TRUE(WaitUntil([&] { return sample.form->GetSize() == Size{320, 200}; }, [&] { Pump(*session); }))
        << "the form is " << sample.form->GetWidth() << " x " << sample.form->GetHeight();
    // The band and the body span the new width, the body takes the new height, and the
    // recorder keeps its distance to the right edge.
    EXPECT_EQ(sample.band->GetBounds(), (Rectangle{0, 0, 320, 28}));
    EXPECT_EQ(sample.body->GetBounds(), (Rectangle{0, 28, 320, 172}));
    EXPECT_EQ(sample.recorder->GetBounds(), (Rectangle{320 - rightGap - 70, 10, 70, 60}));
    EXPECT_NE(Forms::DumpControlTree(*sample.form), before);
    ExpectScreenShowsForm(*session, *display);
}

TEST_P(DesktopWindowTest, TheWindowFollowsTheFormsSizeTitleAndVisibility) {
    OLV_REQUIRE_SESSION(display, session);
    ShowSample(*session, *display);
    const double scale = GetParam();
    const auto handle = window->GetNativeHandle();
    sample.form->SetSize({200, 120});
    sample.form->SetText("Renamed sample");
    EXPECT_TRUE(WaitUntil([&] { return display->WindowSize(handle) == std::make_pair(AtScale(200, scale), AtScale(120, scale)); },
                          [&] { Pump(*session); }));
    const auto shownAs = [&](const char* pattern) { return display->FindWindows(pattern); };
    EXPECT_TRUE(WaitUntil([&] { return shownAs("^Renamed sample$") == std::vector<std::uint64_t>{handle}; },
                          [&] { Pump(*session); }));
    ExpectScreenShowsForm(*session, *display);

    sample.form->Hide();
    EXPECT_TRUE(WaitUntil([&] { return shownAs("^Renamed").empty(); }, [&] { Pump(*session); }));
    EXPECT_TRUE(window->IsOpen()) << "a hidden form keeps its window";
    sample.form->Show();
    EXPECT_TRUE(WaitUntil([&] { return shownAs("^Renamed sample$") == std::vector<std::uint64_t>{handle}; },
                          [&] { Pump(*session); }));
    ExpectScreenShowsForm(*session, *display);
}

TEST_P(DesktopWindowTest, OnlyTheDamagedRegionIsRepainted) {
    OLV_REQUIRE_SESSION(display, session);
    ShowSample(*session, *display);
    const double scale = GetParam();
    // Until the window system has nothing more to show (it uncovers a new window in steps).
    ASSERT_TRUE(WaitUntil([&] { return window->GetLastPresented().empty(); }, [&] { Pump(*session); }));
    sample.check->SetChecked(true);
    session->ProcessEvents();
    const Rectangle box = sample.check->RectangleToWindow(sample.check->GetClientRectangle());
    const int left = static_cast<int>(std::floor(box.X * scale));
    const int top = static_cast<int>(std::floor(box.Y * scale));
    const Rectangle scaled{left, top, static_cast<int>(std::ceil(box.Right() * scale)) - left,
                           static_cast<int>(std::ceil(box.Bottom() * scale)) - top};
    ASSERT_FALSE(window->GetLastPresented().empty());
    for (const Rectangle& sent : window->GetLastPresented())
        EXPECT_EQ(Rectangle::Intersect(sent, scaled), sent) << "sent " << sent.X << ", " << sent.Y << ", "
                                                            << sent.Width << " x " << sent.Height;
    ExpectScreenShowsForm(*session, *display);
}

INSTANTIATE_TEST_SUITE_P(Scale, DesktopWindowTest, ::testing::Values(1.0, 1.5, 2.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             std::string name = "x" + std::to_string(info.param);
                             name.erase(name.find_last_not_of('0') + 1);
                             if (name.back() == '.') name.pop_back();
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace DesktopTests
