// The window's input entry points: routing to the control under the pointer, capture, hover,
// focus and the order of the toolkit's events.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/Panel.h"
#include "platform/forms/ThreadExceptionEventArgs.h"
#include "platform/system/Exception.h"

namespace {

namespace Forms = System::Windows::Forms;
using Forms::Keys;
using Forms::MouseButtons;
using System::Drawing::Point;

// A control that writes every input event it gets into a shared log as "<name> <event>".
class Recorder : public Forms::Control {
public:
    // The log is held by reference and must outlive the recorder. The handlers subscribe here,
    // before any that a test adds.
    Recorder(std::string name, std::vector<std::string>& log) : m_log(log) {
        SetName(std::move(name));
        AddClick(Handler([this](const System::EventArgs&) { Log("Click"); }));
        AddDoubleClick(Handler([this](const System::EventArgs&) { Log("DoubleClick"); }));
        AddMouseClick(Mouse("MouseClick"));
        AddMouseDoubleClick(Mouse("MouseDoubleClick"));
        AddMouseDown(Mouse("MouseDown"));
        AddMouseUp(Mouse("MouseUp"));
        AddMouseMove(Mouse("MouseMove"));
        // Not made by Mouse(), because a wheel line carries the delta and not the position.
        AddMouseWheel(Forms::MouseEventHandler::FromCallable(
            [this](System::Object*, const Forms::MouseEventArgs& e) { Log("MouseWheel " + std::to_string(e.GetDelta())); },
            this));
        AddMouseEnter(Handler([this](const System::EventArgs&) { Log("MouseEnter"); }));
        AddMouseLeave(Handler([this](const System::EventArgs&) { Log("MouseLeave"); }));
        AddGotFocus(Handler([this](const System::EventArgs&) { Log("GotFocus"); }));
        AddLostFocus(Handler([this](const System::EventArgs&) { Log("LostFocus"); }));
        AddKeyDown(Forms::KeyEventHandler::FromCallable(
            [this](System::Object*, Forms::KeyEventArgs& e) { Log("KeyDown " + Forms::ToString(e.GetKeyData())); },
            this));
        AddKeyUp(Forms::KeyEventHandler::FromCallable(
            [this](System::Object*, Forms::KeyEventArgs& e) { Log("KeyUp " + Forms::ToString(e.GetKeyData())); },
            this));
        AddKeyPress(Forms::KeyPressEventHandler::FromCallable(
            [this](System::Object*, Forms::KeyPressEventArgs& e) {
                // The character is written as its number, so Enter (13) and Backspace (8) stay
                // readable in the expected lines.
                Log("KeyPress " + std::to_string(static_cast<unsigned>(e.GetKeyChar())));
            },
            this));
    }

private:
    // Wraps a callable that does not care for the sender into the toolkit's handler type.
    template <class F>
    Forms::EventHandler Handler(F f) {
        return Forms::EventHandler::FromCallable([f](System::Object*, const System::EventArgs& e) { f(e); }, this);
    }
    // The positions it writes are those in the event's arguments, which the tests expect relative
    // to the control. `what` is captured by value because the handler outlives this call.
    Forms::MouseEventHandler Mouse(std::string what) {
        return Forms::MouseEventHandler::FromCallable(
            [this, what](System::Object*, const Forms::MouseEventArgs& e) {
                Log(what + " " + std::to_string(e.GetX()) + "," + std::to_string(e.GetY()));
            },
            this);
    }
    void Log(const std::string& what) { m_log.push_back(GetName() + " " + what); }
    std::vector<std::string>& m_log;
};

// A shown window with two recorders side by side in a panel: a at (10,10) 40x20, b at (60,10).
class InputDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        window.SetSize({200, 100});
        panel->SetBounds(0, 0, 200, 100);
        window.GetControls().Add(panel);
        a->SetBounds(10, 10, 40, 20);
        b->SetBounds(60, 10, 40, 20);
        panel->GetControls().Add(a);
        panel->GetControls().Add(b);
        window.Show();
        // Drops whatever building and showing the window may have logged, so each test starts from
        // an empty log.
        log.clear();
    }

    // Must stay above the window and the recorders: a and b take a reference to it when they are
    // constructed, and as members are destroyed in reverse order it is still there while they go.
    std::vector<std::string> log;
    Forms::Form window;
    std::shared_ptr<Forms::Panel> panel = std::make_shared<Forms::Panel>();
    std::shared_ptr<Recorder> a = std::make_shared<Recorder>("a", log);
    std::shared_ptr<Recorder> b = std::make_shared<Recorder>("b", log);
};

