// What the sample library's parts look like through the command: the edges that matter and the
// lines on faces, where a user looks at them.
#include <cmath>
#include <ostream>

#include "CellPreviewTestSupport.h"

namespace CellPreviewTesting {
namespace {

using System::Drawing::Bitmap;
using System::Drawing::Color;

int brightness(const Color& c) { return c.R + c.G + c.B; }

struct ModeCase {
    const char* mode;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.mode; }

class SampleFlangeTest : public CellPreviewTest, public testing::WithParamInterface<ModeCase> {};

// The flange from the top: its bolt holes and bore, drawn in a dark grey on its face, stand out
// from the face in every mode that paints faces (in hidden line the face is the dark background).
TEST_P(SampleFlangeTest, ItsHolesAreVisibleAgainstTheFace) {
    const std::string path = OutPath(std::string("Flange-TOP-") + GetParam().mode + ".png");
    const RunResult result =
        RunProgram({kSampleLibrary, "--cell", "Flange", "--view", "TOP", "--mode", GetParam().mode, "--out", path});
    ASSERT_EQ(result.code, CellPreview::kExitSuccess) << result.err;
    const auto picture = Bitmap::FromPng(path);
    // Seen from the top the flange spans -0.15..0.15 on both axes, fitted into 400 x 300 pixels
    // with a margin of 15: 900 pixels a metre about the centre.
    auto at = [](double x, double y) {
        return std::pair<int, int>{int(std::floor(200 + x * 900)), int(std::floor(150 - y * 900))};
    };
    struct Circle {
        double x, y, r;
    };
    for (const Circle& c : {Circle{0.101627, 0.042095, 0.009}, Circle{-0.042095, -0.101627, 0.009}}) {
        const auto [fx, fy] = at(c.x, c.y);  // inside the hole: the face itself
        const int face = brightness(picture->GetPixel(fx, fy));
        const auto [rx, ry] = at(c.x - c.r, c.y);
        int rim = face;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const int b = brightness(picture->GetPixel(rx + dx, ry + dy));
                if (std::abs(b - face) > std::abs(rim - face)) rim = b;
            }
        EXPECT_GT(std::abs(rim - face), 3 * 0x40) << "hole at " << c.x << ", " << c.y << ": face " << face << ", rim "
                                                  << rim;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, SampleFlangeTest,
                         testing::Values(ModeCase{"HIDDENLINE"}, ModeCase{"SMOOTH"}, ModeCase{"ILLUSTRATION"}),
                         [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.mode); });

// The pipe seen from the front lies along the picture: in hidden line its outline and ends show,
// and along its length between the outline nothing does (its 24 facets are not striped).
TEST_F(CellPreviewTest, ThePipeInHiddenLineHasNoStripesAlongItsLength) {
    for (const char* view : {"FRONT", "TOP", "ISO"}) {
        SCOPED_TRACE(view);
        const std::string path = OutPath(std::string("Pipe-") + view + "-HIDDENLINE.png");
        const RunResult result =
            RunProgram({kSampleLibrary, "--cell", "Pipe", "--view", view, "--mode", "HIDDENLINE", "--out", path});
        ASSERT_EQ(result.code, CellPreview::kExitSuccess) << result.err;
        const auto picture = Bitmap::FromPng(path);
        const Color background = picture->GetPixel(0, 0);
        // A line across the pipe at its middle, perpendicular to its axis on screen. The axis, the
        // model's x, runs along the picture from the front and the top; in ISO it is drawn along
        // (0.71, -0.5) (screen x to the right, y down).
        const double cx = 200, cy = 150;
        double ux = 0, uy = 1;  // across the pipe, on screen
        if (std::string(view) == "ISO") {
            const double ax = std::sqrt(0.5), ay = -0.5;
            const double len = std::hypot(ax, ay);
            ux = -ay / len;
            uy = ax / len;
        }
        std::vector<int> strokes;  // where along the line a stroke starts
        bool inStroke = false;
        int drawnFrom = 1000, drawnTo = -1000;
        for (int t = -150; t <= 150; ++t) {
            const int x = int(std::lround(cx + ux * t)), y = int(std::lround(cy + uy * t));
            if (x < 0 || y < 0 || x >= 400 || y >= 300) continue;
            const Color c = picture->GetPixel(x, y);
            if (!(c == background)) {
                drawnFrom = std::min(drawnFrom, t);
                drawnTo = std::max(drawnTo, t);
            }
            const bool stroke = brightness(c) > brightness(background) + 3 * 0x30;
            if (stroke && !inStroke) strokes.push_back(t);
            inStroke = stroke;
        }
        // The outline only: two strokes where the line crosses the pipe's silhouettes, none between.
        EXPECT_EQ(strokes.size(), 2u) << "strokes across the pipe";
        EXPECT_GT(drawnTo - drawnFrom, 30) << "the pipe is drawn across";
    }
}

}  // namespace
}  // namespace CellPreviewTesting
