// The ends of the cell browser's rounds and of the command line's ranges: V and M go round both
// ways from either end, the cell keys wrap, and what the command line accepts at its limits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "examples/cellpreview/CellBrowser.h"
#include "examples/cellpreview/CellPreviewOptions.h"
#include "platform/testkit/ScriptedInput.h"
#include "tests/cellpreview/CellPreviewTestSupport.h"

namespace CellPreviewTesting {
namespace {

using CellPreview::CellBrowser;
using CellPreview::RenderMode;
using CellPreview::ViewRotation;
using Corvane::QrixPlatformNET::SimulatedHost;
using Keys = System::Windows::Forms::Keys;

class BrowserRounds : public ::testing::Test {
protected:
    void SetUp() override {
        SimulatedHost::Reset();
        std::string path, error;
        library = CellPreview::OpenCellLibrary(kSampleLibrary, path, error);
        ASSERT_NE(library, nullptr) << error;
    }
    void TearDown() override {
        if (browser) browser->Dispose();
        browser.reset();
        SimulatedHost::Reset();
    }
    void Open(ViewRotation view, RenderMode mode, std::size_t first) {
        browser = std::make_shared<CellBrowser>(library, "sample.clib", kSampleCells, view, mode,
                                                System::Drawing::Size{60, 40}, first);
        browser->Show();
    }
    ZVFileP library = nullptr;
    std::shared_ptr<CellBrowser> browser;
};

TEST_F(BrowserRounds, ViewsAndModesGoRoundBothWaysFromEitherEnd) {
    const struct {
        ViewRotation view;
        RenderMode mode;
        Keys key;
        ViewRotation viewAfter;
        RenderMode modeAfter;
    } cases[] = {
        {ViewRotation::TOP, RenderMode::HIDDENLINE, Keys::Shift | Keys::V, ViewRotation::LEFT, RenderMode::HIDDENLINE},
        {ViewRotation::LEFT, RenderMode::HIDDENLINE, Keys::V, ViewRotation::TOP, RenderMode::HIDDENLINE},
        {ViewRotation::FRONT, RenderMode::HIDDENLINE, Keys::Shift | Keys::V, ViewRotation::TOP, RenderMode::HIDDENLINE},
        {ViewRotation::TOP, RenderMode::HIDDENLINE, Keys::Shift | Keys::M, ViewRotation::TOP, RenderMode::WIREFRAME},
        {ViewRotation::TOP, RenderMode::WIREFRAME, Keys::M, ViewRotation::TOP, RenderMode::HIDDENLINE},
        {ViewRotation::TOP, RenderMode::ILLUSTRATION, Keys::Shift | Keys::M, ViewRotation::TOP, RenderMode::HIDDENLINE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CellPreview::ViewRotationName(c.view) + " " + CellPreview::RenderModeName(c.mode) + " " +
                     System::Windows::Forms::ToString(c.key));
        Open(c.view, c.mode, 0);
        Corvane::Testing::ScriptedInput user(*browser);
        user.Press(c.key);
        EXPECT_EQ(browser->GetView(), c.viewAfter);
        EXPECT_EQ(browser->GetMode(), c.modeAfter);
        EXPECT_EQ(browser->GetPreview()->GetDisplayCalls().back().flags.GetRenderMode(),
                  Corvane::Olvenor::UI::CellLibraryPreviewControl::FlagsForRenderMode(c.modeAfter).GetRenderMode());
        browser->Dispose();
    }
}

TEST_F(BrowserRounds, TheCellKeysWrapAtBothEnds) {
    const struct {
        std::size_t first;
        Keys key;
        const char* cell;
    } cases[] = {{0, Keys::Left, "Pipe"}, {0, Keys::Up, "Pipe"},    {0, Keys::PageUp, "Pipe"},  {5, Keys::Right, "Box"},
                 {5, Keys::Down, "Box"},  {5, Keys::PageDown, "Box"}, {3, Keys::Home, "Box"},   {3, Keys::End, "Pipe"},
                 {1, Keys::Left, "Box"},  {4, Keys::Right, "Pipe"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " " + System::Windows::Forms::ToString(c.key));
        Open(ViewRotation::ISO, RenderMode::WIREFRAME, c.first);
        browser->DispatchKeyDown(c.key);
        EXPECT_EQ(browser->GetCellName(), c.cell);
        EXPECT_EQ(browser->GetStatusLine()->GetText().rfind(std::string(c.cell) + "   ", 0), 0u);
        browser->Dispose();
    }
}

TEST(CellPreviewCommandLine, AcceptsValuesAtTheEndsOfTheirRangesInAnyCase) {
    const struct {
        std::vector<std::string> args;
        ViewRotation view;
        RenderMode mode;
        System::Drawing::Size size;
    } cases[] = {
        {{"lib", "--view", "top", "--size", "16x16"}, ViewRotation::TOP, RenderMode::ILLUSTRATION, {16, 16}},
        {{"lib", "--view=Left", "--mode=wireframe", "--size=4096X4096"}, ViewRotation::LEFT, RenderMode::WIREFRAME,
         {4096, 4096}},
        {{"--mode", "HiddenLine", "--size", "00400x0300", "lib"}, ViewRotation::ISO, RenderMode::HIDDENLINE, {400, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1]);
        CellPreview::CellPreviewOptions options;
        std::string error;
        ASSERT_TRUE(CellPreview::ParseCellPreviewArguments(c.args, options, error)) << error;
        EXPECT_EQ(options.library, "lib");
        EXPECT_EQ(options.view, c.view);
        EXPECT_EQ(options.mode, c.mode);
        ASSERT_TRUE(options.size.has_value());
        EXPECT_EQ(*options.size, c.size);
    }
    for (const char* size : {"15x16", "16x15", "4097x16", "16x4097", "0x0", "x16", "16x"}) {
        CellPreview::CellPreviewOptions options;
        std::string error;
        EXPECT_FALSE(CellPreview::ParseCellPreviewArguments({"lib", "--size", size}, options, error)) << size;
        EXPECT_FALSE(error.empty()) << size;
    }
}

}  // namespace
}  // namespace CellPreviewTesting
