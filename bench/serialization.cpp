// Restoring a large panel from its preference file, beside the bare cost of parsing that file
// and beside looking each control up with its own XPath query.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <string>

#include "bench/BenchRatio.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Panel.h"
#include "platform/forms/TextBox.h"
#include "platform/host/SimulatedHost.h"
#include "ui/persistence/DefaultPropertyContainerSerialization.h"

namespace {

namespace fs = std::filesystem;
namespace Forms = System::Windows::Forms;
using Corvane::Olvenor::UI::DefaultPropertyContainerSerialization;
using Corvane::QrixPlatformNET::SimulatedHost;

constexpr int kControlCount = 10000;
const char* const kClassName = "Bench";

// A panel of kControlCount named controls (half text boxes, a quarter each combo and check
// boxes) and its preference file in a folder of its own.
struct LargePanel {
    // The process id in the folder's name keeps two runs at the same time from sharing, or
    // deleting, each other's file.
    fs::path directory;
    std::string path;
    std::shared_ptr<Forms::Panel> panel = std::make_shared<Forms::Panel>();
    std::vector<std::string> names;

    LargePanel() {
        directory = fs::temp_directory_path() / ("olv-bench-serialization-" + std::to_string(::getpid()));
        fs::create_directories(directory);
        SimulatedHost::Reset();
        SimulatedHost::SetVariable("_QRX_HOMEPREFS", directory.string() + "/");
        SimulatedHost::SetActiveModel("Bench", "m");
        panel->SuspendLayout();
        for (int i = 0; i < kControlCount; ++i) {
            std::shared_ptr<Forms::Control> control;
            if (i % 4 == 1) {
                auto combo = std::make_shared<Forms::ComboBox>();
                for (auto item : {"Small", "Medium", "Large"}) combo->GetItems().Add(item);
                combo->SetSelectedIndex(i % 3);
                control = combo;
            } else if (i % 4 == 3) {
                auto box = std::make_shared<Forms::CheckBox>();
                box->SetText("Option " + std::to_string(i));
                box->SetChecked(i % 8 == 3);
                control = box;
            } else {
                control = std::make_shared<Forms::TextBox>();
                control->SetText("value " + std::to_string(i * 7));
            }
            control->SetName("control" + std::to_string(i));
            names.push_back(control->GetName());
            panel->GetControls().Add(control);
        }
        panel->ResumeLayout(false);
        DefaultPropertyContainerSerialization serializer;
        if (!serializer.Serialize({panel}, kClassName)) std::abort();
        path = (directory / (std::string(kClassName) + ".m.pref.xml")).string();
    }
    ~LargePanel() {
        std::error_code ignored;
        fs::remove_all(directory, ignored);
    }
};

// Built on first use and kept until exit. The benchmarks call this before their timed loops, so
// building the panel is not measured.
LargePanel& Shared() {
    static LargePanel panel;
    return panel;
}

void RestorePanel(benchmark::State& state) {
    auto& large = Shared();
    DefaultPropertyContainerSerialization serializer;
    for (auto _ : state) benchmark::DoNotOptimize(serializer.Deserialize({large.panel}, kClassName));
    state.SetItemsProcessed(state.iterations() * kControlCount);
}

void ParseFileOnly(benchmark::State& state) {
    auto& large = Shared();
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_file(large.path.c_str()));
    }
    state.SetItemsProcessed(state.iterations() * kControlCount);
}

void XPathQueryPerControl(benchmark::State& state) {
    auto& large = Shared();
    for (auto _ : state) {
        pugi::xml_document document;
        document.load_file(large.path.c_str());
        for (const auto& name : large.names) {
            std::string query = "//Control[@Name='" + name + "']";
            benchmark::DoNotOptimize(document.select_node(query.c_str()));
        }
    }
    state.SetItemsProcessed(state.iterations() * kControlCount);
}

BENCHMARK(RestorePanel)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(ParseFileOnly)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(XPathQueryPerControl)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    OlvBench::FreshPagesForLargeBlocks();
    OlvBench::BestTimeReporter reporter;
    if (!OlvBench::RunAll(argc, argv, reporter)) return 1;
    reporter.PrintTimeRatio("serialization.restore_10000_controls/bare_parse", "RestorePanel", "ParseFileOnly", "<=", 2);
    const double xpath = reporter.Seconds("XPathQueryPerControl"), parse = reporter.Seconds("ParseFileOnly");
    if (parse > 0) std::printf("XPathQueryPerControl / ParseFileOnly: %.2f\n", xpath / parse);
    return 0;
}
