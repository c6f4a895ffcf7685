// From one input to its repainted pixels on the sample panel, beside a full repaint of the same
// panel: a check box click, and one typed character. Only the damaged region is repainted, so an
// input should cost at most a fifth of the full repaint. Shrunk to 200 x 300, one notch of the
// wheel moves what stays in view and paints only the uncovered strip: at most half a full
// repaint of that window. A frame at a screen scale of 2 costs at most 4.5 frames at 1.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/BenchRatio.h"
#include "examples/beam/BeamSchema.h"
#include "examples/beam/BeamSetTool.h"
#include "platform/host/AddIn.h"
#include "platform/host/SimulatedHost.h"
#include "platform/testkit/ScriptedInput.h"
#include "ui/contracts/VornZelInstance.h"

namespace {

using BeamSample::BeamSetTool;
using Corvane::QrixPlatformNET::SimulatedHost;
using Corvane::Testing::ScriptedInput;
using System::Windows::Forms::Keys;

// The sample panel opened by its tool on the simulated host, with a kit on it that has painted
// the whole panel once.
struct Session {
    Session() {
        const auto prefs = std::filesystem::temp_directory_path() / ("olv-bench-input-" + std::to_string(::getpid()));
        std::filesystem::create_directories(prefs);
        folder = prefs.string() + "/";
        SimulatedHost::Reset();
        SimulatedHost::SetVariable("_QRX_HOMEPREFS", folder);
        SimulatedHost::SetVariable("_QRX_WORKSETNAME", "Bench");
        SimulatedHost::SetVariable("ZV_CELL", std::string(OLV_EXAMPLES_DATA_DIR) + "/");
        SimulatedHost::SetActiveModel("Bench model", "m");
        auto addIn = std::make_shared<Corvane::QrixPlatformNET::AddIn>("BeamSample");
        SimulatedHost::RegisterAddIn(addIn);
        schema = BeamSample::CreateBeamSchema();
        tool = std::make_shared<BeamSetTool>();
        tool->Start(std::make_shared<Corvane::Olvenor::Interfaces::VornZelInstance>(BeamSample::NewBeam(*schema)),
                    addIn);
        panel = tool->GetPanel();
        user = std::make_unique<ScriptedInput>(*panel);
        user->Repaint();
    }
    ~Session() {
        user.reset();
        panel.reset();
        SimulatedHost::Reset();
        tool.reset();
        std::filesystem::remove_all(folder);
    }

    std::string folder;
    std::shared_ptr<Corvane::ZelObjects::ZelSchema> schema;
    std::shared_ptr<BeamSetTool> tool;
    std::shared_ptr<BeamSample::BeamPanel> panel;
    std::unique_ptr<ScriptedInput> user;
};

void BM_FullRepaint(benchmark::State& state) {
    Session s;
    for (auto _ : state) {
        s.panel->Invalidate();
        benchmark::DoNotOptimize(s.user->Repaint());
    }
}

void BM_CheckBoxClickToPixels(benchmark::State& state) {
    Session s;
    const auto at = s.user->PointOf(*s.panel->GetSettingsView()->GetMirrorBox());
    s.user->Click(at);
    s.user->Repaint();
    for (auto _ : state) {
        s.user->Click(at);
        benchmark::DoNotOptimize(s.user->Repaint());
    }
}

void BM_TypedCharacterToPixels(benchmark::State& state) {
    Session s;
    s.user->Click(*s.panel->GetSettingsView()->GetLengthBox());
    s.user->Press(Keys::End);
    s.user->Repaint();
    for (auto _ : state) {
        s.user->Type("5");
        benchmark::DoNotOptimize(s.user->Repaint());
        // Back to the same text for the next round, off the clock.
        state.PauseTiming();
        s.user->Press(Keys::Back);
        s.user->Repaint();
        state.ResumeTiming();
    }
}

// The panel at 200 x 300, the pointer over its scroll bar, painted once.
void ShrinkForScrolling(Session& s) {
    s.panel->SetSize({200, 300});
    auto& blocks = *s.panel->GetSettingsView()->GetControl()->GetParent();
    const auto bar = blocks.GetVScrollBarRectangle();
    s.user->MoveTo(s.user->PointOf(blocks, {bar.X + 5, bar.Y + bar.Height / 2}));
    s.user->Repaint();
}

void BM_SmallFullRepaint(benchmark::State& state) {
    Session s;
    ShrinkForScrolling(s);
    for (auto _ : state) {
        s.panel->Invalidate();
        benchmark::DoNotOptimize(s.user->Repaint());
    }
}

void BM_WheelNotchToPixels(benchmark::State& state) {
    Session s;
    ShrinkForScrolling(s);
    int direction = -1;
    for (auto _ : state) {
        s.user->Wheel(direction);
        benchmark::DoNotOptimize(s.user->Repaint());
        // Down and up again between the ends, a notch at a time.
        const auto& blocks = *s.panel->GetSettingsView()->GetControl()->GetParent();
        const int y = blocks.GetScrollPosition().Y;
        if (y == 0 || y >= 200) direction = -direction;
    }
}

// A whole frame of the panel painted at a screen's scale, as the desktop window paints it.
void BM_FrameAtScale(benchmark::State& state) {
    Session s;
    const double scale = static_cast<double>(state.range(0)) / 100.0;
    const auto size = System::Windows::Forms::Control::ScaledSize(s.panel->GetSize(), scale);
    System::Drawing::Bitmap frame(size.Width, size.Height);
    for (auto _ : state) {
        s.panel->Invalidate();
        benchmark::DoNotOptimize(s.panel->PaintDamaged(frame, scale));
    }
}

BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_FrameAtScale)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_SmallFullRepaint)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_WheelNotchToPixels)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_CheckBoxClickToPixels)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_TypedCharacterToPixels)->Unit(benchmark::kMicrosecond)->Repetitions(3);


}  // namespace

int main(int argc, char** argv) {
    OlvBench::BestTimeReporter reporter;
    if (!OlvBench::RunAll(argc, argv, reporter)) return 1;
    reporter.PrintTimeRatio("input.check_box_click/full_repaint", "BM_CheckBoxClickToPixels", "BM_FullRepaint", "<=",
                            0.2);
    reporter.PrintTimeRatio("input.typed_character/full_repaint", "BM_TypedCharacterToPixels", "BM_FullRepaint", "<=",
                            0.2);
    reporter.PrintTimeRatio("input.wheel_notch/full_repaint", "BM_WheelNotchToPixels", "BM_SmallFullRepaint", "<=", 0.5);
    reporter.PrintTimeRatio("input.frame_at_scale_2/scale_1", "BM_FrameAtScale/200", "BM_FrameAtScale/100", "<=", 4.5);
    return 0;
}
