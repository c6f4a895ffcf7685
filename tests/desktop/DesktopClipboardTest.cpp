// Cut and paste between a text box in a desktop window and another X client (xclip).
#include <gtest/gtest.h>

#include <memory>

#include "platform/desktop/DesktopSession.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/TextBox.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace DesktopTests {
namespace {

namespace Forms = System::Windows::Forms;

// Runs an X client beside the session, the session answering the window system meanwhile (a
// clipboard request waits on the window that holds the text).
std::string RunBeside(Forms::Desktop::DesktopSession& session, const VirtualDisplay& display,
                      const std::vector<std::string>& argv) {
    ChildProcess child(argv, {{"DISPLAY", display.Name()}}, FreshFolder());
    EXPECT_TRUE(WaitUntil([&] { return !child.Running(); }, [&] { Pump(session); }));
    EXPECT_EQ(child.ExitCode(), 0) << child.Stderr();
    return child.Stdout();
}

TEST(DesktopClipboard, CopiedTextReachesAnotherProgramAndItsTextIsPasted) {
    OLV_REQUIRE_SESSION(display, session);
    const std::string xclip = FindProgram("xclip");
    if (xclip.empty()) GTEST_SKIP() << "xclip is not installed";
    auto form = std::make_shared<Forms::Form>();
    form->SetText("Clipboard");
    form->SetSize({200, 60});
    auto box = std::make_shared<Forms::TextBox>();
    box->SetBounds(10, 10, 150, 22);
    box->SetText("1.19 m");
    form->GetControls().Add(box);
    auto window = session->Show(form, {});
    ASSERT_TRUE(box->Focus());
    const std::string id = std::to_string(window->GetNativeHandle());
    display->Xdotool({"windowfocus", "--sync", id});
    display->Xdotool({"key", "ctrl+a", "ctrl+c"});
    ASSERT_TRUE(WaitUntil([&] { return Forms::Clipboard::GetText() == "1.19 m"; }, [&] { Pump(*session); }));
    EXPECT_EQ(RunBeside(*session, *display, {xclip, "-o", "-selection", "clipboard"}), "1.19 m");

    RunBeside(*session, *display, {"/bin/sh", "-c", "printf 'from elsewhere' | " + xclip + " -i -selection clipboard"});
    display->Xdotool({"key", "ctrl+a", "ctrl+v"});
    EXPECT_TRUE(WaitUntil([&] { return box->GetText() == "from elsewhere"; }, [&] { Pump(*session); }))
        << box->GetText();
    // Taking the clipboard back ends the xclip that held it.
    display->Xdotool({"key", "ctrl+a", "ctrl+c"});
    Pump(*session);
    window->Close();
}

}  // namespace
}  // namespace DesktopTests
