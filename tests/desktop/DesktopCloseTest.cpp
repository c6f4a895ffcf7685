// Closing: the close button, a close the form refuses, and windows that go away while one of
// their handlers runs.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/desktop/DesktopSession.h"
#include "platform/forms/Application.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/ThreadExceptionEventArgs.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace DesktopTests {
namespace {

namespace Forms = System::Windows::Forms;
using Forms::Desktop::DesktopSession;
using Forms::Desktop::DesktopWindow;
using Forms::Desktop::DesktopWindowOptions;
using System::Drawing::Point;

// ShowAt places the window here and CheckOnScreen adds the same offset, so the pointer hits the
// check box only while both use this one value.
constexpr Point kOrigin{60, 50};

// The handlers added in the constructor capture this, so the object must stay at its address while
// its form can still raise events. A copy would share the controls but leave the handlers writing
// to the first object's log.
struct ClosingForm {
    std::shared_ptr<Forms::Form> form = std::make_shared<Forms::Form>();
    std::shared_ptr<Forms::CheckBox> check = std::make_shared<Forms::CheckBox>();
    std::shared_ptr<Forms::TextBox> text = std::make_shared<Forms::TextBox>();
    std::vector<std::string> log;
    bool refuse = false;

    explicit ClosingForm(const std::string& title) {
        form->SetText(title);
        form->SetSize({200, 100});
        check->SetBounds(10, 10, 120, 24);
        check->SetText("Close me");
        text->SetBounds(10, 50, 120, 22);
        form->GetControls().Add(check);
        form->GetControls().Add(text);
        form->AddFormClosing(Forms::FormClosingEventHandler::FromCallable(
            [this](System::Object*, Forms::FormClosingEventArgs& e) {
                // Logged before the answer is given, so a refused close leaves "closing" with no
                // "closed" after it.
                log.push_back("closing");
                e.SetCancel(refuse);
            }));
        form->AddFormClosed(Forms::FormClosedEventHandler::FromCallable(
            [this](System::Object*, const Forms::FormClosedEventArgs&) { log.push_back("closed"); }));
    }
    // The point {20, 12} lies inside the 120 x 24 check box. With the check box at (10, 10) and no
    // further offset from the form, it becomes {30, 22} in the window and {90, 72} on the screen.
    Point CheckOnScreen() const {
        const Point at = check->PointToWindow({20, 12});
        return {kOrigin.X + at.X, kOrigin.Y + at.Y};
    }
};

// CheckOnScreen adds coordinates without multiplying them, so it relies on the scale of 1 set
// here.
std::shared_ptr<DesktopWindow> ShowAt(DesktopSession& session, const std::shared_ptr<Forms::Form>& form) {
    DesktopWindowOptions options;
    options.scale = 1;
    options.location = kOrigin;
    return session.Show(form, options);
}

TEST(DesktopClose, TheCloseButtonClosesTheFormAndTheWindow) {
    OLV_REQUIRE_SESSION(display, session);
    ClosingForm sample("Close button");
    auto window = ShowAt(*session, sample.form);
    const auto handle = window->GetNativeHandle();

    sample.refuse = true;
    display->RequestClose(handle);
    // The request comes through the X server over another connection, so it has to be waited for.
    // The extra 50 ms after it give a close that ignored the refusal time to show.
    ASSERT_TRUE(WaitUntil([&] { return sample.log.size() == 1; }, [&] { Pump(*session); }));
    session->ProcessEvents(50ms);
    EXPECT_TRUE(window->IsOpen()) << "the form refused to close";
    EXPECT_TRUE(sample.form->IsShown());

    sample.refuse = false;
    display->RequestClose(handle);
    ASSERT_TRUE(WaitUntil([&] { return !window->IsOpen(); }, [&] { Pump(*session); }));
    // One "closing" belongs to the refused request, the other two entries to the accepted one.
    EXPECT_EQ(sample.log, (std::vector<std::string>{"closing", "closing", "closed"}));
    EXPECT_EQ(window->GetForm(), nullptr) << "a closed window lets go of its form";
    EXPECT_TRUE(session->GetOpenWindows().empty());
    EXPECT_EQ(session->Run(), DesktopSession::RunResult::WindowsClosed) << "nothing left to run";
    // FindWindows asks the server from another process, which may still see the window for a
    // moment, hence the polling.
    EXPECT_TRUE(WaitUntil([&] { return display->FindWindows("^Close button$").empty(); }, [&] { Pump(*session); }));
}

// What a click handler does to its own window, and whether the window is still there after.
struct HandlerCase {
    const char* name;
    // The window comes by reference so that a case can drop the test's own pointer from inside the
    // handler.
    std::function<void(ClosingForm&, std::shared_ptr<DesktopWindow>&)> act;
    bool windowStays;
};

// GoogleTest finds this by argument-dependent lookup and shows the name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const HandlerCase& c, std::ostream* out) { *out << c.name; }

class DesktopCloseDuringAHandler : public ::testing::TestWithParam<HandlerCase> {};

TEST_P(DesktopCloseDuringAHandler, IsNeitherACrashNorTouchedAgain) {
    OLV_REQUIRE_SESSION(display, session);
    std::vector<std::string> reported;
    // Kept in a variable because the same handler is handed to RemoveThreadException at the end.
    const auto report = Forms::ThreadExceptionEventHandler::FromCallable(
        [&](System::Object*, const Forms::ThreadExceptionEventArgs& e) { reported.push_back(e.GetMessage()); });
    Forms::Application::AddThreadException(report);
    {
        auto sample = std::make_unique<ClosingForm>(std::string("During a handler ") + GetParam().name);
        auto window = ShowAt(*session, sample->form);
        int clicks = 0;
        // On the press: the second click of two quick ones is a double click, but a press still.
        sample->check->AddMouseDown(System::Delegate<const Forms::MouseEventArgs&>::FromCallable(
            [&](System::Object*, const Forms::MouseEventArgs&) {
                // Counted before the action, which may throw: a later increment would be skipped
                // and the wait for two presses would run out.
                ++clicks;
                GetParam().act(*sample, window);
            }));
        // Watches the lifetime of the form without prolonging it, so it has to be taken before the
        // reset below.
        std::weak_ptr<Forms::Form> form = sample->form;
        // From here on sample->form is null in these cases, which is why their actions reach the
        // form through check->FindForm().
        if (!GetParam().windowStays) sample->form.reset();  // the window holds the only reference
        const Point at = sample->CheckOnScreen();
        // More input queued behind the click that closes: none of it may reach the window.
        display->Xdotool({"mousemove", std::to_string(at.X), std::to_string(at.Y), "click", "1", "click", "1",
                          "type", "abc"});
        ASSERT_TRUE(WaitUntil([&] { return clicks >= (GetParam().windowStays ? 2 : 1); }, [&] { Pump(*session); }));
        // Gives the second click and the typed text time to arrive. A press that still reached the
        // closed window would raise clicks to 2 and fail the check below.
        for (int i = 0; i < 5; ++i) session->ProcessEvents(20ms);
        if (GetParam().windowStays) {
            EXPECT_EQ(clicks, 2) << "the window goes on working";
            EXPECT_TRUE(window && window->IsOpen());
        } else {
            EXPECT_EQ(clicks, 1);
            // The pointer is null where the case reset it, otherwise it refers to a window that is
            // closed.
            EXPECT_TRUE(!window || !window->IsOpen());
            EXPECT_TRUE(form.expired()) << "nothing holds a form that went away";
            EXPECT_TRUE(session->GetOpenWindows().empty());
        }
        if (window) window->Close();
    }
    Forms::Application::RemoveThreadException(report);
    // The name is wrapped in std::string because comparing two character pointers would compare
    // addresses. Each of the two presses throws once, so the message is expected twice.
    if (std::string(GetParam().name) == "throws")
        EXPECT_EQ(reported, (std::vector<std::string>{"broken handler", "broken handler"}));
    else
        EXPECT_TRUE(reported.empty());
}

const HandlerCase kHandlerCases[] = {
    {"closes the form", [](ClosingForm& s, std::shared_ptr<DesktopWindow>&) { s.check->FindForm()->Close(); }, false},
    {"disposes the form", [](ClosingForm& s, std::shared_ptr<DesktopWindow>&) { s.check->FindForm()->Dispose(); },
     false},
    {"takes the window off the desktop",
     [](ClosingForm&, std::shared_ptr<DesktopWindow>& w) {
         // After the reset the test no longer holds the window, although the event that led here
         // is still being handled.
         w->Close();
         w.reset();
     },
     false},
    {"throws", [](ClosingForm&, std::shared_ptr<DesktopWindow>&) { throw std::runtime_error("broken handler"); },
     true},
};

INSTANTIATE_TEST_SUITE_P(Handler, DesktopCloseDuringAHandler, ::testing::ValuesIn(kHandlerCases),
                         [](const ::testing::TestParamInfo<HandlerCase>& info) {
                             std::string name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "closes the form" becomes "closestheform". The cast is
                             // needed because isalnum is undefined for negative char values.
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
}  // namespace DesktopTests
