// How previews scale with the size of a cell: reading a library, the first draw of a preview
// control, a redraw from its cache and a contact sheet of the cell-library command, for cells of
// 10,000 to 1,000,000 lines, circles and faces and for line strings of 100,000 points (up to the
// 64 MiB library of 90 of them). Beside the first draw, the same projected geometry drawn with
// Cairo directly: the least a first draw must cost.
//
// Every library is generated here at run time. Google Benchmark fits the complexity of each
// operation; "peak_B/elem" is the most memory the operation had in use at once (everything
// allocated through new, the library it draws from included), and "peak/file" the same in bytes of
// the library file. After the runs the targets the previews are held to are printed as ratio lines
// (BenchRatio.h):
//   first draw of 1,000,000 lines <= 1.1x the direct drawing, of circles and faces <= 3x;
//   the 64 MiB library of long line strings drawn in under 2 s;
//   peak memory against the library file (the picture not counted): the library read <= 1.5x
//   (its text aside), a contact sheet <= 2x, a first draw <= 3x (faces 4x, see below);
//   the cell-library command drawing 999,999 grid circles (about 23 MB) in at most 100 MB.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "tests/support/MemoryCounting.h"
#include "platform/host/Element.h"
#include "platform/host/native/ZvNative.h"
#include "ui/preview/CellLibraryPreviewControl.h"
#include "ui/preview/MatrixFromView.h"
#ifdef OLV_BENCH_CONTACT_SHEET
#include "examples/cellpreview/CellPreview.h"
#endif

namespace {

using Corvane::Olvenor::UI::CellLibraryPreviewControl;
using Corvane::VornPlatformNET::Element;
using Mode = CellLibraryPreviewControl::ViewRenderModeEnum;
using View = CellLibraryPreviewControl::ViewRotationEnum;

constexpr int kWidth = 400, kHeight = 300;  // the command's default picture
constexpr std::int64_t kPointsPerString = 100000;
// The largest cell: a library holds at most 1,000,000 elements, its (up to 100) cells included.
constexpr std::int64_t kMillion = 999900;

enum Kind : int { Lines, Circles, Faces, LineStrings };
const char* const kKindNames[] = {"lines", "circles", "faces", "linestrings"};

using OlvMemory::PeakMemory;

// --- generated libraries ---

class Random {
public:
    double Next() {
        m_seed = m_seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(m_seed >> 11) / double(1ULL << 53);
    }

private:
    std::uint64_t m_seed = 12345;
};

void appendNumber(std::string& out, double v, int decimals = 3) {
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, " %.*f", decimals, v);
    out.append(buffer, std::size_t(n));
}

// A library of `count` elements of one kind (line strings: `count` points, in strings of 100,000)
// spread evenly over `cells` cells. Coordinates have three decimals (faces, triangles, one), in a
// 1000-unit square, as a drawing in millimetres would have; line strings zig-zag over ten values
// of x while y jumps between ten values, in whole units, so that their segments cross the drawing
// over and over (a single path of them takes Cairo minutes).
std::string libraryText(Kind kind, std::int64_t count, std::int64_t cells) {
    Random random;
    std::string text = "celllib 1\n";
    const std::int64_t units = kind == LineStrings ? count / kPointsPerString : count;
    text.reserve(std::size_t(units) * (kind == Faces ? 64 : kind == LineStrings ? 600000 : 50));
    for (std::int64_t c = 0; c < cells; ++c) {
        text += "cell C" + std::to_string(c) + "\n";
        const std::int64_t first = units * c / cells, last = units * (c + 1) / cells;
        for (std::int64_t i = first; i < last; ++i) {
            const double x = random.Next() * 1000, y = random.Next() * 1000, z = random.Next() * 50;
            switch (kind) {
                case Lines:
                    text += "line";
                    for (double v : {x, y, z, x + random.Next() * 6 - 3, y + random.Next() * 6 - 3, z}) appendNumber(text, v);
                    break;
                case Circles:
                    text += "circle";
                    for (double v : {x, y, z, 0.5 + random.Next() * 2.5}) appendNumber(text, v);
                    break;
                case Faces:
                    // Triangles to a tenth: a million of them still fit in a library's 64 MiB.
                    text += "shape 3";
                    for (double v : {x, y, z, x + 2, y, z, x + 2, y + 2, z + 1}) appendNumber(text, v, 1);
                    break;
                case LineStrings:
                    text += "linestring " + std::to_string(kPointsPerString) + "\n";
                    for (std::int64_t k = 0; k < kPointsPerString; ++k) {
                        const std::int64_t phase = k % 18;
                        text += std::to_string(phase < 10 ? phase : 18 - phase) + " " + std::to_string(k * 7 % 10) + " 0\n";
                    }
                    continue;
            }
            text += '\n';
        }
        text += "endcell\n";
    }
    return text;
}