// Window points become control points by taking off a's corner (10,10): 15,12 is 5,2 and the
// release at 16,13 is 6,3. The focus comes before MouseDown, and both click events come before
// MouseUp.
TEST_F(InputDispatch, AClickFocusesCapturesAndRaisesTheEventsInTheToolkitsOrder) {
    window.DispatchMouseMove({15, 12}, MouseButtons::None);
    window.DispatchMouseDown({15, 12}, MouseButtons::Left);
    window.DispatchMouseUp({16, 13}, MouseButtons::Left);
    EXPECT_EQ(log, (std::vector<std::string>{"a MouseEnter", "a MouseMove 5,2", "a GotFocus", "a MouseDown 5,2",
                                             "a Click", "a MouseClick 6,3", "a MouseUp 6,3"}));
    EXPECT_EQ(window.GetActiveControl(), a.get());
    EXPECT_EQ(window.GetCaptureControl(), nullptr) << "the release ends the capture";
}

TEST_F(InputDispatch, ThePressingControlGetsTheMovesAndTheReleaseButNoClickOutside) {
    window.DispatchMouseDown({15, 12}, MouseButtons::Left);
    EXPECT_EQ(window.GetCaptureControl(), a.get());
    // Drops the press itself, including the MouseEnter it brings when no move came first.
    log.clear();
    // x 70 lies inside b, but a holds the capture and gets the move as 70 - 10 = 60, beyond its
    // width of 40. It is told that the pointer left although it still receives the moves.
    window.DispatchMouseMove({70, 12}, MouseButtons::Left);
    window.DispatchMouseUp({70, 12}, MouseButtons::Left);
    EXPECT_EQ(log, (std::vector<std::string>{"a MouseLeave", "a MouseMove 60,2", "a MouseUp 60,2", "b MouseEnter"}))
        << "captured: b gets nothing until the release, and a no click";
}

TEST_F(InputDispatch, ADoubleClickIsOneClickThenADoubleClick) {
    window.DispatchMouseDown({15, 12}, MouseButtons::Left);
    window.DispatchMouseUp({15, 12}, MouseButtons::Left);
    // Stands in place of the second press, not after it: it raises an ordinary MouseDown, and the
    // log then has the two double-click events where Click and MouseClick stood.
    window.DispatchMouseDoubleClick({15, 12}, MouseButtons::Left);
    window.DispatchMouseUp({15, 12}, MouseButtons::Left);
    EXPECT_EQ(log, (std::vector<std::string>{"a MouseEnter", "a GotFocus", "a MouseDown 5,2", "a Click",
                                             "a MouseClick 5,2", "a MouseUp 5,2", "a MouseDown 5,2", "a DoubleClick",
                                             "a MouseDoubleClick 5,2", "a MouseUp 5,2"}));
}

TEST_F(InputDispatch, KeysGoToTheFocusedControlWithTheirCharacterAndTheWheelUnderThePointer) {
    // Focus goes to b while the wheel below turns over a, so the two ways of choosing a target
    // cannot be mistaken for each other.
    ASSERT_TRUE(b->Focus());
    log.clear();
    window.DispatchKeyDown(Keys::A, Keys::Shift);
    // The bytes C3 A9 are one character in UTF-8: 3 * 64 + 41 = 233, so the two characters give
    // two KeyPress events, not three.
    window.DispatchTextInput("A\xC3\xA9");  // "Aé"
    window.DispatchKeyUp(Keys::A, Keys::Shift);
    // Enter gets its KeyPress 13 from the key alone; no text input is sent for it.
    window.DispatchKeyDown(Keys::Enter);
    window.DispatchKeyUp(Keys::Enter);
    window.DispatchMouseWheel({20, 15}, -120);
    EXPECT_EQ(log, (std::vector<std::string>{"b KeyDown Shift+A", "b KeyPress 65", "b KeyPress 233", "b KeyUp Shift+A",
                                             "b KeyDown Enter", "b KeyPress 13", "b KeyUp Enter",
                                             "a MouseWheel -120"}));
}

