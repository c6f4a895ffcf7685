// What bindings cost beside the code an add-in would write by hand: one keystroke in a bound
// length box to the instance's event and the repainted pixels, against the same path written
// with handlers and guard flags; and restoring a panel of 1,000 bound text boxes against the
// same panel unbound. Both at most 1.2x.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"

#include "platform/forms/Form.h"
#include "platform/forms/Panel.h"
#include "platform/forms/TextBox.h"
#include "platform/groupcontrols/WorkingUnitsComboBox.h"
#include "platform/host/SimulatedHost.h"
#include "platform/testkit/ScriptedInput.h"
#include "platform/zel/ZelClass.h"
#include "platform/zel/ZelInstance.h"
#include "platform/zel/ZelSchema.h"
#include "ui/binding/ControlBindings.h"
#include "ui/persistence/DefaultPropertyContainerSerialization.h"

namespace {

namespace fs = std::filesystem;
namespace Forms = System::Windows::Forms;
namespace Zel = Corvane::ZelObjects;
using namespace Corvane::Olvenor::UI;
using Corvane::QrixPlatformNET::SimulatedHost;
using Corvane::Testing::ScriptedInput;

// --- one keystroke -----------------------------------------------------------------------------

// A shown window with a length box and a units combo (in cm) over a plank of 6 m, and a listener
// of the plank's changes; the kit has painted it once, the caret is at the end of "600".
struct LengthWindow : System::Object {
    std::shared_ptr<Zel::ZelSchema> schema = Zel::ZelSchema::Create("Bench");
    std::shared_ptr<Zel::ZelInstance> plank;
    Forms::Form window;
    std::shared_ptr<Forms::TextBox> box = std::make_shared<Forms::TextBox>();
    std::shared_ptr<Corvane::Girdwell::UI::WorkingUnitsComboBox> units =
        std::make_shared<Corvane::Girdwell::UI::WorkingUnitsComboBox>();
    std::unique_ptr<ScriptedInput> user;
    int changes = 0;

    LengthWindow() {
        schema->CreateClass("Plank")->AddProperty("Length", Zel::ZelValueKind::Double, false, 6.0);
        plank = schema->FindClass("Plank")->CreateInstance();
        window.SetSize({240, 80});
        box->SetBounds(10, 10, 100, 22);
        units->SetBounds(120, 10, 70, 22);
        units->SetText("cm");
        window.GetControls().Add(box);
        window.GetControls().Add(units);
        plank->AddZelPropertyValueChanged(Zel::ZelPropertyValueChangedHandler(this, &LengthWindow::OnChanged));
    }
    void Open() {
        window.Show();
        user = std::make_unique<ScriptedInput>(window);
        user->Click(*box);
        user->Press(Forms::Keys::End);
        user->Repaint();
    }
    void OnChanged(System::Object*, const Zel::ZelPropertyValueChangedEventArgs&) { ++changes; }
};

// The length kept in step by hand, as an add-in without bindings writes it.
struct HandWritten : System::Object {
    LengthWindow& w;
    bool writingInstance = false, writingControl = false;

