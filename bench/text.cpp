// The cost of long texts. Typing: one character typed at the end of a text box's text and taken
// back with Backspace, each repainted, at several lengths of the text; a keystroke should cost
// about the same whatever the length. Restoring: a text box's text restored from its preference
// file at several sizes, beside parsing the same file alone; restoring should cost about what
// reading the file does, at every size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "bench/BenchRatio.h"

#include "platform/forms/Form.h"
#include "platform/forms/Panel.h"
#include "platform/forms/TextBox.h"
#include "platform/host/SimulatedHost.h"
#include "platform/testkit/ScriptedInput.h"
#include "ui/persistence/DefaultPropertyContainerSerialization.h"

namespace {

namespace fs = std::filesystem;
namespace Forms = System::Windows::Forms;
using Corvane::Olvenor::UI::DefaultPropertyContainerSerialization;
using Corvane::QrixPlatformNET::SimulatedHost;
using Corvane::Testing::ScriptedInput;

// Words of mixed letters, accents included, cut to `length` characters.
std::string TextOfLength(size_t length) {
    static const char* const words[] = {"beam ", "Träger ", "poutre ", "viga ", "élément "};
    std::string text;
    size_t characters = 0;
    for (size_t w = 0; characters < length; ++w) {
        for (const char* c = words[w % 5]; *c && characters < length; ++characters) {
            const size_t bytes = (static_cast<unsigned char>(*c) & 0xE0) == 0xC0 ? 2 : 1;
            text.append(c, bytes);
            c += bytes;
        }
    }
    return text;
}

// --- typing

void TypeAtLength(benchmark::State& state) {
    Forms::Form window;
    window.SetSize({320, 80});
    auto box = std::make_shared<Forms::TextBox>();
    box->SetBounds(10, 20, 200, 22);
    window.GetControls().Add(box);
    window.Show();
    box->SetText(TextOfLength(static_cast<size_t>(state.range(0))));
    ScriptedInput user(window);
    user.Click(*box);
    user.Press(Forms::Keys::End);
    user.Repaint();
    for (auto _ : state) {
        user.Type("x");
        benchmark::DoNotOptimize(user.Repaint());
        user.Type("\b");
        benchmark::DoNotOptimize(user.Repaint());
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

// --- restoring

// A panel holding one named text box, and a preference file that gives it a text of `length`
// bytes, in a folder of its own.
struct StoredText {
    fs::path directory;
    std::string path;
    std::shared_ptr<Forms::Panel> panel = std::make_shared<Forms::Panel>();
    std::shared_ptr<Forms::TextBox> box = std::make_shared<Forms::TextBox>();

    explicit StoredText(size_t length) {
        directory = fs::temp_directory_path() /
                    ("olv-bench-text-" + std::to_string(::getpid()) + "-" + std::to_string(length));
        fs::create_directories(directory);
        SimulatedHost::Reset();
        SimulatedHost::SetVariable("_QRX_HOMEPREFS", directory.string() + "/");
        SimulatedHost::SetActiveModel("Bench", "m");
        box->SetName("txtLong");
        panel->GetControls().Add(box);
        box->SetText(std::string(length, 'a'));
        if (!DefaultPropertyContainerSerialization().Serialize({panel}, "Text")) std::abort();
        path = (directory / "Text.m.pref.xml").string();
        box->SetText("");
    }
    ~StoredText() {
        std::error_code ignored;
        fs::remove_all(directory, ignored);
        SimulatedHost::Reset();
    }
};

void RestoreTextOfSize(benchmark::State& state) {
    StoredText stored(static_cast<size_t>(state.range(0)));
    DefaultPropertyContainerSerialization serializer;
    for (auto _ : state) {
        // Into an empty box each time, as at the start of a session.
        state.PauseTiming();
        stored.box->SetText("");
        state.ResumeTiming();
        benchmark::DoNotOptimize(serializer.Deserialize({stored.panel}, "Text"));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void ParseTextOfSize(benchmark::State& state) {
    StoredText stored(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_file(stored.path.c_str()));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

constexpr int kShortText = 10;
constexpr int kLongText = 2000;
constexpr int kSmallFile = 1 << 20;
constexpr int kMediumFile = 8 << 20;
constexpr int kLargeFile = 50 << 20;

BENCHMARK(TypeAtLength)->Arg(kShortText)->Arg(250)->Arg(kLongText)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RestoreTextOfSize)->Arg(kSmallFile)->Arg(kMediumFile)->Arg(kLargeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseTextOfSize)->Arg(kSmallFile)->Arg(kMediumFile)->Arg(kLargeFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    OlvBench::FreshPagesForLargeBlocks();
    OlvBench::BestTimeReporter reporter;
    if (!OlvBench::RunAll(argc, argv, reporter)) return 1;
    const auto name = [](const char* function, int argument) { return std::string(function) + "/" + std::to_string(argument); };
    reporter.PrintTimeRatio("text.typing_at_2000_chars/at_10", name("TypeAtLength", kLongText),
                            name("TypeAtLength", kShortText), "<=", 1.5);
    // The restore also checks the text and copies it into the box: twice the fresh memory of the
    // parse and a pass more over the bytes.
    reporter.PrintTimeRatio("text.restore_50MB/parse", name("RestoreTextOfSize", kLargeFile),
                            name("ParseTextOfSize", kLargeFile), "<=", 3);
    // Per byte, between two sizes that are both well beyond the caches.
    const double large = reporter.Seconds(name("RestoreTextOfSize", kLargeFile));
    const double medium = reporter.Seconds(name("RestoreTextOfSize", kMediumFile));
    if (medium > 0)
        OlvBench::PrintRatio("text.restore_per_byte_50MB/8MB", large / (medium * (double(kLargeFile) / kMediumFile)), "<=",
                             1.5);
    return 0;
}
