/*
 * Drives an ElementPreviewView through its constructors and UpdatePreview calls, fed either by an
 * element handle or by a library name and a cell name, and checks what its control then shows. The
 * evidence is the control's list of display calls: the last delta gives the extents of the element
 * as turned to the current view, so it tells both which element was drawn and from which side. The
 * count of live descriptor chains tells who still owns a copy. Libraries are written to a
 * directory per test and found through the "ZV_CELL" variable, which has to be set before the
 * lookup. Views and handles are locals of the test body, so they are gone before the base fixture
 * compares the live chains in TearDown.
 */
#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/EditElementHandle.h"
#include "tests/preview/PreviewTestSupport.h"
#include "ui/contracts/CentralLocalized.h"
#include "ui/preview/ElementPreviewView.h"

using namespace PreviewTesting;
using Corvane::Olvenor::Resources::CentralLocalized;
using Corvane::Olvenor::UI::ElementPreviewControl;
using Corvane::Olvenor::UI::ElementPreviewView;
using Corvane::QrixPlatformNET::SimulatedHost;
using Corvane::VornPlatformNET::EditElementHandle;
using Point = Corvane::GeometryNET::DPoint3d;

namespace {

const std::string kErrorTitle = "!!! Error getting preview !!!";

// Reaches the view's preview control also when it is not (yet) the inner control.
class InspectableView : public ElementPreviewView {
public:
    using ElementPreviewView::ElementPreviewView;
    using ElementPreviewView::GetElementPreview;
};

// Returns the control's own list by reference, so it grows with later draws; a test that compares
// counts has to store the size first.
const std::vector<Corvane::VornPlatformNET::ElementPreview::DisplayCall>& Draws(const InspectableView& view) {
    return view.GetElementPreview()->GetDisplayCalls();
}

// Needs at least one recorded draw, because back() on an empty vector is undefined. Several tests
// assert a non-empty list before they come here.
Point LastDelta(const InspectableView& view) { return Draws(view).back().delta; }


class ElementPreviewViewTest : public PreviewTest {
protected:
    void TearDown() override {
        // m_dir stays empty in tests that wrote no library, and then there is nothing to delete.
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir);
        PreviewTest::TearDown();
    }
    // A directory holding "cells.clib" with the cells BOX (10 x 20 x 30) and FLAT (4 x 5 x 0).
    std::filesystem::path MakeLibraryDir(const std::string& name, const std::string& fileName = "cells.clib") {
        // Kept in m_dir so that TearDown can delete it. There is room for one directory, so a
        // second call in the same test would drop the first from the cleanup.
        m_dir = OutputDir(name);
        ZVElementDescr* box = MakeBox(10, 20, 30);
        ZVElementDescr* flat = zevElmdscr_createShape({{0, 0, 0}, {4, 0, 0}, {4, 5, 0}});
        WriteLibrary(m_dir / fileName, {{"BOX", box}, {"FLAT", flat}});
        // Writing the library leaves both chains with the caller; without these calls they would
        // count as live copies and fail the leak check.
        zevElmdscr_freeAll(&box);
        zevElmdscr_freeAll(&flat);
        return m_dir;
    }

    std::filesystem::path m_dir;
};

}  // namespace

TEST_F(ElementPreviewViewTest, ViewWithoutArgumentsIsAnEmptyPreview) {
    InspectableView view;
    EXPECT_EQ(view.GetTitle(), "Element Preview");
    EXPECT_EQ(view.GetInnerControl(), view.GetElementPreview());
    const auto& control = *view.GetElementPreview();
    EXPECT_EQ(control.GetRequestedBounds().Size(), (System::Drawing::Size{320, 300}));
    EXPECT_EQ(control.GetDock(), System::Windows::Forms::DockStyle::Top);
    EXPECT_EQ(control.GetBackColor(), System::Drawing::Color::White());
    EXPECT_EQ(control.GetRequestedBounds().Y, 0);
    EXPECT_EQ(view.GetView(), 0);
    EXPECT_TRUE(Draws(view).empty());
}