    explicit HandWritten(LengthWindow& window) : w(window) {
        w.box->AddTextChanged(Forms::EventHandler(this, &HandWritten::OnTextChanged));
        w.plank->AddZelPropertyValueChanged(Zel::ZelPropertyValueChangedHandler(this, &HandWritten::OnValueChanged));
        Show();
    }
    static bool Parse(const std::string& text, double& value) {
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        return error == std::errc() && stop == end && std::isfinite(value) && value > 0;
    }
    static double Metres(double centimetres) { return std::round(centimetres * 10000) / 1e6; }
    void OnTextChanged(System::Object*, const System::EventArgs&) {
        double typed = 0;
        if (writingControl || !Parse(w.box->GetText(), typed)) return;
        auto value = w.plank->FindPropertyValue("Length");
        writingInstance = true;
        value->SetNativeValue(Metres(typed));
        writingInstance = false;
    }
    void OnValueChanged(System::Object*, const Zel::ZelPropertyValueChangedEventArgs&) {
        if (!writingInstance) Show();
    }
    void Show() {
        double shown = 0;
        const double metres = w.plank->GetDouble("Length");
        if (Parse(w.box->GetText(), shown) && Metres(shown) == metres) return;
        char text[32];
        std::snprintf(text, sizeof text, "%.10g", metres * 100);
        writingControl = true;
        w.box->SetText(text);
        writingControl = false;
    }
};

void Keystroke(benchmark::State& state, LengthWindow& w) {
    for (auto _ : state) {
        w.user->Type("5");
        benchmark::DoNotOptimize(w.user->Repaint());
        state.PauseTiming();
        w.user->Press(Forms::Keys::Back);
        w.user->Repaint();
        state.ResumeTiming();
    }
    if (w.changes < static_cast<int>(state.iterations())) state.SkipWithError("a keystroke did not reach the instance");
}

void BM_KeystrokeBound(benchmark::State& state) {
    LengthWindow w;
    ControlBindings bindings;
    bindings.SetInstance(w.plank);
    bindings.Bind(w.box, "Length",
                  {.shownIn = LengthUnit::Chosen(w.units), .storedIn = LengthUnit::Fixed("m"), .rules = {Positive()}});
    w.Open();
    Keystroke(state, w);
}

void BM_KeystrokeByHand(benchmark::State& state) {
    LengthWindow w;
    HandWritten hand(w);
    w.Open();
    Keystroke(state, w);
}

// --- restoring a panel -------------------------------------------------------------------------

constexpr int kControlCount = 1000;

// A panel of kControlCount named text boxes over a plank with as many lengths, and a preference
// file that gives each box another text than the plank's value.
struct LargePanel {
    fs::path directory = fs::temp_directory_path() / ("olv-bench-binding-" + std::to_string(::getpid()));
    std::shared_ptr<Zel::ZelSchema> schema = Zel::ZelSchema::Create("Bench");
    std::shared_ptr<Zel::ZelInstance> plank;
    std::shared_ptr<Forms::Panel> panel = std::make_shared<Forms::Panel>();
    std::vector<std::shared_ptr<Forms::TextBox>> boxes;
    DefaultPropertyContainerSerialization serializer;

    LargePanel() {
        fs::create_directories(directory);
        SimulatedHost::Reset();
        SimulatedHost::SetVariable("_QRX_HOMEPREFS", directory.string() + "/");
        SimulatedHost::SetActiveModel("Bench", "m");
        auto& cls = *schema->CreateClass("Plank");
        for (int i = 0; i < kControlCount; ++i) cls.AddProperty(Name(i), Zel::ZelValueKind::Double, false, 1.0);
        plank = cls.CreateInstance();
        panel->SuspendLayout();
        for (int i = 0; i < kControlCount; ++i) {
            auto box = std::make_shared<Forms::TextBox>();
            box->SetName(Name(i));
            box->SetText(std::to_string(i) + ".25");
            panel->GetControls().Add(box);
            boxes.push_back(box);
        }
        panel->ResumeLayout(false);
        if (!serializer.Serialize({panel}, "Plank")) std::abort();
        Reset();
    }
    ~LargePanel() {
        std::error_code ignored;
        fs::remove_all(directory, ignored);
    }
    static std::string Name(int i) { return "L" + std::to_string(i); }
    // Back to before the restore: the plank's values, and the boxes showing them.
    void Reset() {
        for (int i = 0; i < kControlCount; ++i) {
            plank->SetValue(Name(i), 1.0);
            boxes[static_cast<size_t>(i)]->SetText("1");
        }
    }
};

void BM_RestoreUnbound(benchmark::State& state) {
    LargePanel large;
    for (auto _ : state) {
        benchmark::DoNotOptimize(large.serializer.Deserialize({large.panel}, "Plank"));
        state.PauseTiming();
        large.Reset();
        state.ResumeTiming();
    }
}

void BM_RestoreBound(benchmark::State& state) {
    LargePanel large;
    ControlBindings bindings;
    bindings.SetInstance(large.plank);
    for (int i = 0; i < kControlCount; ++i) bindings.Bind(large.boxes[static_cast<size_t>(i)], LargePanel::Name(i));
    for (auto _ : state) {
        bindings.BeginRestore();
        benchmark::DoNotOptimize(large.serializer.Deserialize({large.panel}, "Plank"));
        bindings.EndRestore();
        state.PauseTiming();
        if (large.plank->GetDouble(LargePanel::Name(7)) != 7.25) state.SkipWithError("the restore was not stored");
        large.Reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_KeystrokeBound)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_KeystrokeByHand)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_RestoreBound)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_RestoreUnbound)->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    OlvBench::BestTimeReporter reporter;
    if (!OlvBench::RunAll(argc, argv, reporter)) return 1;
    reporter.PrintTimeRatio("binding.keystroke/by_hand", "BM_KeystrokeBound", "BM_KeystrokeByHand", "<=", 1.2);
    reporter.PrintTimeRatio("binding.restore_1000_controls/unbound", "BM_RestoreBound", "BM_RestoreUnbound", "<=", 1.2);
    return 0;
}