const std::string& cachedText(Kind kind, std::int64_t count, std::int64_t cells) {
    static std::map<std::tuple<int, std::int64_t, std::int64_t>, std::string> texts;
    auto key = std::make_tuple(int(kind), count, cells);
    auto it = texts.find(key);
    if (it == texts.end()) {
        texts.clear();  // one at a time: the largest are tens of megabytes
        it = texts.emplace(key, libraryText(kind, count, cells)).first;
    }
    return it->second;
}

struct Library {
    ZVFileP file = nullptr;
    std::size_t fileBytes = 0;
    Library(Kind kind, std::int64_t count) {
        const std::string& text = cachedText(kind, count, 1);
        fileBytes = text.size();
        if (zevCellLib_parse(&file, text.data(), text.size(), "bench") != ZV_SUCCESS) std::abort();
    }
    ~Library() { zevFile_destroy(file); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    std::shared_ptr<Element> Cell() const {
        ZVElementDescr* cell = nullptr;
        if (zevCell_getElmDscr(&cell, nullptr, nullptr, nullptr, false, nullptr, nullptr, 0, 0, true, u"C0", file) !=
            ZV_SUCCESS)
            std::abort();
        return std::make_shared<Element>(cell);
    }
};

std::shared_ptr<CellLibraryPreviewControl> makeControl() {
    auto control = std::make_shared<CellLibraryPreviewControl>();
    control->SetSize({kWidth, kHeight});
    control->SetViewRotation(View::ISO);
    control->SetRenderMode(Mode::ILLUSTRATION);  // the control's own default
    return control;
}

// --- results kept for the summary ---

struct Result {
    double seconds = 0;
    double peakPerFileByte = 0;
};
std::map<std::string, Result>& results() {
    static std::map<std::string, Result> r;
    return r;
}
std::string resultKey(const char* operation, Kind kind, std::int64_t n) {
    return std::string(operation) + "/" + kKindNames[kind] + "/" + std::to_string(n);
}

void report(benchmark::State& state, const char* operation, Kind kind, std::size_t peak, std::size_t fileBytes) {
    const auto n = state.range(0);
    state.SetComplexityN(n);
    state.SetLabel(kKindNames[kind]);
    state.counters["peak_B/elem"] = double(peak) / double(n);
    state.counters["peak/file"] = double(peak) / double(fileBytes);
    results()[resultKey(operation, kind, n)].peakPerFileByte = double(peak) / double(fileBytes);
}

// --- the operations ---

void BM_Read(benchmark::State& state, Kind kind) {
    const std::string& text = cachedText(kind, state.range(0), 1);
    std::size_t peak = 0;
    for (auto _ : state) {
        // The text in memory counts: a library is read whole.
        PeakMemory memory;
        std::string copy = text;
        ZVFileP file = nullptr;
        if (zevCellLib_parse(&file, copy.data(), copy.size(), "bench") != ZV_SUCCESS) std::abort();
        peak = std::max(peak, memory.Above());
        state.PauseTiming();
        zevFile_destroy(file);
        state.ResumeTiming();
    }
    report(state, "read", kind, peak, text.size());
}

void BM_FirstDraw(benchmark::State& state, Kind kind) {
    std::size_t peak = 0, fileBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto control = makeControl();
        {
            PeakMemory memory;  // the library counts: a preview draws from it
            Library library(kind, state.range(0));
            fileBytes = library.fileBytes;
            // The cell copied out of the library is the host's work, before the control has it
            // (as in bench_preview); the control's first draw copies it, turns it and draws it.
            auto cell = library.Cell();
            state.ResumeTiming();
            control->SetElement(std::move(cell));
            state.PauseTiming();
            peak = std::max(peak, memory.Above());
        }
        control->Dispose();
        control.reset();
        state.ResumeTiming();
    }
    report(state, "first", kind, peak, fileBytes);
}