TEST_F(InputDispatch, AKeySuppressedByItsKeyDownHandlerBringsNoCharacter) {
    ASSERT_TRUE(a->Focus());
    // Runs besides the recorder's own handler, so "KeyDown Q" is still logged. It writes the flag
    // for every key, true for Q and false for the rest.
    a->AddKeyDown(Forms::KeyEventHandler::FromCallable(
        [](System::Object*, Forms::KeyEventArgs& e) { e.SetSuppressKeyPress(e.GetKeyCode() == Keys::Q); }));
    log.clear();
    window.DispatchKeyDown(Keys::Q);
    // The character arrives in a separate call from the key, so the window has to remember the
    // suppression from the KeyDown until here.
    window.DispatchTextInput("q");
    window.DispatchKeyUp(Keys::Q);
    // Backspace brings its character 8 without text input, and W's character gets through, so the
    // suppression of Q does not reach later keys.
    window.DispatchKeyDown(Keys::Back);
    window.DispatchKeyDown(Keys::W);
    window.DispatchTextInput("w");
    EXPECT_EQ(log, (std::vector<std::string>{"a KeyDown Q", "a KeyUp Q", "a KeyDown Back", "a KeyPress 8",
                                             "a KeyDown W", "a KeyPress 119"}));
}

TEST_F(InputDispatch, TextThatIsNotUtf8IsRefusedWhole) {
    ASSERT_TRUE(a->Focus());
    log.clear();
    // C3 opens a two-byte sequence that the string does not finish. The whole text has to be
    // checked before "o" is typed, or the caller would get an exception with half of the input
    // delivered.
    EXPECT_THROW(window.DispatchTextInput("ok\xC3"), System::ArgumentException);
    EXPECT_TRUE(log.empty()) << "not even the valid start is typed";
}

TEST_F(InputDispatch, TabWalksTheTabStopsInTabIndexOrderAndWraps) {
    // The order is the reverse of the order of adding, so a walk that ignored the tab index would
    // fail. With nothing focused, the first Tab takes the lowest index, b.
    a->SetTabIndex(2);
    b->SetTabIndex(1);
    window.DispatchKeyDown(Keys::Tab);
    EXPECT_EQ(window.GetActiveControl(), b.get());
    window.DispatchKeyDown(Keys::Tab);
    EXPECT_EQ(window.GetActiveControl(), a.get());
    window.DispatchKeyDown(Keys::Tab);
    EXPECT_EQ(window.GetActiveControl(), b.get()) << "wraps";
    // b has the lowest index, so going back from it wraps as well, to a at the end.
    window.DispatchKeyDown(Keys::Tab, Keys::Shift);
    EXPECT_EQ(window.GetActiveControl(), a.get()) << "Shift+Tab walks back";
    for (const auto& line : log) EXPECT_EQ(line.find("KeyDown"), std::string::npos) << "Tab moved the focus only";
}

TEST_F(InputDispatch, DisabledAndHiddenControlsTakeNoInput) {
    a->SetEnabled(false);
    b->SetVisible(false);
    // The points 15,12 and 65,12 lie where a and b are, but neither may take them, and the Tab
    // below finds no stop to go to.
    window.DispatchMouseDown({15, 12}, MouseButtons::Left);
    window.DispatchMouseUp({15, 12}, MouseButtons::Left);
    window.DispatchMouseDown({65, 12}, MouseButtons::Left);
    window.DispatchMouseUp({65, 12}, MouseButtons::Left);
    window.DispatchKeyDown(Keys::Tab);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(window.HitTest({15, 12}), panel.get()) << "a disabled control's area belongs to its parent";
    EXPECT_EQ(window.GetActiveControl(), nullptr);
}

