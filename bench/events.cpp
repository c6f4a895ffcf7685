// Raising an event beside calling the same handlers from a plain vector of std::function.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "platform/system/Event.h"
#include "platform/system/EventArgs.h"

namespace {

// Times one call of each of n handlers per iteration, once through System::Event and once through
// a vector of std::function, with the same Counter method doing the work in both. RatioReporter
// collects the times as runs are reported, pairs them by handler count and prints the quotients in
// Finalize.
class Counter : public virtual System::Object {
public:
    void Handle(System::Object*, const System::EventArgs&) { benchmark::DoNotOptimize(++count); }
    long count = 0;
};

void BM_EventRaise(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<std::unique_ptr<Counter>> counters;
    System::Event<const System::EventArgs&> ev;
    for (size_t i = 0; i < n; ++i) {
        // The handlers keep the Counter's raw address. Growing the vector moves the unique_ptrs
        // but not the Counters, so the addresses stay valid.
        counters.push_back(std::make_unique<Counter>());
        ev.Add(System::Delegate<const System::EventArgs&>(counters.back().get(), &Counter::Handle));
    }
    for (auto _ : state) ev.Raise(nullptr, System::EventArgs::Empty());
    // One iteration calls n handlers, so the reported rate is per handler call and compares across
    // sizes.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

void BM_FunctionVector(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<std::unique_ptr<Counter>> counters;
    std::vector<std::function<void(System::Object*, const System::EventArgs&)>> handlers;
    for (size_t i = 0; i < n; ++i) {
        counters.push_back(std::make_unique<Counter>());
        Counter* c = counters.back().get();
        handlers.emplace_back([c](System::Object* s, const System::EventArgs& e) { c->Handle(s, e); });
    }
    for (auto _ : state)
        for (auto& h : handlers) h(nullptr, System::EventArgs::Empty());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

// Short repetitions: the least of them is the figure compared (see BenchRatio.h).
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(10)->Arg(100)->Repetitions(5)->MinTime(0.1);
BENCHMARK(BM_FunctionVector)->Arg(1)->Arg(10)->Arg(100)->Repetitions(5)->MinTime(0.1);

}  // namespace

int main(int argc, char** argv) {
    OlvBench::BestTimeReporter reporter;
    if (!OlvBench::RunAll(argc, argv, reporter)) return 1;
    for (const char* n : {"1", "10", "100"})
        reporter.PrintTimeRatio(std::string("events.raise_to_") + n + (n[1] ? "_handlers" : "_handler") + "/function_vector",
                                std::string("BM_EventRaise/") + n, std::string("BM_FunctionVector/") + n, "<=", 1.5);
    return 0;
}
