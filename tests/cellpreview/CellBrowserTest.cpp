// The cell browser window, headless: the keyboard moves through the cells, the view
// orientations and the render modes, and every change is repainted in the window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "examples/cellpreview/CellBrowser.h"
#include "platform/host/SimulatedHost.h"
#include "platform/testkit/ScriptedInput.h"
#include "tests/cellpreview/CellPreviewTestSupport.h"

namespace CellPreviewTesting {
namespace {

using CellPreview::CellBrowser;
using CellPreview::RenderMode;
using CellPreview::ViewRotation;
using Corvane::Olvenor::UI::CellLibraryPreviewControl;
using Corvane::QrixPlatformNET::SimulatedHost;
using Keys = System::Windows::Forms::Keys;

// Gives each test a shown browser over the sample cells. The ISO view and ILLUSTRATION mode set
// here are the state that the first row of the key test builds on.
class CellBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The host is reached through static calls and shared by the tests, so it is reset before
        // anything is opened on it.
        SimulatedHost::Reset();
        std::string path, error;
        library = CellPreview::OpenCellLibrary(kSampleLibrary, path, error);
        ASSERT_NE(library, nullptr) << error;
        browser = std::make_shared<CellBrowser>(library, "sample.clib", kSampleCells, ViewRotation::ISO,
                                                RenderMode::ILLUSTRATION, System::Drawing::Size{240, 180});
        browser->Show();
    }
    void TearDown() override {
        // TearDown runs even when the assertion in SetUp failed, and then there is no browser yet.
        if (browser) browser->Dispose();
        browser.reset();
        SimulatedHost::Reset();
    }
    ZVFileP library = nullptr;
    std::shared_ptr<CellBrowser> browser;
};

TEST_F(CellBrowserTest, KeysMoveThroughCellsViewsAndModesAndTheWindowShowsEachChange) {
    Corvane::Testing::ScriptedInput user(*browser);
    // Every key checks that what it changed on screen was damaged, so the window shows it.
    user.SetVerifyRepaint(true);
    // Paints once before the first key, so the repaint checks start from a drawn window.
    user.Repaint();
    // Each row starts from the state the row before it left, so a row added in the middle changes
    // what the later ones must expect. Cells wrap at both ends: Down at Pipe gives Box, and Left
    // at Box gives Pipe. V goes ISO, BOTTOM, BACK, LEFT, TOP; M goes ILLUSTRATION, SMOOTH,
    // WIREFRAME, HIDDENLINE; Shift steps back.
    const struct {
        Keys key;
        const char* cell;
        ViewRotation view;
        RenderMode mode;
    } steps[] = {
        {Keys::Right, "IBeam", ViewRotation::ISO, RenderMode::ILLUSTRATION},
        {Keys::PageDown, "Flange", ViewRotation::ISO, RenderMode::ILLUSTRATION},
        {Keys::V, "Flange", ViewRotation::BOTTOM, RenderMode::ILLUSTRATION},
        {Keys::Shift | Keys::V, "Flange", ViewRotation::ISO, RenderMode::ILLUSTRATION},
        {Keys::M, "Flange", ViewRotation::ISO, RenderMode::SMOOTH},
        {Keys::M, "Flange", ViewRotation::ISO, RenderMode::WIREFRAME},
        {Keys::M, "Flange", ViewRotation::ISO, RenderMode::HIDDENLINE},
        {Keys::Shift | Keys::M, "Flange", ViewRotation::ISO, RenderMode::WIREFRAME},
        {Keys::End, "Pipe", ViewRotation::ISO, RenderMode::WIREFRAME},
        {Keys::Down, "Box", ViewRotation::ISO, RenderMode::WIREFRAME},
        {Keys::Left, "Pipe", ViewRotation::ISO, RenderMode::WIREFRAME},
        {Keys::Home, "Box", ViewRotation::ISO, RenderMode::WIREFRAME},
        {Keys::V, "Box", ViewRotation::BOTTOM, RenderMode::WIREFRAME},
        {Keys::V, "Box", ViewRotation::BACK, RenderMode::WIREFRAME},
        {Keys::V, "Box", ViewRotation::LEFT, RenderMode::WIREFRAME},
        {Keys::V, "Box", ViewRotation::TOP, RenderMode::WIREFRAME},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(System::Windows::Forms::ToString(step.key));
        // Taken before the key, so growth in the count shows that this key caused a drawing.
        const auto before = browser->GetPreview()->GetDisplayCalls().size();
        user.Press(step.key);
        EXPECT_EQ(browser->GetCellName(), step.cell);
        EXPECT_EQ(browser->GetView(), step.view);
        EXPECT_EQ(browser->GetMode(), step.mode);
        ASSERT_GT(browser->GetPreview()->GetDisplayCalls().size(), before) << "drawn again";
        const auto& drawn = browser->GetPreview()->GetDisplayCalls().back();
        EXPECT_EQ(drawn.status, 0);
        // Checks the mode the drawing was made with, not just the one the browser reports.
        EXPECT_EQ(drawn.flags.GetRenderMode(), CellLibraryPreviewControl::FlagsForRenderMode(step.mode).GetRenderMode());
        const std::string status = browser->GetStatusLine()->GetText();
        // rfind from position 0 can match only at the start, so this asks whether the status line
        // begins with the cell's name and three spaces.
        EXPECT_EQ(status.rfind(std::string(step.cell) + "   ", 0), 0u) << status;
        EXPECT_NE(status.find(CellPreview::ViewRotationName(step.view) + "   " + CellPreview::RenderModeName(step.mode)),
                  std::string::npos)
            << status;
    }
}

