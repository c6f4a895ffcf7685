// The sample's toolbar tells what its buttons do, and where a save went.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/forms/BalloonTip.h"
#include "platform/testkit/ScriptedInput.h"
#include "tests/examples/BeamTestSupport.h"

namespace BeamTests {
namespace {

namespace Forms = System::Windows::Forms;
using Corvane::Testing::ScriptedInput;

class BeamToolTips : public BeamHostTest {};

std::string Popup(Forms::Form& window) {
    auto tip = std::dynamic_pointer_cast<Forms::BalloonTip>(window.GetPopup());
    return tip ? tip->GetText() : "";
}

TEST_F(BeamToolTips, EachToolbarButtonHasItsTipAndSaveNamesTheFileItWrote) {
    auto tool = Start<BeamSetTool>();
    auto& panel = *tool->GetPanel();
    const auto& toolbar = *panel.GetToolbarView();
    ScriptedInput user(panel);
    user.SetVerifyRepaint(true);
    const std::pair<const Forms::ToolStripItem*, std::string> tips[] = {
        {toolbar.saveInstanceBtn.get(), "Save the beam's values for the next start"},
        {toolbar.loadInstanceBtn.get(), "Load the saved beam values"},
        {toolbar.applyBtn.get(), "Apply the settings to the beam"},
    };
    for (const auto& [button, tip] : tips) {
        user.Hover(*button, Forms::Form::ToolTipDelay);
        EXPECT_EQ(Popup(panel), tip) << button->GetName();
    }
    user.Click(*toolbar.saveInstanceBtn);
    // The path as far as the window lets it show: its end, the file's name, at least.
    const std::string note = Popup(panel);
    EXPECT_EQ(note.rfind("Saved to ", 0), 0u) << note;
    EXPECT_TRUE(note.ends_with("/Demo.Beam.Placement.Zelvals.xml")) << note;
    EXPECT_LE(panel.GetPopup()->GetRight(), panel.GetWidth());
    EXPECT_TRUE(std::filesystem::exists(InstanceFile()));
    // The note goes at the next press.
    user.Click(*panel.GetSettingsView()->GetLengthBox());
    EXPECT_EQ(Popup(panel), "");
}

}  // namespace
}  // namespace BeamTests