TEST_F(ElementPreviewViewTest, ViewFromAHandleShowsItsDescriptorFromTheTop) {
    auto handle = std::make_unique<EditElementHandle>(MakeBox(10, 20, 30));
    InspectableView view(handle.get());
    EXPECT_EQ(view.GetTitle(), CentralLocalized::ELEMENT_PREVIEW());
    EXPECT_EQ(view.GetInnerControl(), view.GetElementPreview());
    ASSERT_FALSE(Draws(view).empty());
    ExpectPoint(LastDelta(view), {10, 20, 30}, "top view");
    // One chain belongs to the handle and one is the control's copy.
    EXPECT_EQ(LiveCopies(), 2);
    handle.reset();  // the handle may go away: the control holds its own copy
    EXPECT_EQ(LiveCopies(), 1);
    view.GetElementPreview()->SetSize({200, 200});
    ExpectPoint(LastDelta(view), {10, 20, 30}, "redrawn from the copy");
}

TEST_F(ElementPreviewViewTest, ViewFromNoHandleShowsTheEmptyControl) {
    // The cast gives the null a type, so the handle constructor is the one under test.
    InspectableView view(static_cast<EditElementHandle*>(nullptr));
    EXPECT_EQ(view.GetTitle(), CentralLocalized::ELEMENT_PREVIEW());
    EXPECT_EQ(view.GetInnerControl(), view.GetElementPreview());
    EXPECT_TRUE(Draws(view).empty());
}

TEST_F(ElementPreviewViewTest, UpdateFromAHandleUsesTheViewNumberAndResetsTheControl) {
    InspectableView view;
    auto handle = std::make_unique<EditElementHandle>(MakeBox(10, 20, 30));
    // View 3 is the right view, which puts y across, z up and x in depth: a box of 10 x 20 x 30
    // must then give the delta (20, 30, 10) checked below.
    view.SetView(3);
    EXPECT_TRUE(Draws(view).empty()) << "setting the view number does not draw";
    // Size, inner control and title are all moved away from their usual values first, so the
    // checks after the update show that it set them again and did not just find them.
    view.GetElementPreview()->SetSize({50, 60});
    view.SetInnerControl(nullptr);
    view.SetTitle("something else");
    view.UpdatePreview(handle.get());
    EXPECT_EQ(view.GetElementPreview()->GetRequestedBounds().Size(), (System::Drawing::Size{320, 300}));
    EXPECT_EQ(view.GetInnerControl(), view.GetElementPreview());
    EXPECT_EQ(view.GetTitle(), CentralLocalized::ELEMENT_PREVIEW());
    ExpectPoint(LastDelta(view), {20, 30, 10}, "right view");
    const auto draws = Draws(view).size();
    view.GetElementPreview()->ForcePaint();
    EXPECT_EQ(Draws(view).size(), draws) << "ForcePaint draws nothing";
}

TEST_F(ElementPreviewViewTest, ViewNumbersAndNames) {
    struct Case {
        int number;
        std::string name;
    };
    // 4 and 5 are gaps inside the range of named views, while 8, -1 and the two integer limits lie
    // outside it. GetView still returns such a number unchanged; its name is the empty string.
    const Case cases[] = {{0, "TOP"},   {1, "ISOMETRIC"}, {2, "FRONT"}, {3, "RIGHT"}, {4, ""},      {5, ""},
                          {6, "BACK"},  {7, "LEFT"},      {8, ""},      {-1, ""},     {INT_MAX, ""}, {INT_MIN, ""}};
    InspectableView view;
    for (const auto& c : cases) {
        view.SetView(c.number);
        EXPECT_EQ(view.GetView(), c.number);
        EXPECT_EQ(view.GetViewByName(), c.name) << c.number;
    }
    for (const auto& c : cases) {
        if (c.name.empty()) continue;
        // 99 is not a number in the table, so a SetViewByName that did nothing could not pass by
        // leaving the right number behind.
        view.SetView(99);
        view.SetViewByName(c.name);
        EXPECT_EQ(view.GetView(), c.number) << c.name;
    }
    // Names match exactly, including case and blanks, and digits are not read as a number. An
    // unknown name keeps the number set before, here 2.
    for (const std::string ignored : {"top", "Left", "ISO", "BOTTOM", "UNDEFINED", "", " TOP", "TOP ", "4"}) {
        view.SetView(2);
        view.SetViewByName(ignored);
        EXPECT_EQ(view.GetView(), 2) << "\"" << ignored << "\"";
    }
    EXPECT_TRUE(Draws(view).empty()) << "naming a view does not draw";
}