void BM_Redraw(benchmark::State& state, Kind kind) {
    auto control = makeControl();
    Library library(kind, state.range(0));
    control->SetElement(library.Cell());
    std::size_t peak = 0;
    for (auto _ : state) {
        PeakMemory memory;
        control->SendMessage(0x0047);  // WM_WINDOWPOSCHANGED: one draw of the cached copy
        peak = std::max(peak, memory.Above());
        control->ClearDisplayCalls();
    }
    report(state, "redraw", kind, peak, library.fileBytes);
    control->Dispose();
}

// The geometry the first draw turns and projects, turned and projected here once, outside the
// timing, in the order a painter draws it; then painted as the illustration look paints it, one
// path an element: faces filled and outlined, wires stroked.
void BM_DirectCairo(benchmark::State& state, Kind kind) {
    struct Shape {
        std::vector<double> xy;
        double depth;
        bool face;
        bool closed;
    };
    std::vector<Shape> shapes;
    {
        Library library(kind, state.range(0));
        ZVElementDescr* cell = nullptr;
        zevElmdscr_duplicate(&cell, zevFile_findCell(library.file, "C0"));
        RotMatrix rotation;
        Corvane::Olvenor::UI::matrixFromView(&rotation, View::ISO);
        Transform transform;
        zevTMatrix_fromRMatrix(&transform, &rotation);
        zevElmdscr_transform(cell, &transform);
        DPoint3d low, high;
        zevElmdscr_computeRange(&low, &high, cell, nullptr);
        const double margin = std::fmax(ZV_DISPLAY_MARGIN_MIN, ZV_DISPLAY_MARGIN_FRACTION * kHeight);
        const double scale =
            std::fmin((kWidth - 2 * margin) / (high.x - low.x), (kHeight - 2 * margin) / (high.y - low.y));
        const double cx = (low.x + high.x) / 2, cy = (low.y + high.y) / 2;
        auto add = [&](Shape& s, const DPoint3d& p) {
            s.xy.push_back(kWidth / 2.0 + (p.x - cx) * scale);
            s.xy.push_back(kHeight / 2.0 - (p.y - cy) * scale);
            s.depth += p.z;
        };
        for (const ZVElementDescr* e = cell->Children(); e; e = e->next) {
            Shape s{{}, 0, e->type == ZvElementType::Shape, e->type != ZvElementType::Line &&
                                                                 e->type != ZvElementType::LineString};
            if (e->type == ZvElementType::Arc) {
                const double r = std::sqrt(e->vector0.x * e->vector0.x + e->vector0.y * e->vector0.y +
                                           e->vector0.z * e->vector0.z) *
                                 scale;
                const int n = std::clamp(int(std::ceil(2 * std::numbers::pi / (2 * std::acos(1 - 0.25 / std::fmax(r, 0.26))))), 4, 720);
                for (int i = 0; i < n; ++i) {
                    const double t = 2 * std::numbers::pi * i / n;
                    add(s, {e->centre.x + std::cos(t) * e->vector0.x + std::sin(t) * e->vector90.x,
                            e->centre.y + std::cos(t) * e->vector0.y + std::sin(t) * e->vector90.y,
                            e->centre.z + std::cos(t) * e->vector0.z + std::sin(t) * e->vector90.z});
                }
            } else {
                for (const DPoint3d& p : e->points) add(s, p);
            }
            s.depth /= double(s.xy.size() / 2);
            shapes.push_back(std::move(s));
        }
        zevElmdscr_freeAll(&cell);
        std::stable_sort(shapes.begin(), shapes.end(), [](const Shape& a, const Shape& b) { return a.depth < b.depth; });
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_line_width(cr, 1.0);
        for (const Shape& s : shapes) {
            cairo_new_path(cr);
            cairo_move_to(cr, s.xy[0], s.xy[1]);
            for (std::size_t i = 2; i + 1 < s.xy.size(); i += 2) cairo_line_to(cr, s.xy[i], s.xy[i + 1]);
            if (s.closed) cairo_close_path(cr);
            if (s.face) {
                cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
                cairo_set_source_rgb(cr, 0.6, 0.65, 0.7);
                cairo_fill_preserve(cr);
                cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
            }
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
            cairo_stroke(cr);
        }
        cairo_destroy(cr);
        benchmark::ClobberMemory();
    }
    cairo_surface_destroy(surface);
    state.SetComplexityN(state.range(0));
    state.SetLabel(kKindNames[kind]);
}