TEST_F(InputDispatch, HidingOrDisablingTheFocusedControlTakesTheFocusAway) {
    ASSERT_TRUE(a->Focus());
    a->SetEnabled(false);
    EXPECT_EQ(window.GetActiveControl(), nullptr);
    // The control is told of the loss although it is already being disabled.
    EXPECT_EQ(log.back(), "a LostFocus");
}

TEST_F(InputDispatch, AHandlerThatThrowsIsReportedAndTheWindowGoesOnWorking) {
    std::vector<std::string> reported;
    const auto report = Forms::ThreadExceptionEventHandler::FromCallable(
        [&](System::Object*, const Forms::ThreadExceptionEventArgs& e) { reported.push_back(e.GetMessage()); });
    Forms::Application::AddThreadException(report);
    // Throws after the recorder's handler has logged the press. The exception must not leave
    // DispatchMouseDown, or the test would end there.
    a->AddMouseDown(Forms::MouseEventHandler::FromCallable(
        [](System::Object*, const Forms::MouseEventArgs&) { throw std::runtime_error("handler failed"); }));
    window.DispatchMouseDown({15, 12}, MouseButtons::Left);
    window.DispatchMouseUp({15, 12}, MouseButtons::Left);
    window.DispatchMouseDown({65, 12}, MouseButtons::Left);
    window.DispatchMouseUp({65, 12}, MouseButtons::Left);
    // The handler refers to the local `reported`, while the subscription belongs to the
    // application and would outlast it.
    Forms::Application::RemoveThreadException(report);
    EXPECT_EQ(reported, std::vector<std::string>{"handler failed"});
    // Only the presence of the clicks matters here, so the log is searched and not compared whole.
    EXPECT_NE(std::find(log.begin(), log.end(), "a Click"), log.end()) << "the release still clicks";
    EXPECT_NE(std::find(log.begin(), log.end(), "b Click"), log.end());
}

TEST_F(InputDispatch, AControlRemovedAndReleasedDuringAPressGetsNothingMore) {
    // Watches the lifetime without prolonging it.
    std::weak_ptr<Recorder> gone = a;
    // Takes the control out of its parent while its own press is still being dispatched; the
    // fixture's pointer keeps it alive until the dispatch returns.
    a->AddMouseDown(Forms::MouseEventHandler::FromCallable(
        [this](System::Object*, const Forms::MouseEventArgs&) { panel->GetControls().Remove(a.get()); }));
    // Kept for comparing addresses only; after the reset below it must not be dereferenced.
    Recorder* raw = a.get();
    window.DispatchMouseDown({15, 12}, MouseButtons::Left);
    // Gives up the last owner the test knows of. Had the window kept a shared pointer for its
    // focus, capture or hover, the object would live on and the next check would fail.
    a.reset();
    EXPECT_TRUE(gone.expired()) << "nothing of the window keeps it";
    window.DispatchMouseMove({16, 12}, MouseButtons::Left);
    window.DispatchMouseUp({16, 12}, MouseButtons::Left);
    EXPECT_NE(window.GetCaptureControl(), raw);
    EXPECT_EQ(log, (std::vector<std::string>{"a MouseEnter", "a GotFocus", "a MouseDown 5,2"}));
}

TEST_F(InputDispatch, AWindowReleasedByAHandlerIsNotTouchedAgain) {
    auto owned = std::make_unique<Forms::Form>();
    owned->SetSize({50, 50});
    // The test keeps its own pointer to c, so c survives the window and only the window's lifetime
    // is in question.
    auto c = std::make_shared<Recorder>("c", log);
    c->SetBounds(0, 0, 50, 50);
    owned->GetControls().Add(c);
    owned->Show();
    // Destroys the window from inside its own DispatchMouseDown, so after the handlers the
    // dispatch must find out that the window is gone before it touches a member.
    c->AddMouseDown(Forms::MouseEventHandler::FromCallable(
        [&owned](System::Object*, const Forms::MouseEventArgs&) { owned.reset(); }));
    // The call goes through a plain pointer because `owned` becomes null during it; `raw` is not
    // used again afterwards.
    Forms::Form* raw = owned.get();
    raw->DispatchMouseDown({5, 5}, MouseButtons::Left);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"c MouseEnter", "c GotFocus", "c MouseDown 5,5"}));
}

}  // namespace