TEST_F(ElementPreviewViewTest, CellFromTheActiveDesignFileWhenNoLibraryIsNamed) {
    SimulatedHost::SetActiveModel("model.design", "m");
    ZVElementDescr* box = MakeBox(10, 20, 30);
    // The cell goes into the active model's own file, where an empty library name makes the view
    // look. No library is attached for this, hence the count of 0 below.
    ASSERT_EQ(zevFile_addCell(zevModelRef_getVornFile(zevModelRef_getActive()), "BOX", box), ZV_SUCCESS);
    zevElmdscr_freeAll(&box);
    InspectableView view("", "BOX");
    EXPECT_EQ(view.GetTitle(), CentralLocalized::ELEMENT_PREVIEW());
    EXPECT_EQ(view.GetInnerControl(), view.GetElementPreview());
    EXPECT_EQ(view.GetElementPreview()->GetRequestedBounds().Size(), (System::Drawing::Size{200, 300}));
    ASSERT_FALSE(Draws(view).empty());
    ExpectPoint(LastDelta(view), {10, 20, 30}, "the design file's cell");
    EXPECT_EQ(zevCell_attachedCount(), 0);
    EXPECT_EQ(LiveCopies(), 1) << "only the control's copy: the cell's chain was freed";
}

TEST_F(ElementPreviewViewTest, CellLibrariesAreFoundAlongTheCellPath) {
    const auto dir = MakeLibraryDir("search");
    // Directories are separated by semicolons. The library is in the second one, so the search has
    // to go on after finding nothing in the first.
    SimulatedHost::SetVariable("ZV_CELL", (dir.parent_path() / "nowhere").string() + ";" + dir.string());
    InspectableView view("cells.clib", "BOX");
    EXPECT_EQ(view.GetTitle(), CentralLocalized::ELEMENT_PREVIEW());
    ASSERT_FALSE(Draws(view).empty());
    ExpectPoint(LastDelta(view), {10, 20, 30}, "BOX");
    // The library stays attached after the lookup, unlike the cell's chain, which is freed.
    EXPECT_EQ(zevCell_attachedCount(), 1);
    // Naming the view draws nothing by itself; the next update picks it up. From the front y
    // becomes the depth, so BOX gives (10, 30, 20) and FLAT, with no height, gives (4, 0, 5).
    view.SetViewByName("FRONT");
    view.UpdatePreview("cells.clib", "BOX");
    ExpectPoint(LastDelta(view), {10, 30, 20}, "BOX from the front");
    view.UpdatePreview("cells.clib", "FLAT");
    ExpectPoint(LastDelta(view), {4, 0, 5}, "FLAT from the front");
    // Three cells were shown in turn, yet one copy is alive: a new element replaces the control's
    // previous copy.
    EXPECT_EQ(LiveCopies(), 1);
}

// Which names are taken as paths (used unchanged) and which are searched along "ZV_CELL". Each
// library file lies both in the working directory and in the "ZV_CELL" directory, under a
// different cell content, so the preview tells which one was read.
TEST_F(ElementPreviewViewTest, PathFormsAreUsedUnchangedAndOtherNamesSearched) {
    struct Case {
        std::string name;
        bool isPath;
    };
    const std::vector<Case> cases = {
        {"C:cells.clib", true},            // second character a colon
        {"ab:cells.clib", true},           // third character a colon
        {"\xC3\xA9\xC3\xA9:cells.clib", true},  // third UTF-16 character a colon (fifth byte)
        {"abc:cells.clib", false},         // fourth: a plain name
        {"cells.clib", false},
        {"x", false},                      // a one-character name is searched too
        {":x", false},
    };
    // This directory is not stored in m_dir, so the test deletes it itself at the end.
    const auto root = OutputDir("forms");
    const auto here = root / "cwd";
    const auto searched = root / "searched";
    std::filesystem::create_directories(here);
    std::filesystem::create_directories(searched);
    ZVElementDescr* near = MakeBox(1, 1, 1);
    ZVElementDescr* far = MakeBox(2, 2, 2);
    for (const auto& c : cases) {
        // The cube of side 1 is in the working directory and the cube of side 2 in the searched
        // one. For "C:cells.clib" the delta must be (1, 1, 1), for "abc:cells.clib" (2, 2, 2).
        WriteLibrary(here / c.name, {{"BOX", near}});
        WriteLibrary(searched / c.name, {{"BOX", far}});
    }
    zevElmdscr_freeAll(&near);
    zevElmdscr_freeAll(&far);
    SimulatedHost::SetVariable("ZV_CELL", searched.string());
    {
        // The inner block restores the old working directory before the tree that contains this
        // one is deleted.
        WorkingDirectory cwd(here);
        for (const auto& c : cases) {
            InspectableView view(c.name, "BOX");
            ASSERT_FALSE(Draws(view).empty()) << c.name;
            const double size = c.isPath ? 1 : 2;
            ExpectPoint(LastDelta(view), {size, size, size}, c.name);
        }
    }
    std::filesystem::remove_all(root);
}

