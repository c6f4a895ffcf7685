// A copy of an element, out of a library or held by a preview, is a copy: what is done to one side
// after the copy never shows on the other.
#include <cstdio>
#include <functional>
#include <string>

#include "tests/preview/PreviewTestSupport.h"
#include "ui/preview/ElementPreviewControl.h"

using namespace PreviewTesting;
using Corvane::Olvenor::UI::ElementPreviewControl;

namespace {

// Everything the chain holds that a change could touch, as text.
std::string describe(const ZVElementDescr* chain) {
    std::string out;
    auto add = [&out](const DPoint3d& p) {
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, " (%g %g %g)", p.x, p.y, p.z);
        out += buffer;
    };
    for (const ZVElementDescr* e = chain; e; e = e->next) {
        out += std::to_string(int(e->type)) + " " + std::to_string(e->color) + (e->filled ? " filled" : "");
        for (const DPoint3d& p : e->points) add(p);
        if (e->type == ZvElementType::Arc) {
            add(e->centre);
            add(e->vector0);
            add(e->vector90);
        }
        if (e->type == ZvElementType::Cell) {
            out += " " + e->name;
            add(e->origin);
            out += " {" + describe(e->Children()) + "}";
        }
        out += ";";
    }
    return out;
}

Transform quarterTurnAboutZ() {
    return Transform{{{0, -1, 0, 5}, {1, 0, 0, 0}, {0, 0, 1, 0}}};
}

constexpr const char* kLibrary =
    "celllib 1\n"
    "cell A 1 2 3\n"
    "  color 00FF80\n"
    "  line 0 0 0 4 0 0\n"
    "  shape 3 0 0 0 1 0 0 1 1 0\n"
    "  cell INNER\n"
    "    circle 2 2 0 1\n"
    "  endcell\n"
    "  arc 0 0 1 2 90 -45 0 1 1\n"
    "endcell\n";

class CopySemanticsTest : public PreviewTest {
protected:
    void SetUp() override {
        PreviewTest::SetUp();
        Read(&m_file);
    }
    void TearDown() override {
        zevFile_destroy(m_file);
        PreviewTest::TearDown();
    }
    static void Read(ZVFileP* file) {
        ASSERT_EQ(zevCellLib_parse(file, kLibrary, std::char_traits<char>::length(kLibrary), "copies"), ZV_SUCCESS);
    }
    ZVElementDescr* CopyOut() const {
        ZVElementDescr* copy = nullptr;
        EXPECT_EQ(zevCell_getElmDscr(&copy, nullptr, nullptr, nullptr, false, nullptr, nullptr, 0, 0, true, u"A", m_file),
                  ZV_SUCCESS);
        return copy;
    }

    ZVFileP m_file = nullptr;
};

}  // namespace

TEST_F(CopySemanticsTest, ALibraryAndTheCopiesTakenFromItNeverSeeEachOthersChanges) {
    struct Case {
        const char* name;
        std::function<void(ZVFileP library, ZVElementDescr* copy)> change;
        bool changesTheLibrary;  // otherwise the copy
    };
    const Transform turn = quarterTurnAboutZ();
    const Case cases[] = {
        {"a point of the copy written", [](ZVFileP, ZVElementDescr* c) { c->Children()->points[0].x = 99; }, false},
        {"the copy coloured", [](ZVFileP, ZVElementDescr* c) { zevElmdscr_setColor(c->Children()->next, 0xFF0000); }, false},
        {"the copy rotated", [&turn](ZVFileP, ZVElementDescr* c) { zevElmdscr_transform(c, &turn); }, false},
        {"a nested cell of the copy renamed", [](ZVFileP, ZVElementDescr* c) { c->Children()->next->next->name = "X"; }, false},
        {"the library's cell replaced",
         [](ZVFileP f, ZVElementDescr*) {
             ZVElementDescr* other = zevElmdscr_createLine({0, 0, 0}, {1, 1, 1});
             zevFile_addCell(f, "A", other);
             zevElmdscr_freeAll(&other);
         },
         true},
        {"the library's cell rotated in place",
         [&turn](ZVFileP f, ZVElementDescr*) {
             zevElmdscr_transform(const_cast<ZVElementDescr*>(zevFile_findCell(f, "A")), &turn);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zevFile_destroy(m_file);
        m_file = nullptr;
        Read(&m_file);  // each case from the library as read
        ZVElementDescr* copy = CopyOut();
        ASSERT_NE(copy, nullptr);
        const std::string original = describe(copy);
        ASSERT_EQ(describe(zevFile_findCell(m_file, "A")), original);

        c.change(m_file, copy);
        if (c.changesTheLibrary) {
            EXPECT_NE(describe(zevFile_findCell(m_file, "A")), original) << "the change was made";
            EXPECT_EQ(describe(copy), original) << "a copy taken before keeps what it was given";
        } else {
            EXPECT_NE(describe(copy), original) << "the change was made";
            EXPECT_EQ(describe(zevFile_findCell(m_file, "A")), original) << "the library keeps its cell";
            ZVElementDescr* later = CopyOut();
            EXPECT_EQ(describe(later), original) << "and so does the next copy";
            zevElmdscr_freeAll(&later);
        }
        zevElmdscr_freeAll(&copy);
    }
}

TEST_F(CopySemanticsTest, APreviewsOwnCopyAndTheOriginalNeverSeeEachOthersChanges) {
    struct Case {
        const char* name;
        int view;
        std::function<void(ZVElementDescr* original)> changeAfterTheCopy;  // none: the preview only draws
    };
    const Transform turn = quarterTurnAboutZ();
    const Transform stretch{{{3, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};
    const Case cases[] = {
        {"the original stretched", 0, [&stretch](ZVElementDescr* e) { zevElmdscr_transform(e, &stretch); }},
        {"the original rotated", 0, [&turn](ZVElementDescr* e) { zevElmdscr_transform(e, &turn); }},
        {"a point of the original written", 0, [](ZVElementDescr* e) { e->Children()->points[0].x = -50; }},
        {"the preview turns its copy for a front view", 2, nullptr},
        {"the preview turns its copy for an isometric view", 7, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZVElementDescr* original = CopyOut();
        ASSERT_NE(original, nullptr);
        const std::string given = describe(original);
        auto control = std::make_shared<ElementPreviewControl>();
        control->SetSize({100, 50});
        control->SetElmDscr(original, c.view);
        ASSERT_FALSE(control->GetDisplayCalls().empty());
        const auto drawn = control->GetDisplayCalls().back().delta;

        if (c.changeAfterTheCopy) {
            c.changeAfterTheCopy(original);
            EXPECT_NE(describe(original), given) << "the change was made";
        }
        control->SendMessage(15);  // WM_PAINT: drawn again from the preview's copy
        control->SetSize({100, 51});
        const auto redrawn = control->GetDisplayCalls().back().delta;
        EXPECT_EQ(redrawn.X, drawn.X);
        EXPECT_EQ(redrawn.Y, drawn.Y);
        EXPECT_EQ(redrawn.Z, drawn.Z);
        if (!c.changeAfterTheCopy) {
            EXPECT_EQ(describe(original), given) << "drawing never changes the original";
        }
        control->Dispose();
        zevElmdscr_freeAll(&original);
    }
}
