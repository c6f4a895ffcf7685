/*
 * Drives a form through showing, hiding and closing, and checks which events it raises, in what
 * order and in what state. Most of the tests use a form that subscribes to its own events and
 * writes a line for each into a log, which is then compared whole, so a missing, extra or
 * misplaced event fails. One test also counts layout passes around the first display. The last
 * test needs no window: it follows an exception to the subscribers or, when there are none, to the
 * debug output.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/Panel.h"
#include "platform/system/Debug.h"
#include "platform/system/Exception.h"

namespace Forms = System::Windows::Forms;

namespace {

class LoggingForm : public Forms::Form {
public:
    // Public so that a test can add its own lines among the form's, as the layout test does from a
    // second Load handler.
    std::vector<std::string> log;
    // Read anew at each closing, so one form can first refuse and then accept.
    bool cancelClose = false;

    LoggingForm() {
        AddLoad(Forms::EventHandler(this, &LoggingForm::HandleLoad));
        AddShown(Forms::EventHandler(this, &LoggingForm::HandleShown));
        AddFormClosing(Forms::FormClosingEventHandler(this, &LoggingForm::HandleClosing));
        AddFormClosed(Forms::FormClosedEventHandler(this, &LoggingForm::HandleClosed));
    }
    void HandleLoad(System::Object*, const System::EventArgs&) {
        // The visibility is read while the event runs, which is what tells "before the display"
        // from "after" in the log.
        log.push_back(std::string("load visible=") + (GetVisible() ? "1" : "0"));
    }
    void HandleShown(System::Object*, const System::EventArgs&) {
        log.push_back(std::string("shown visible=") + (GetVisible() ? "1" : "0"));
    }
    // The arguments come by non-const reference because the handler answers through them: the
    // cancel flag set here decides whether the close goes on.
    void HandleClosing(System::Object*, Forms::FormClosingEventArgs& e) {
        log.push_back("closing reason=" + std::to_string(static_cast<int>(e.GetCloseReason())));
        e.SetCancel(cancelClose);
    }
    void HandleClosed(System::Object*, const Forms::FormClosedEventArgs&) { log.push_back("closed"); }
};

}  // namespace

// The second Show adds no line, so both events belong to the first display and not to each change
// of visibility.
TEST(FormLifecycle, LoadComesBeforeTheFirstDisplayAndShownAfter) {
    LoggingForm form;
    EXPECT_FALSE(form.GetVisible());
    form.Show();
    form.Hide();
    form.Show();
    EXPECT_EQ(form.log, (std::vector<std::string>{"load visible=0", "shown visible=1"}));
    EXPECT_TRUE(form.IsShown());
}

// Requests a suspension left pending deep in the tree, where no size changes, are done when the
// window is first shown, after Load; what is already laid out is not laid out again.
TEST(FormLifecycle, FirstShowLaysOutWhatIsNotCurrentAfterLoad) {
    LoggingForm form;
    // Sized before it has children, so the two Fill panels get their final 300 x 200 when added
    // and no later resize starts a pass that would hide the pending one.
    form.SetSize({300, 200});
    auto outer = std::make_shared<Forms::Panel>();
    outer->SetDock(Forms::DockStyle::Fill);
    auto inner = std::make_shared<Forms::Panel>();
    inner->SetDock(Forms::DockStyle::Fill);
    auto leaf = std::make_shared<Forms::Panel>();
    leaf->SetSize({10, 10});
    leaf->SetDock(Forms::DockStyle::Top);
    form.GetControls().Add(outer);
    outer->GetControls().Add(inner);
    inner->SuspendLayout();
    inner->GetControls().Add(leaf);
    // Leaves the request for the leaf pending: it is still 10 wide although it is docked to the
    // top of a panel 300 wide.
    inner->ResumeLayout(false);
    // Subscribed after the constructor's own Load handler, so its line comes second in the log.
    // The width of 10 it records proves that the layout has not run yet.
    form.AddLoad(Forms::EventHandler::FromCallable([&](System::Object*, const System::EventArgs&) {
        form.log.push_back("leaf width at load " + std::to_string(leaf->GetWidth()));
    }));
    const std::vector<Forms::Control*> tree{&form, outer.get(), inner.get(), leaf.get()};
    std::vector<int> passes;
    // Counted just before Show, so the passes of building the tree are left out.
    for (auto* c : tree) passes.push_back(c->GetLayoutPassCount());

    form.Show();
    EXPECT_EQ(leaf->GetBounds(), (System::Drawing::Rectangle{0, 0, 300, 10}));
    // The inner panel runs its pending pass, and the leaf gets one because that pass widens it
    // from 10 to 300.
    const std::vector<int> added{0, 0, 1, 1};  // the window and the outer panel were current
    for (size_t i = 0; i < tree.size(); ++i) EXPECT_EQ(tree[i]->GetLayoutPassCount(), passes[i] + added[i]) << i;
    EXPECT_EQ(form.log, (std::vector<std::string>{"load visible=0", "leaf width at load 10", "shown visible=1"}));

    inner->SuspendLayout();
    // While suspended, this only records a request, which ResumeLayout(false) then leaves pending
    // for the second Show to find.
    inner->PerformLayout();
    inner->ResumeLayout(false);
    form.Hide();
    form.Show();
    EXPECT_TRUE(inner->IsLayoutPending()) << "only the first display lays out";
}

TEST(FormLifecycle, CancelledCloseKeepsTheWindowOpen) {
    LoggingForm form;
    form.Show();
    form.cancelClose = true;
    form.Close();
    EXPECT_TRUE(form.GetVisible());
    EXPECT_TRUE(form.IsShown());
    form.cancelClose = false;
    // The refused attempt leaves nothing behind: this one raises FormClosing again, and only now
    // does FormClosed follow.
    form.Close();
    EXPECT_FALSE(form.GetVisible());
    EXPECT_FALSE(form.IsShown());
    EXPECT_EQ(form.log, (std::vector<std::string>{"load visible=0", "shown visible=1", "closing reason=3",
                                                  "closing reason=3", "closed"}));
}

TEST(FormLifecycle, ClosingAWindowNeverShownRaisesNothing) {
    LoggingForm form;
    form.Close();
    EXPECT_TRUE(form.log.empty());
}

// The expected log equals that of the test calling Close(), down to the reason, so the message has
// to take the same path and respect the same cancel flag.
TEST(FormLifecycle, WmCloseClosesTheWindowAsTheUserDoes) {
    LoggingForm form;
    form.Show();
    form.cancelClose = true;
    form.SendMessage(Forms::WindowMessages::WM_CLOSE);
    EXPECT_TRUE(form.IsShown());
    form.cancelClose = false;
    form.SendMessage(Forms::WindowMessages::WM_CLOSE);
    EXPECT_FALSE(form.IsShown());
    EXPECT_EQ(form.log, (std::vector<std::string>{"load visible=0", "shown visible=1", "closing reason=3",
                                                  "closing reason=3", "closed"}));
}

TEST(ApplicationThreadException, ReportsToSubscribersOrToTheDebugChannel) {
    // Has to exist before the first report, which has no subscriber and so goes to the debug
    // channel.
    System::Diagnostics::DebugCapture capture;
    Forms::Application::OnThreadException(std::make_exception_ptr(System::InvalidOperationException("broken")));
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"broken"});

    std::vector<std::string> seen;
    // Kept in a variable because the same handler has to be given to the removal below.
    auto handler = Forms::ThreadExceptionEventHandler::FromCallable(
        [&](System::Object* sender, const Forms::ThreadExceptionEventArgs& e) {
            EXPECT_EQ(sender, nullptr);
            EXPECT_TRUE(e.GetException());
            seen.push_back(e.GetMessage());
        });
    Forms::Application::AddThreadException(handler);
    Forms::Application::OnThreadException(std::make_exception_ptr(std::runtime_error("plain")));
    // The subscription is static while the handler refers to the local `seen`, so it must be gone
    // before the test ends. The next report then falls back to the debug channel.
    Forms::Application::RemoveThreadException(handler);
    Forms::Application::OnThreadException(std::make_exception_ptr(std::runtime_error("after")));
    EXPECT_EQ(seen, std::vector<std::string>{"plain"});
    EXPECT_EQ(capture.Lines().back(), "after");
}