#ifdef OLV_BENCH_CONTACT_SHEET
// The cell-library command making a contact sheet: a library of 100 cells (line strings: one cell),
// read from its file, every cell drawn into its tile, the sheet written.
void BM_ContactSheet(benchmark::State& state, Kind kind) {
    const std::int64_t cells = kind == LineStrings ? 1 : 100;
    const auto dir = std::filesystem::temp_directory_path() / ("olv_bench_sheet_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "bench.clib";
    std::size_t fileBytes = 0;
    {
        const std::string& text = cachedText(kind, state.range(0), cells);
        fileBytes = text.size();
        std::ofstream(path, std::ios::binary).write(text.data(), std::streamsize(text.size()));
    }
    std::size_t peak = 0;
    for (auto _ : state) {
        PeakMemory memory;
        std::ostringstream out, err;
        const int code = CellPreview::RunCellPreview({path.string(), "--out", (dir / "sheet.png").string()}, out, err);
        peak = std::max(peak, memory.Above());
        if (code != 0) state.SkipWithError(err.str().c_str());
    }
    report(state, "sheet", kind, peak, fileBytes);
    std::filesystem::remove_all(dir);
}
#endif

// The quick set (OLV_BENCH_QUICK=1) runs the largest size only, the one every target is stated
// at; the full set every size, with the fitted complexity.
void registerAll() {
    const bool quick = OlvBench::QuickSet();
    const std::vector<std::int64_t> elements =
        quick ? std::vector<std::int64_t>{kMillion} : std::vector<std::int64_t>{10000, 100000, kMillion};
    const std::vector<std::int64_t> points =
        quick ? std::vector<std::int64_t>{90 * kPointsPerString}
              : std::vector<std::int64_t>{kPointsPerString, 10 * kPointsPerString, 90 * kPointsPerString};
    for (Kind kind : {Lines, Circles, Faces, LineStrings}) {
        const auto& sizes = kind == LineStrings ? points : elements;
        const std::string name = kKindNames[kind];
        auto add = [&](const char* operation, void (*fn)(benchmark::State&, Kind)) {
            auto* b = benchmark::RegisterBenchmark((std::string(operation) + "/" + name).c_str(), fn, kind);
            for (std::int64_t n : sizes) b->Arg(n);
            b->Unit(benchmark::kMillisecond);
            if (!quick) b->Complexity(benchmark::oN);
            return b;
        };
        add("BM_Read", BM_Read);
        // The tightest target, the first draw of lines beside Cairo directly, is taken over
        // repetitions: a run of a second or two that copies hundreds of megabytes varies by a
        // third, and more, on a busy machine.
        add("BM_FirstDraw", BM_FirstDraw)->Repetitions(kind == Lines ? 5 : 1);
        // Long line strings are held to a time of their own; Cairo takes minutes to stroke one of
        // them as a single path.
        if (kind != LineStrings) add("BM_DirectCairo", BM_DirectCairo)->Repetitions(kind == Lines ? 3 : 1);
        add("BM_Redraw", BM_Redraw);
#ifdef OLV_BENCH_CONTACT_SHEET
        add("BM_ContactSheet", BM_ContactSheet);
#endif
    }
}

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            // "BM_FirstDraw/lines/1000000" -> "first/lines/1000000"
            const std::string& name = run.run_name.function_name;
            std::string operation = name.substr(3, name.find('/') - 3);
            static const std::map<std::string, std::string> shortNames = {
                {"Read", "read"}, {"FirstDraw", "first"}, {"DirectCairo", "direct"}, {"Redraw", "redraw"},
                {"ContactSheet", "sheet"}};
            const std::string key = shortNames.at(operation) + name.substr(name.find('/')) + "/" + run.run_name.args;
            // The least of the repetitions: other work on the machine only ever adds time.
            double& seconds = results()[key].seconds;
            const double t = run.GetAdjustedRealTime() / 1e3;
            seconds = seconds > 0 ? std::min(seconds, t) : t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Faces drawn in depth order keep, beside the library's own storage, a record an element, a plane
// a face and, while their edges are classified, a record an edge: about 2.5 times a file of
// triangles, where lines and circles need less than one.
constexpr double kFirstDrawOfFacesMemory = 4;

// The ratio lines: the first draw beside Cairo directly and the contact sheet of the 64 MiB
// library in seconds; peak memory beside the library file is printed for reference.
void printSummary() {
    auto& r = results();
    auto get = [&](const std::string& key) -> const Result* {
        auto it = r.find(key);
        return it == r.end() ? nullptr : &it->second;
    };
    for (Kind kind : {Lines, Circles, Faces}) {
        const Result* first = get(resultKey("first", kind, kMillion));
        const Result* direct = get(resultKey("direct", kind, kMillion));
        if (first && direct && direct->seconds > 0)
            OlvBench::PrintRatio(std::string("preview_scaling.first_draw_1M_") + kKindNames[kind] + "/direct_cairo",
                                 first->seconds / direct->seconds, "<=", kind == Lines ? 1.1 : 3);
    }
    std::printf("peak memory / library file, largest size (targets in the ratio lines below):\n");
    for (Kind kind : {Lines, Circles, Faces, LineStrings}) {
        const std::int64_t n = kind == LineStrings ? 90 * kPointsPerString : kMillion;
        std::printf("  %-12s", kKindNames[kind]);
        for (const char* operation : {"read", "first", "redraw", "sheet"})
            if (const Result* x = get(resultKey(operation, kind, n))) std::printf("  %s %.2fx", operation, x->peakPerFileByte);
        std::printf("\n");
    }
    // Memory held to the element kinds (a line string's point takes four times its text as doubles):
    // the library read (the text itself not counted), a first draw, a contact sheet.
    for (Kind kind : {Lines, Circles, Faces}) {
        const struct {
            const char* operation;
            const char* name;
            double less;  // the text, where it is counted but not the operation's own
            double target;
        } memoryRatios[] = {{"read", "library", 1, 1.5},
                            {"first", "first_draw", 0, kind == Faces ? kFirstDrawOfFacesMemory : 3},
                            {"sheet", "contact_sheet", 0, 2}};
        for (const auto& m : memoryRatios)
            if (const Result* x = get(resultKey(m.operation, kind, kMillion)))
                OlvBench::PrintRatio(std::string("preview_scaling.") + m.name + "_memory_1M_" + kKindNames[kind] + "/file",
                                     x->peakPerFileByte - m.less, "<=", m.target);
    }
    if (const Result* strings = get(resultKey("sheet", LineStrings, 90 * kPointsPerString)))
        OlvBench::PrintRatio("preview_scaling.contact_sheet_64MiB_linestrings_seconds", strings->seconds, "<=", 2);
}

#ifdef OLV_CELLPREVIEW_PATH
// The cell-library command as a user runs it, a process of its own, on one cell of 999,999 small
// circles on a 1000 x 1000 grid (about 23 MB): its peak resident memory, in megabytes, drawing the
// cell alone at the default size and drawing the contact sheet of the library.
// Returns the ratio lines, printed with the others at the end.
std::string gridCirclesThroughTheCommand() {
    std::string lines;
    const auto dir = std::filesystem::temp_directory_path() / ("olv_bench_grid_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto library = dir / "grid.clib";
    {
        std::string text = "celllib 1\ncell GRID\n";
        for (int i = 1; i < 1000 * 1000; ++i)
            text += "circle " + std::to_string(i % 1000) + " " + std::to_string(i / 1000) + " 0 0.3\n";
        text += "endcell\n";
        std::ofstream(library, std::ios::binary).write(text.data(), std::streamsize(text.size()));
    }
    const struct {
        const char* name;
        std::vector<std::string> args;
    } runs[] = {{"cell", {"--cell", "GRID", "--out", (dir / "cell.png").string()}},
                {"contact_sheet", {"--out", (dir / "sheet.png").string()}}};
    for (const auto& run : runs) {
        std::vector<std::string> args{OLV_CELLPREVIEW_PATH, library.string()};
        args.insert(args.end(), run.args.begin(), run.args.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        struct rusage usage {};
        if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            lines += std::string("the cell-library command failed on the grid of circles (") + run.name + ")\n";
            continue;
        }
        lines += OlvBench::RatioLine(std::string("preview_scaling.grid_circles_23MB_") + run.name + "_peak_MB",
                                     double(usage.ru_maxrss) / 1024.0, "<=", 100);
    }
    std::filesystem::remove_all(dir);
    return lines;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    // The command runs first, while this process is small: a child's peak memory counts what it
    // had before it became the command.
    std::string gridLines;
#ifdef OLV_CELLPREVIEW_PATH
    gridLines = gridCirclesThroughTheCommand();
#endif
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printSummary();
    std::fputs(gridLines.c_str(), stdout);
    return 0;
}
