#include "CellPreviewTestSupport.h"
#include "examples/cellpreview/ContactSheet.h"
#include "platform/forms/TextRenderer.h"

namespace CellPreviewTesting {
namespace {

using System::Drawing::Bitmap;
using System::Drawing::Color;
using System::Drawing::Rectangle;
using System::Drawing::Size;

bool IsWhite(Color c) { return c.R == 255 && c.G == 255 && c.B == 255; }
// Dark means a channel sum below 384, so the pale edge pixels of smoothed letters do not count.
bool IsInk(Color c) { return c.R + c.G + c.B < 3 * 128; }

// The columns holding dark (text) pixels within the rectangle, as [first, last]; {-1, -1} for none.
std::pair<int, int> InkColumns(const Bitmap& picture, Rectangle r) {
    std::pair<int, int> span{-1, -1};
    // Columns run left to right, so the first hit fixes span.first and later ones move
    // span.second. Gaps between letters do not end the span: ink in columns 12, 13 and 20 gives
    // {12, 20}.
    for (int x = r.X; x < r.Right(); ++x)
        for (int y = r.Y; y < r.Bottom(); ++y)
            if (IsInk(picture.GetPixel(x, y))) {
                if (span.first < 0) span.first = x;
                span.second = x;
                break;
            }
    return span;
}

int TitleWidth(const std::string& title) { return System::Windows::Forms::TextRenderer::MeasureText(title).Width; }

class ContactSheetTest : public CellPreviewTest {
protected:
    void SetUp() override {
        // The base comes before the skip, because TearDown runs for a skipped test too and needs
        // the baseline taken there.
        CellPreviewTest::SetUp();
        if (!System::Windows::Forms::TextRenderer::IsFontAvailable()) GTEST_SKIP() << "no font to draw names";
    }
};

// The sheet of the sample library, kept in the test output for a look: white, every cell
// drawn in its framed tile, every name written centred below it.
TEST_F(ContactSheetTest, ShowsEveryCellFramedAndNamedBelow) {
    for (const char* mode : {"ILLUSTRATION", "WIREFRAME"}) {
        SCOPED_TRACE(mode);
        const std::string path = OutPath(std::string("sample-sheet-") + mode + ".png");
        const RunResult result = RunProgram({kSampleLibrary, "--mode", mode, "--size", "180x140", "--out", path});
        ASSERT_EQ(result.code, CellPreview::kExitSuccess) << result.err;
        EXPECT_EQ(result.out, path + "\n");

        const auto layout = CellPreview::LayoutContactSheet(
            kSampleCells.size(), Size{180, 140},
            TitleWidth(CellPreview::ContactSheetTitle("sample.clib", kSampleCells.size(), "ISO", mode)));
        ASSERT_TRUE(layout);
        const auto sheet = Bitmap::FromPng(path);
        ASSERT_EQ(sheet->GetWidth(), layout->sheet.Width);
        ASSERT_EQ(sheet->GetHeight(), layout->sheet.Height);
        EXPECT_TRUE(IsWhite(sheet->GetPixel(0, 0)));
        EXPECT_TRUE(IsWhite(sheet->GetPixel(sheet->GetWidth() - 1, sheet->GetHeight() - 1)));
        EXPECT_NE(InkColumns(*sheet, layout->title).first, -1) << "no title";

        for (std::size_t i = 0; i < kSampleCells.size(); ++i) {
            SCOPED_TRACE(kSampleCells[i]);
            const Rectangle tile = layout->tiles[i];
            const Rectangle label = layout->labels[i];
            // A thin frame just outside the tile, white just outside the frame.
            for (const auto& [x, y] : std::vector<std::pair<int, int>>{
                     {tile.X - 1, tile.Y + tile.Height / 2}, {tile.Right(), tile.Y + tile.Height / 2},
                     {tile.X + tile.Width / 2, tile.Y - 1}, {tile.X + tile.Width / 2, tile.Bottom()}}) {
                EXPECT_FALSE(IsWhite(sheet->GetPixel(x, y))) << "frame at " << x << "," << y;
            }
            EXPECT_TRUE(IsWhite(sheet->GetPixel(tile.X - 2, tile.Y + tile.Height / 2)));

            // The drawing inside: the tile is not all background.
            const Color background = sheet->GetPixel(tile.X, tile.Y);
            int drawn = 0;
            for (int y = tile.Y; y < tile.Bottom(); ++y)
                for (int x = tile.X; x < tile.Right(); ++x) drawn += !(sheet->GetPixel(x, y) == background);
            EXPECT_GT(drawn, tile.Width * tile.Height / 20);

            // The name: ink in the label, as wide as the text measures, centred under the tile.
            const auto [first, last] = InkColumns(*sheet, label);
            ASSERT_NE(first, -1) << "no name drawn";
            const int measured = System::Windows::Forms::TextRenderer::MeasureText(kSampleCells[i]).Width;
            EXPECT_NEAR(last - first + 1, measured, 3);
            EXPECT_NEAR((first + last + 1) / 2.0, tile.X + tile.Width / 2.0, 2.0);
        }
    }
}

TEST_F(ContactSheetTest, ALongNameIsShortenedToFitItsLabel) {
    const std::string longName(100, 'W');
    const std::string library = WriteFile("long.clib", "celllib 1\ncell " + longName +
                                                           "\n  shape 3 0 0 0 1 0 0 0 1 0\nendcell\n");
    const std::string path = OutPath("long-sheet.png");
    const RunResult result = RunProgram({library, "--size", "100x80", "--out", path});
    ASSERT_EQ(result.code, CellPreview::kExitSuccess) << result.err;
    const auto layout = CellPreview::LayoutContactSheet(
        1, Size{100, 80}, TitleWidth(CellPreview::ContactSheetTitle("long.clib", 1, "ISO", "ILLUSTRATION")));
    ASSERT_TRUE(layout);
    const auto sheet = Bitmap::FromPng(path);
    const Rectangle label = layout->labels[0];
    ASSERT_EQ(sheet->GetWidth(), layout->sheet.Width);
    const auto [first, last] = InkColumns(*sheet, label);
    ASSERT_NE(first, -1);
    // Clipped text would run to the label's edges; the shortened name ends inside them.
    EXPECT_GT(first, label.X);
    EXPECT_LT(last, label.Right() - 1);
}

TEST(FitTextTest, KeepsWhatFitsAndShortensWholeCharactersWithAnEllipsis) {
    if (!System::Windows::Forms::TextRenderer::IsFontAvailable()) GTEST_SKIP() << "no font to measure";
    using System::Windows::Forms::TextRenderer;
    EXPECT_EQ(CellPreview::FitText("Box", 200), "Box");

    // Each umlaut is two bytes in UTF-8, C3 A4 or C3 BC, and the text ends in a run of them, so a
    // cut near the end falls among two-byte characters.
    const std::string text = "Fl\xC3\xA4nsch-\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC";
    // Ten pixels less than the text needs, which forces a cut.
    const int width = TextRenderer::MeasureText(text).Width - 10;
    const std::string fitted = CellPreview::FitText(text, width);
    EXPECT_LE(TextRenderer::MeasureText(fitted).Width, width);
    // Asserted because size() - 3 would wrap around for anything shorter than the three-byte
    // ellipsis.
    ASSERT_GE(fitted.size(), 3u);
    EXPECT_EQ(fitted.substr(fitted.size() - 3), "\xE2\x80\xA6");
    const std::string kept = fitted.substr(0, fitted.size() - 3);
    EXPECT_EQ(text.compare(0, kept.size(), kept), 0) << "not a prefix";
    EXPECT_GT(kept.size(), 3u);
    // Never half of a two-byte character.
    EXPECT_NE(static_cast<unsigned char>(kept.back()), 0xC3);
}

TEST(LayoutContactSheetTest, MakesANearSquareGridOfNonOverlappingCells) {
    struct Case {
        std::size_t cells;
        int columns, rows;
    };
    // In these cases the columns are the square root rounded up, and the rows are as many as the
    // cells then need: 5 cells give 3 columns and 2 rows, 10 give 4 and 3.
    const Case cases[] = {{1, 1, 1}, {2, 2, 1}, {3, 2, 2}, {4, 2, 2}, {5, 3, 2}, {6, 3, 2}, {10, 4, 3}, {16, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        const auto layout = CellPreview::LayoutContactSheet(c.cells, Size{120, 90});
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->columns, c.columns);
        EXPECT_EQ(layout->rows, c.rows);
        ASSERT_EQ(layout->tiles.size(), c.cells);
        ASSERT_EQ(layout->labels.size(), c.cells);
        const Rectangle sheet{0, 0, layout->sheet.Width, layout->sheet.Height};
        // One list of tiles, labels and title lets the loops compare each pair once: 16 cells make
        // 33 parts and 528 pairs.
        std::vector<Rectangle> parts = layout->tiles;
        parts.insert(parts.end(), layout->labels.begin(), layout->labels.end());
        parts.push_back(layout->title);
        for (std::size_t a = 0; a < parts.size(); ++a) {
            const Rectangle p = parts[a];
            // Inside the sheet with room for a tile's frame.
            EXPECT_TRUE(p.X >= 1 && p.Y >= 1 && p.Right() < sheet.Width && p.Bottom() < sheet.Height);
            for (std::size_t b = a + 1; b < parts.size(); ++b) {
                const Rectangle q = parts[b];
                // Touching edges count as apart, because Right() and Bottom() are exclusive.
                const bool apart = p.Right() <= q.X || q.Right() <= p.X || p.Bottom() <= q.Y || q.Bottom() <= p.Y;
                EXPECT_TRUE(apart) << "parts " << a << " and " << b << " overlap";
            }
        }
        for (std::size_t i = 0; i < c.cells; ++i) {
            EXPECT_EQ(layout->tiles[i].Width, 120);
            EXPECT_EQ(layout->tiles[i].Height, 90);
            EXPECT_GT(layout->labels[i].Y, layout->tiles[i].Bottom());  // below, past the frame
        }
    }
}

TEST(LayoutContactSheetTest, RefusesNoCellsAndSheetsTooLarge) {
    EXPECT_FALSE(CellPreview::LayoutContactSheet(0, Size{100, 100}));
    EXPECT_FALSE(CellPreview::LayoutContactSheet(4, Size{0, 100}));
    EXPECT_FALSE(CellPreview::LayoutContactSheet(4, Size{4096, 100}));  // two columns pass 8192
    // Two columns of 4000 take 8000, which leaves 192 of the 8192 pixels for gaps and margins.
    EXPECT_TRUE(CellPreview::LayoutContactSheet(4, Size{4000, 100}));
    // A near-square grid of 10000 cells has 100 columns, 409600 pixels for the tiles alone.
    EXPECT_FALSE(CellPreview::LayoutContactSheet(10000, Size{4096, 4096}));
}

// A title wider than the grid widens the sheet (never past the largest sheet); the grid is
// centred under it.
TEST(LayoutContactSheetTest, WidensTheSheetForItsTitle) {
    const auto plain = CellPreview::LayoutContactSheet(1, Size{100, 80});
    const auto titled = CellPreview::LayoutContactSheet(1, Size{100, 80}, 300);
    const auto huge = CellPreview::LayoutContactSheet(1, Size{100, 80}, 100000);
    ASSERT_TRUE(plain && titled && huge);
    EXPECT_EQ(titled->sheet.Width, plain->sheet.Width + 200);
    EXPECT_EQ(titled->sheet.Height, plain->sheet.Height);
    EXPECT_EQ(titled->tiles[0].X, plain->tiles[0].X + 100);
    EXPECT_EQ(titled->title.Width, 300);
    EXPECT_EQ(huge->sheet.Width, CellPreview::kMaxSheetSide);
    EXPECT_EQ(CellPreview::LayoutContactSheet(1, Size{100, 80}, 50)->sheet.Width, plain->sheet.Width);
}

}  // namespace
}  // namespace CellPreviewTesting