TEST_F(CellBrowserTest, ThePreviewFillsTheWindowAtEverySize) {
    browser->SetClientSize({400, 300 + CellBrowser::kStatusHeight});
    EXPECT_EQ(browser->GetPreview()->GetBounds(), (System::Drawing::Rectangle{0, 0, 400, 300}));
    EXPECT_EQ(browser->GetStatusLine()->GetBounds(), (System::Drawing::Rectangle{0, 300, 400, CellBrowser::kStatusHeight}));
    // Drawn again, fitted into the new size.
    EXPECT_EQ(browser->GetPreview()->GetDisplayCalls().back().rect, (System::Drawing::Rectangle{0, 0, 400, 300}));
}

TEST_F(CellBrowserTest, EscapeClosesTheWindow) {
    // The key down closes it; a script could not even let go of the key in a window gone.
    browser->DispatchKeyDown(Keys::Escape);
    EXPECT_FALSE(browser->IsShown());
}

TEST_F(CellBrowserTest, StartsAtTheCellAskedFor) {
    // The last argument is a zero-based index into the sample cells: 4 is Stair, after Box, IBeam,
    // Flange and Column. The browser is never shown, so what is checked below is set by the
    // constructor.
    auto other = std::make_shared<CellBrowser>(library, "sample.clib", kSampleCells, ViewRotation::TOP,
                                               RenderMode::SMOOTH, System::Drawing::Size{100, 80}, 4);
    EXPECT_EQ(other->GetCellName(), "Stair");
    EXPECT_EQ(other->GetView(), ViewRotation::TOP);
    EXPECT_EQ(other->GetMode(), RenderMode::SMOOTH);
    EXPECT_EQ(other->GetText(), "Cells of sample.clib");
    // TearDown disposes only the fixture's own browser.
    other->Dispose();
}

TEST_F(CellBrowserTest, TheWheelOverThePictureTurnsTheViewAndTheStatusLineKeepsOffTheEdge) {
    Corvane::Testing::ScriptedInput user(*browser);
    user.SetVerifyRepaint(true);
    user.MoveTo(*browser->GetPreview());
    const ViewRotation first = browser->GetView();
    user.Wheel(-1);
    EXPECT_NE(browser->GetView(), first);
    user.Wheel(1);
    EXPECT_EQ(browser->GetView(), first);
    // The status line's text starts a few pixels in from the window's left edge.
    const auto picture = browser->RenderToBitmap();
    const auto line = browser->GetStatusLine()->GetBounds();
    int firstInk = -1;
    for (int x = 0; x < line.Width && firstInk < 0; ++x)
        for (int y = line.Y; y < line.Bottom(); ++y) {
            const auto c = picture->GetPixel(x, y);
            if (c.R + c.G + c.B < 3 * 128) {
                firstInk = x;
                break;
            }
        }
    EXPECT_GE(firstInk, 5);
}

}  // namespace
}  // namespace CellPreviewTesting