TEST_F(ElementPreviewViewTest, ALeadingBackslashMakesAPath) {
    const auto dir = MakeLibraryDir("backslash");
    std::string path = (dir / "cells.clib").string();
    std::replace(path.begin(), path.end(), '/', '\\');
    // Holds if the output directory is an absolute path that starts with a slash; otherwise the
    // test would not reach the rule for a leading backslash.
    ASSERT_EQ(path[0], '\\');
    InspectableView view(path, "BOX");  // "ZV_CELL" is not set: no search could find it
    ASSERT_FALSE(Draws(view).empty());
    ExpectPoint(LastDelta(view), {10, 20, 30}, "BOX");
}

TEST_F(ElementPreviewViewTest, LookupsThatFailChangeNothing) {
    const auto dir = MakeLibraryDir("failures");
    std::filesystem::path broken = dir / "broken.clib";
    {
        std::FILE* f = std::fopen(broken.string().c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("celllib 1\ncell BOX\nline 0 0 0\nendcell\n", f);
        std::fclose(f);
    }
    SimulatedHost::SetVariable("ZV_CELL", dir.string());
    struct Case {
        const char* what;
        std::string file;
        std::string cell;
    };
    // The last two names are built with an explicit length to keep the NUL inside: "cells.clib" is
    // 10 characters, plus the NUL and "x" makes 12. Cut at the NUL, either name would match an
    // existing cell or library and BOX would be drawn.
    const std::vector<Case> cases = {
        {"library not on the path", "missing.clib", "BOX"},
        {"path that does not exist", (dir / "missing.clib").string().insert(0, "\\"), "BOX"},
        {"malformed library", "broken.clib", "BOX"},
        {"cell not in the library", "cells.clib", "NOPE"},
        {"cell names match exactly", "cells.clib", "box"},
        {"no cell name", "cells.clib", ""},
        {"no active model", "", "BOX"},
        {"NUL in the cell name", "cells.clib", std::string("BOX\0X", 5)},
        {"NUL in the file name", std::string("cells.clib\0x", 12), "BOX"},
    };
    ReportedErrors reports;
    // FLAT is shown first because the cases ask for BOX or for cells that do not exist: a lookup
    // that wrongly succeeded would change the delta from (4, 5, 0) to (10, 20, 30).
    InspectableView view("cells.clib", "FLAT");
    ASSERT_FALSE(Draws(view).empty());
    for (const auto& c : cases) {
        // Counted anew for each case, since the message sent at the end of the previous round may
        // have added draws.
        const auto draws = Draws(view).size();
        view.UpdatePreview(c.file, c.cell);
        EXPECT_EQ(Draws(view).size(), draws) << c.what;
        view.GetElementPreview()->SendMessage(15);
        ExpectPoint(LastDelta(view), {4, 5, 0}, c.what);  // still the cell shown before
        EXPECT_EQ(view.GetTitle(), CentralLocalized::ELEMENT_PREVIEW()) << c.what;
        EXPECT_EQ(LiveCopies(), 1) << c.what;
    }
    // A failed lookup is an ordinary outcome and is not reported as an error.
    EXPECT_TRUE(reports.Messages().empty());
}

TEST_F(ElementPreviewViewTest, NoCellNameLooksNothingUp) {
    const auto dir = MakeLibraryDir("noname");
    SimulatedHost::SetVariable("ZV_CELL", dir.string());
    InspectableView view("cells.clib", "");
    // The library does exist on the path, so a count of 0 shows that the empty cell name ended the
    // lookup before the library was attached.
    EXPECT_EQ(zevCell_attachedCount(), 0);
    EXPECT_TRUE(Draws(view).empty());
    EXPECT_EQ(view.GetTitle(), CentralLocalized::ELEMENT_PREVIEW());
}

TEST_F(ElementPreviewViewTest, AMissingCellLeavesTheEmptyControlUnderTheLocalizedTitle) {
    ReportedErrors reports;
    InspectableView view("nowhere.clib", "BOX");
    EXPECT_EQ(view.GetTitle(), CentralLocalized::ELEMENT_PREVIEW());
    EXPECT_EQ(view.GetInnerControl(), view.GetElementPreview());
    EXPECT_TRUE(Draws(view).empty());
    EXPECT_TRUE(reports.Messages().empty());
}

// The guarded constructors report an error once, take the error title and skip the steps after
// the failing one; nothing native is left behind.
TEST_F(ElementPreviewViewTest, GuardedConstructionReportsErrorsAndShowsTheErrorTitle) {
    const auto dir = MakeLibraryDir("guarded");
    SimulatedHost::SetVariable("ZV_CELL", dir.string());
    // This handle outlives all cases, so its chain accounts for the single live copy expected at
    // the end of each round.
    auto handle = std::make_unique<EditElementHandle>(MakeBox(1, 2, 3));
    struct Case {
        const char* what;
        std::string failingLine;
        std::function<std::unique_ptr<InspectableView>()> make;
    };
    // The views are made through functions so that construction happens later, while the failing
    // trace is installed. The first two cases fail while drawing, the third when the control gets
    // its parent.
    const std::vector<Case> cases = {
        {"cell lookup", "Inside ScaleAndDraw ()",
         [] { return std::make_unique<InspectableView>("cells.clib", "BOX"); }},
        {"element handle", "Inside ScaleAndDraw ()", [&] { return std::make_unique<InspectableView>(handle.get()); }},
        {"no arguments", "> OnParentChanged -- ", [] { return std::make_unique<InspectableView>(); }},
    };
    for (const auto& c : cases) {
        // Created per case, so exactly one message is expected each time.
        ReportedErrors reports;
        std::unique_ptr<InspectableView> view;
        {
            // Lives for the construction alone; the update further down must run with the previous
            // trace sink back in place.
            FailingTrace failing(c.failingLine);
            ASSERT_NO_THROW(view = c.make()) << c.what;
        }
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetTitle(), kErrorTitle) << c.what;
        EXPECT_EQ(reports.Messages(), std::vector<std::string>{"trace channel failed"}) << c.what;
        // The case without arguments is left out because its failure comes from the parent change,
        // not from a drawing step ahead of setting the inner control.
        if (c.failingLine == "Inside ScaleAndDraw ()") {
            EXPECT_EQ(view->GetInnerControl(), nullptr) << c.what << ": later steps must not run";
        }
        // The view stays usable.
        view->UpdatePreview(handle.get());
        EXPECT_EQ(view->GetTitle(), CentralLocalized::ELEMENT_PREVIEW()) << c.what;
        EXPECT_EQ(view->GetInnerControl(), view->GetElementPreview()) << c.what;
        // The view has to be destroyed before counting, as its control holds a copy of its own.
        view.reset();
        EXPECT_EQ(LiveCopies(), 1) << c.what << ": only the handle's chain";
    }
}

