// The text element: made, stored in a library and read back, measured and drawn.
#include <cmath>

#include "tests/hostnative/HostNativeTestSupport.h"

namespace {

using hostnative_test::LiveChainCheck;

class TextElementTest : public LiveChainCheck {};

ZVFileP parsed(const std::string& text, std::string* error = nullptr) {
    ZVFileP file = nullptr;
    zevCellLib_parse(&file, text.data(), text.size(), "test");
    if (error) *error = zevCellLib_lastError();
    return file;
}

TEST_F(TextElementTest, ALibraryTextReadsBackWithItsPlaceHeightPlaneAlignmentAndString) {
    const std::string text =
        "celllib 1\n"
        "cell LABELS\n"
        "  cell Quote\"in#side\n"
        "  endcell\n"
        "  text 1 2 3 0.5 30 left-baseline \"Plain\"\n"
        "  text 0 0 0 2 -45 0 -1 0 center-middle \"Quote \\\" slash \\\\ hash # two\\nlines\"  # a comment\n"
        "  text 0 0 0 1 0 0 0 -1 right-top \"Mirrored\"\n"
        "endcell\n";
    std::string error;
    ZVFileP first = parsed(text, &error);
    ASSERT_NE(first, nullptr) << error;
    std::string written;
    ASSERT_EQ(zevCellLib_format(&written, first), ZV_SUCCESS) << zevCellLib_lastError();
    ZVFileP again = parsed(written, &error);
    ASSERT_NE(again, nullptr) << error << "\n" << written;
    for (ZVFileP file : {first, again}) {
        const ZVElementDescr* e = zevFile_findCell(file, "LABELS")->Children();
        EXPECT_EQ(e->name, "Quote\"in");  // a quote in a name is no string; '#' starts a comment
        e = e->next;
        ASSERT_EQ(e->type, ZvElementType::Text);
        EXPECT_EQ(e->name, "Plain");
        EXPECT_NEAR(e->centre.z, 3, 1e-12);
        EXPECT_NEAR(e->vector0.x, 0.5 * std::cos(fc_pi / 6), 1e-12);
        EXPECT_NEAR(e->vector0.y, 0.5 * std::sin(fc_pi / 6), 1e-12);
        EXPECT_EQ(e->textAlign, ZV_TEXT_LEFT + ZV_TEXT_BASELINE);
        e = e->next;
        EXPECT_EQ(e->name, "Quote \" slash \\ hash # two\nlines");
        EXPECT_EQ(e->textAlign, ZV_TEXT_CENTER + ZV_TEXT_MIDDLE);
        EXPECT_NEAR(std::hypot(e->vector90.x, std::hypot(e->vector90.y, e->vector90.z)), 2, 1e-12);
        const DPoint3d n{e->vector0.y * e->vector90.z - e->vector0.z * e->vector90.y,
                         e->vector0.z * e->vector90.x - e->vector0.x * e->vector90.z,
                         e->vector0.x * e->vector90.y - e->vector0.y * e->vector90.x};
        EXPECT_NEAR(n.y / 4, -1, 1e-12);  // in the plane whose normal is -y
        e = e->next;
        EXPECT_EQ(e->textAlign, ZV_TEXT_RIGHT + ZV_TEXT_TOP);
        EXPECT_NEAR(e->vector0.x * e->vector90.y - e->vector0.y * e->vector90.x, -1, 1e-12);  // seen from behind
    }
    std::string twice;
    ASSERT_EQ(zevCellLib_format(&twice, again), ZV_SUCCESS);
    EXPECT_EQ(twice, written);
    zevFile_destroy(first);
    zevFile_destroy(again);
}

TEST_F(TextElementTest, AMalformedTextStatementIsRefusedWithItsLine) {
    const struct {
        const char* statement;
        const char* says;
    } cases[] = {
        {"text 0 0 0 1 0 middle \"x\"", "is no text alignment"},
        {"text 0 0 0 1 0 left-top x", "in quotes"},
        {"text 0 0 0 1 0 left-top \"open", "does not end on its line"},
        {"text 0 0 0 0 0 left-top \"x\"", "height must be positive"},
        {"text 0 0 0 1 0 left-top \"\"", "1 to 4096 bytes"},
        {"text 0 0 0 1 0 left-top \"bad \\t escape\"", "unknown escape"},
        {"text 0 0 0 1 left-top \"x\"", "wrong number of values"},
    };
    for (const auto& c : cases) {
        std::string error;
        ZVFileP file = parsed(std::string("celllib 1\ncell A\n") + c.statement + "\nendcell\n", &error);
        EXPECT_EQ(file, nullptr) << c.statement;
        EXPECT_NE(error.find("line 3: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.statement << ": " << error;
        zevFile_destroy(file);
    }
}

TEST_F(TextElementTest, ATextsRangeIsItsBoxAndFollowsItsTransform) {
    ZVElementDescr* shorter = zevElmdscr_createText({0, 0, 0}, 1, 0, nullptr, ZV_TEXT_LEFT, "ab");
    ZVElementDescr* longer = zevElmdscr_createText({0, 0, 0}, 1, 0, nullptr, ZV_TEXT_CENTER + ZV_TEXT_MIDDLE, "abcdef");
    ASSERT_NE(shorter, nullptr);
    ASSERT_NE(longer, nullptr);
    DPoint3d lo1, hi1, lo2, hi2;
    ASSERT_EQ(zevElmdscr_computeRange(&lo1, &hi1, shorter, nullptr), ZV_SUCCESS);
    ASSERT_EQ(zevElmdscr_computeRange(&lo2, &hi2, longer, nullptr), ZV_SUCCESS);
    EXPECT_DOUBLE_EQ(lo1.x, 0);
    EXPECT_NEAR(hi1.y, 1, 1e-9);     // a capital's height
    EXPECT_LT(lo1.y, 0);              // and the descenders below the baseline
    EXPECT_NEAR(lo2.x, -hi2.x, 1e-9);  // centred
    EXPECT_GT(hi2.x - lo2.x, 2 * (hi1.x - lo1.x));
    Transform t;
    RotMatrix r;
    zevRMatrix_getIdentity(&r);
    zevRMatrix_rotate(&r, &r, 0, 0, fc_pi / 2);
    const DPoint3d shift{10, 0, 0};
    zevTMatrix_fromRMatrixAndTranslation(&t, &r, &shift);
    ASSERT_EQ(zevElmdscr_transform(shorter, &t), ZV_SUCCESS);
    DPoint3d lo3, hi3;
    ASSERT_EQ(zevElmdscr_computeRange(&lo3, &hi3, shorter, nullptr), ZV_SUCCESS);
    EXPECT_NEAR(lo3.y, lo1.x, 1e-9);
    EXPECT_NEAR(hi3.y, hi1.x, 1e-9);
    EXPECT_NEAR(hi3.x, 10 - lo1.y, 1e-9);
    EXPECT_EQ(zevElmdscr_createText({0, 0, 0}, 1, 0, nullptr, 0, "bad\tcontrol"), nullptr);
    EXPECT_EQ(zevElmdscr_createText({0, 0, 0}, 0, 0, nullptr, 0, "no height"), nullptr);
    zevElmdscr_freeAll(&shorter);
    zevElmdscr_freeAll(&longer);
}

TEST_F(TextElementTest, TextIsDrawnInItsColourInEveryRenderMode) {
    ZVElementDescr* text = zevElmdscr_createText({0, 0, 0}, 1, 0.2, nullptr, ZV_TEXT_LEFT, "Text 42");
    ASSERT_NE(text, nullptr);
    zevElmdscr_setColor(text, 0xFF2020);
    DPoint3d low, high;
    ASSERT_EQ(zevElmdscr_computeRange(&low, &high, text, nullptr), ZV_SUCCESS);
    DPoint3d delta;
    zevVec_subtractPoint(&delta, &high, &low);
    ZVWindow* window = zevWindow_create(200, 80);
    for (int mode : {ZV_RENDER_WIREFRAME, ZV_RENDER_HIDDENLINE, ZV_RENDER_SMOOTH}) {
        ZVViewFlags flags = zevView_getDefaultFlags();
        flags.renderMode = mode;
        ASSERT_EQ(zevWindow_displayElementDescr(window, text, &flags, 0, 0, 200, 80, &low, &delta), ZV_SUCCESS);
        int reddish = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 200; ++x) {
                const std::uint32_t p = zevWindow_pixel(window, x, y);
                if (((p >> 16) & 0xFF) > 0xC0 && ((p >> 8) & 0xFF) < 0x60) ++reddish;
            }
        EXPECT_GT(reddish, 200) << "mode " << mode;  // letters, not a baseline
    }
    zevWindow_savePng(window, (hostnative_test::pictureDir() / "text.png").c_str());
    zevWindow_destroy(window);
    zevElmdscr_freeAll(&text);
}

}  // namespace
