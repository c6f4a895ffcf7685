// The cell library preview on a cell of 10,000 lines: the first draw (copy, turn, draw), a redraw
// from the cached copy, and the same projected lines stroked with Cairo directly, the least any
// redraw must cost. A redraw must make no descriptor copy and stay within 1.2x of the direct
// drawing; both are printed as ratio lines after the runs.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "platform/host/Element.h"
#include "platform/host/native/ZvNative.h"
#include "ui/preview/CellLibraryPreviewControl.h"
#include "ui/preview/MatrixFromView.h"

namespace {

using Corvane::Olvenor::UI::CellLibraryPreviewControl;
using Corvane::VornPlatformNET::Element;
using Mode = CellLibraryPreviewControl::ViewRenderModeEnum;
using View = CellLibraryPreviewControl::ViewRotationEnum;

// Draws one generated cell through the preview control and through plain Cairo, and compares the
// times. MakeCell returns the same lines to each benchmark, which keeps the ratios meaningful.
// BM_FirstDraw calls SetElement on the clock, while BM_RedrawFromCache calls it before its loop.
// Results reach main through two shared places: Times(), filled by the reporter, and
// g_redrawLiveDelta, set by the redraw benchmark.
constexpr int kElements = 10000;
constexpr int kSize = 400;

// Short lines scattered through a 100-unit cube, the same every run.
ZVElementDescr* MakeCell() {
    std::uint64_t seed = 12345;
    auto next = [&seed] {
        // The unsigned state wraps on overflow. Its top 53 bits, as many as a double holds
        // exactly, are divided by 2^53, which gives a value from 0 up to but not including 1.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(seed >> 11) / double(1ULL << 53);
    };
    std::vector<ZVElementDescr*> lines;
    lines.reserve(kElements);
    for (int i = 0; i < kElements; ++i) {
        // Braced initializers are evaluated left to right, so the order of the next() calls is
        // fixed and the points repeat.
        const DPoint3d a{next() * 100, next() * 100, next() * 100};
        const DPoint3d b{a.x + next() * 6 - 3, a.y + next() * 6 - 3, a.z + next() * 6 - 3};
        lines.push_back(zevElmdscr_createLine(a, b));
    }
    return zevElmdscr_createCell("LINES", lines);
}

int g_redrawLiveDelta = 0;

// Returns the control with draws still disabled, so each caller decides whether the first draw
// falls inside its timing.
std::shared_ptr<CellLibraryPreviewControl> MakeControl() {
    auto control = std::make_shared<CellLibraryPreviewControl>();
    control->SetDisableDraws(true);
    control->SetSize({kSize, kSize});
    control->SetViewRotation(View::ISO);
    control->SetRenderMode(Mode::WIREFRAME);
    return control;
}

void BM_FirstDraw(benchmark::State& state) {
    ZVElementDescr* cell = MakeCell();
    auto control = MakeControl();
    control->SetDisableDraws(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto element = Element::FromCopyOf(cell);
        control->ClearDisplayCalls();
        state.ResumeTiming();
        control->SetElement(std::move(element));  // copies, turns and draws
    }
    control.reset();
    zevElmdscr_freeAll(&cell);
}

void BM_RedrawFromCache(benchmark::State& state) {
    ZVElementDescr* cell = MakeCell();
    auto control = MakeControl();
    control->SetElement(Element::FromCopyOf(cell));
    control->SetDisableDraws(false);  // builds the cached copy
    // Counted once the cached copy exists; any earlier and that copy would show up as one left
    // behind by the redraws.
    const int live = zevElmdscr_liveCount();
    for (auto _ : state) {
        control->SendMessage(0x47);  // WM_WINDOWPOSCHANGED: one draw
        control->ClearDisplayCalls();
    }
    // Read before the control and the cell are released, since freeing them would change the
    // count. The library may call this function several times with more iterations, and the last
    // call's value stands.
    g_redrawLiveDelta = zevElmdscr_liveCount() - live;
    state.counters["live_copy_delta"] = g_redrawLiveDelta;
    control.reset();
    zevElmdscr_freeAll(&cell);
}

// The cached copy's lines projected once, as the host projects them, then stroked each run as the
// host strokes wires: one path and one stroke per element.
void BM_DirectCairo(benchmark::State& state) {
    ZVElementDescr* cell = MakeCell();
    RotMatrix rotation;
    Corvane::Olvenor::UI::matrixFromView(&rotation, View::ISO);
    Transform transform;
    zevTMatrix_fromRMatrix(&transform, &rotation);
    zevElmdscr_transform(cell, &transform);
    DPoint3d low, high;
    zevElmdscr_computeRange(&low, &high, cell, nullptr);
    const double margin = std::fmax(ZV_DISPLAY_MARGIN_MIN, ZV_DISPLAY_MARGIN_FRACTION * kSize);
    const double scale = std::fmin((kSize - 2 * margin) / (high.x - low.x), (kSize - 2 * margin) / (high.y - low.y));
    const double cx = (low.x + high.x) / 2, cy = (low.y + high.y) / 2;
    std::vector<double> xy;
    for (const ZVElementDescr* e = cell->Children(); e; e = e->next)
        for (const auto& p : e->points) {
            xy.push_back(kSize / 2.0 + (p.x - cx) * scale);
            xy.push_back(kSize / 2.0 - (p.y - cy) * scale);
        }
    zevElmdscr_freeAll(&cell);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        cairo_rectangle(cr, 0, 0, kSize, kSize);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 0x2B / 255.0, 0x2E / 255.0, 0x33 / 255.0);
        cairo_paint(cr);
        cairo_set_line_width(cr, 1.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        for (std::size_t i = 0; i + 3 < xy.size(); i += 4) {
            cairo_new_path(cr);
            cairo_move_to(cr, xy[i], xy[i + 1]);
            cairo_line_to(cr, xy[i + 2], xy[i + 3]);
            cairo_set_source_rgb(cr, 0xE6 / 255.0, 0xE6 / 255.0, 0xE6 / 255.0);
            cairo_stroke(cr);
        }
        cairo_destroy(cr);
        benchmark::ClobberMemory();
    }
    cairo_surface_destroy(surface);
}

BENCHMARK(BM_FirstDraw)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_RedrawFromCache)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_DirectCairo)->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    OlvBench::BestTimeReporter reporter;
    if (!OlvBench::RunAll(argc, argv, reporter)) return 1;
    if (!std::isnan(reporter.Seconds("BM_RedrawFromCache")))
        OlvBench::PrintRatio("preview.descriptor_copies_left_by_redraws", g_redrawLiveDelta, "<=", 0);
    reporter.PrintTimeRatio("preview.redraw_from_cache/direct_cairo", "BM_RedrawFromCache", "BM_DirectCairo", "<=", 1.2);
    const double first = reporter.Seconds("BM_FirstDraw"), redraw = reporter.Seconds("BM_RedrawFromCache");
    if (redraw > 0) std::printf("first draw / redraw from cache: %.2fx\n", first / redraw);
    return g_redrawLiveDelta == 0 ? 0 : 1;
}