TEST_F(ElementPreviewViewTest, UpdateFromAHandleIsGuarded) {
    auto handle = std::make_unique<EditElementHandle>(MakeBox(1, 2, 3));
    InspectableView view;
    ReportedErrors reports;
    {
        FailingTrace failing("Inside ScaleAndDraw ()");
        // Updating from a handle catches the error itself: it shows up as one report and the error
        // title, not as an exception in the caller.
        EXPECT_NO_THROW(view.UpdatePreview(handle.get()));
    }
    EXPECT_EQ(view.GetTitle(), kErrorTitle);
    EXPECT_EQ(reports.Messages().size(), 1u);
}

TEST_F(ElementPreviewViewTest, UpdateFromACellLetsErrorsThrough) {
    const auto dir = MakeLibraryDir("unguarded");
    SimulatedHost::SetVariable("ZV_CELL", dir.string());
    InspectableView view;
    ReportedErrors reports;
    {
        FailingTrace failing("Inside ScaleAndDraw ()");
        // Updating from a cell has no such guard. The exception leaves before the title is set, so
        // the view keeps the title from its construction and nothing is reported.
        EXPECT_THROW(view.UpdatePreview("cells.clib", "BOX"), System::InvalidOperationException);
    }
    EXPECT_TRUE(reports.Messages().empty());
    EXPECT_EQ(view.GetTitle(), "Element Preview");
    EXPECT_EQ(LiveCopies(), 1) << "the control's copy; the cell's chain was freed on the way out";
}

TEST_F(ElementPreviewViewTest, TearingDownTheViewFreesEverything) {
    auto handle = std::make_unique<EditElementHandle>(MakeBox(1, 2, 3));
    {
        auto view = std::make_shared<InspectableView>(handle.get());
        // The handle's chain and the control's copy; when the block ends the view takes its copy
        // with it and the handle's chain remains.
        EXPECT_EQ(LiveCopies(), 2);
    }
    EXPECT_EQ(LiveCopies(), 1);
}
