// The sample panel used as a person uses it: through the scripted input kit.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/ThreadExceptionEventArgs.h"
#include "platform/testkit/ScriptedInput.h"
#include "platform/zel/ZelPropertyPane.h"
#include "tests/examples/BeamTestSupport.h"

namespace BeamTests {
namespace {

namespace Forms = System::Windows::Forms;
using Corvane::Testing::ScriptedInput;
using Forms::Keys;

// The values of the demo's story, entered as a user enters them: Concrete from the material
// list, cm from the units list, 725 typed over the length, the mirror clicked, and 0.45 typed
// into the property pane's Width cell.
void EditWithTheKit(BeamPanel& panel) {
    ScriptedInput user(panel);
    auto& view = *panel.GetSettingsView();
    user.ChooseItem(*view.GetMaterialBox(), "Concrete");
    user.ChooseItem(*view.GetUnitsBox(), "cm");
    user.Click(*view.GetLengthBox());
    user.Press(Keys::Control | Keys::A);
    user.Type("725");
    user.Click(*view.GetMirrorBox());
    auto pane = panel.GetPropertyPane();
    const auto& rows = pane->GetRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Name != Access::kWidth) continue;
        const auto cell = pane->GetValueCellRectangle(i);
        user.Click(*pane, {cell.X + 10, cell.Y + cell.Height / 2});
    }
    user.Type("0.45\n");
}

// Adds a way to run one editing routine on a new panel and collect what it stored, so two routines
// can be compared byte for byte.
class BeamInput : public BeamHostTest {
protected:
    // Edits a fresh panel one way, resets, and returns the two preference files' bytes.
    std::pair<std::string, std::string> StoredAfter(void (*edit)(BeamPanel&)) {
        auto tool = Start<BeamSetTool>();
        edit(*tool->GetPanel());
        // The panel stores its controls as the reset closes it, so the files are read only after
        // this.
        EXPECT_TRUE(SimulatedHost::PressReset());
        return {ReadFile(PanelFile()), ReadFile(InstanceFile())};
    }
};

TEST_F(BeamInput, EditsMadeWithTheKitAreStoredExactlyAsEditsThroughPropertiesAndComeBack) {
    const auto byProperties = StoredAfter(&EditThroughProperties);
    prefs = FreshFolder() + "kit/";
    fs::create_directories(prefs);
    SetUpHost();
    const auto byKit = StoredAfter(&EditWithTheKit);
    EXPECT_EQ(byKit.first, byProperties.first) << "the panel file";
    EXPECT_EQ(byKit.second, byProperties.second) << "the instance file";

    auto next = Start<BeamSetTool>();
    auto panel = next->GetPanel();
    const auto& view = *panel->GetSettingsView();
    EXPECT_EQ(view.GetMaterialBox()->GetText(), "Concrete");
    EXPECT_EQ(view.GetUnitsBox()->GetText(), "cm");
    EXPECT_EQ(view.GetLengthBox()->GetText(), "725");
    EXPECT_TRUE(view.GetMirrorBox()->GetChecked());
    EXPECT_EQ(ValueText(*panel->GetZelInstance(), Access::kWidth), "0.45");
    EXPECT_EQ(ValueText(*panel->GetZelInstance(), Access::kLength), "7.25");
}

// Records the active control's name after each key press. Comparing whole lists makes a failure
// show the complete walk.
TEST_F(BeamInput, TabWalksThePanelsControlsInTabIndexOrderAndWrapsShiftTabWalksBack) {
    auto tool = Start<BeamSetTool>();
    auto panel = tool->GetPanel();
    ScriptedInput user(*panel);
    std::vector<std::string> forward, back;
    // There are five stops, so the sixth Tab must wrap round to the first one, cmbMaterial.
    for (int i = 0; i < 6; ++i) {
        user.Press(Keys::Tab);
        forward.push_back(panel->GetActiveControl() ? panel->GetActiveControl()->GetName() : "(none)");
    }
    // The walk starts on cmbMaterial, so the first Shift+Tab wraps to the last stop and the fifth
    // is back at the start.
    for (int i = 0; i < 5; ++i) {
        user.Press(Keys::Shift | Keys::Tab);
        back.push_back(panel->GetActiveControl() ? panel->GetActiveControl()->GetName() : "(none)");
    }
    EXPECT_EQ(forward, (std::vector<std::string>{"cmbMaterial", "cmbUnits", "txtLength", "chkMirror",
                                                 "ZelPropertyDailog", "cmbMaterial"}));
    EXPECT_EQ(back, (std::vector<std::string>{"ZelPropertyDailog", "chkMirror", "txtLength", "cmbUnits",
                                              "cmbMaterial"}));
}

TEST_F(BeamInput, AThrowingHandlerIsReportedAndThePanelGoesOnWorking) {
    auto tool = Start<BeamSetTool>();
    auto panel = tool->GetPanel();
    std::vector<std::string> reported;
    const auto report = Forms::ThreadExceptionEventHandler::FromCallable(
        [&](System::Object*, const Forms::ThreadExceptionEventArgs& e) { reported.push_back(e.GetMessage()); });
    Forms::Application::AddThreadException(report);
    auto& view = *panel->GetSettingsView();
    view.GetMirrorBox()->AddCheckedChanged(Forms::EventHandler::FromCallable(
        [](System::Object*, const System::EventArgs&) { throw std::runtime_error("add-in handler failed"); }));
    ScriptedInput user(*panel);
    user.Click(*view.GetMirrorBox());
    user.Click(*view.GetLengthBox());
    user.Press(Keys::Control | Keys::A);
    user.Type("9");
    Forms::Application::RemoveThreadException(report);
    EXPECT_EQ(reported, std::vector<std::string>{"add-in handler failed"});
    EXPECT_TRUE(view.GetMirrorBox()->GetChecked());
    EXPECT_EQ(ValueText(*panel->GetZelInstance(), Access::kLength), "9") << "the panel still takes edits";
}

TEST_F(BeamInput, AToolEndedByAClickReleasesItsPanelUntouched) {
    auto tool = Start<BeamSetTool>();
    // A weak pointer watches the panel without keeping it alive. The test still holds the tool, so
    // the expiry below shows that the ended tool let go of its panel too.
    std::weak_ptr<BeamPanel> panel = tool->GetPanel();
    // A plain reference into the panel's toolbar: it may be used up to the click that ends the
    // tool, and not after it.
    auto& apply = *panel.lock()->GetToolbarView()->applyBtn;
    // The user's click ends the tool: the panel closes and nothing holds it any more.
    apply.AddClick(Forms::EventHandler::FromCallable(
        [](System::Object*, const System::EventArgs&) { SimulatedHost::PressReset(); }));
    ScriptedInput user(*panel.lock());
    // The pointer from lock() lives only for this statement, so the test itself does not hold the
    // panel through the click.
    panel.lock()->GetSettingsView()->GetMirrorBox()->SetChecked(true);  // something to apply
    user.Click(apply);
    EXPECT_TRUE(panel.expired());
    // The input kit outlives the window here and must answer with an exception instead of reaching
    // for the closed panel.
    EXPECT_THROW(user.Click({10, 10}), System::InvalidOperationException) << "the window is gone";
    EXPECT_TRUE(fs::exists(PanelFile())) << "it stored its controls as it closed";
}

// The window's pixels, painted whole.
std::vector<System::Drawing::Color> FullPicture(BeamPanel& panel, ScriptedInput& user) {
    panel.Invalidate();
    user.Repaint();
    const auto& picture = user.GetPicture();
    std::vector<System::Drawing::Color> pixels;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x) pixels.push_back(picture.GetPixel(x, y));
    return pixels;
}

// Pixels that differ between two pictures of a window `width` wide, outside and inside `box`.
std::pair<int, int> Differences(const std::vector<System::Drawing::Color>& a,
                                const std::vector<System::Drawing::Color>& b, int width,
                                System::Drawing::Rectangle box) {
    std::pair<int, int> outsideInside{0, 0};
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
        if (a[i] == b[i]) continue;
        const bool inside = x >= box.X && x < box.Right() && y >= box.Y && y < box.Bottom();
        ++(inside ? outsideInside.second : outsideInside.first);
    }
    return outsideInside;
}

// Noncharacters are valid characters of a text and of XML: typed, they stay in the box and show
// as the replacement glyph, and every other text of the panel is drawn as before. The length box
// is bound to a number, so closing stores the valid length; a panel file that holds them (an
// older run's) is read as well-formed and the next start draws as the first did.
TEST_F(BeamInput, NoncharactersTypedAreStoredAndShownAndTheRestOfThePanelIsUntouched) {
    const std::string noncharacters = "\xEF\xB7\x90\xF0\x9F\xBF\xBE";  // U+FDD0 U+1FFFE
    auto tool = Start<BeamSetTool>();
    auto panel = tool->GetPanel();
    ScriptedInput user(*panel);
    const auto first = FullPicture(*panel, user);
    const int width = user.GetPicture().GetWidth();
    auto box = panel->GetSettingsView()->GetLengthBox();
    const auto corner = user.PointOf(*box, {0, 0});
    const System::Drawing::Rectangle boxArea{corner.X, corner.Y, box->GetWidth(), box->GetHeight()};
    user.Click(*box);
    user.Press(Keys::End);
    const std::string typed = box->GetText() + noncharacters;
    const auto focused = FullPicture(*panel, user);
    user.Type(noncharacters);
    EXPECT_EQ(box->GetText(), typed);
    const auto shown = FullPicture(*panel, user);
    const auto [outside, inside] = Differences(focused, shown, width, boxArea);
    EXPECT_EQ(outside, 0) << "pixels changed outside the box";
    EXPECT_GT(inside, 20) << "the replacement glyphs are drawn";

    EXPECT_TRUE(SimulatedHost::PressReset());
    std::string stored = ReadFile(PanelFile());
    const std::string settled = "Text=\"" + typed.substr(0, typed.size() - noncharacters.size()) + "\"";
    const auto at = stored.find(settled);
    ASSERT_NE(at, std::string::npos) << stored;
    stored.replace(at, settled.size(), "Text=\"" + typed + "\"");
    std::ofstream(PanelFile(), std::ios::binary | std::ios::trunc) << stored;

    // The next start reads the file (the box then shows the instance's length again, which the
    // text did not change): every pixel as at the first start but the new instance's GUID.
    SetUpHost();
    auto next = Start<BeamSetTool>();
    EXPECT_FALSE(fs::exists(PanelFile() + ".corrupt")) << "the file was read as well-formed";
    ScriptedInput again(*next->GetPanel());
    const auto reopened = FullPicture(*next->GetPanel(), again);
    auto pane = next->GetPanel()->GetPropertyPane();
    System::Drawing::Rectangle guidRow;
    for (size_t i = 0; i < pane->GetRows().size(); ++i) {
        if (pane->GetRows()[i].Name != Access::kGuid) continue;
        const auto row = pane->GetRowRectangle(i);
        const auto at = again.PointOf(*pane, {row.X, row.Y});
        guidRow = {at.X, at.Y, row.Width, row.Height};
    }
    ASSERT_GT(guidRow.Width, 0);
    EXPECT_EQ(Differences(first, reopened, width, guidRow).first, 0) << "pixels changed after the restart";
}

}  // namespace
}  // namespace BeamTests
