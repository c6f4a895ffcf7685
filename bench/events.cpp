// Raising an event beside calling the same handlers from a plain vector of std::function.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

BENCHMARK(BM_EventRaise)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_FunctionVector)->Arg(1)->Arg(10)->Arg(100);

// Prints event time / vector time per handler count after the runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) {
            // The key is the name from the slash on: "BM_EventRaise/100" goes into m_event under
            // "/100", where it meets "BM_FunctionVector/100" from m_vector.
            auto name = r.benchmark_name();
            (name.rfind("BM_EventRaise", 0) == 0 ? m_event : m_vector)[name.substr(name.find('/'))] =
                r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // A filtered run can leave one side without a time, so a ratio needs both, and a vector
        // time above zero. The + 1 drops the slash from the key.
        for (const auto& [arg, t] : m_event)
            if (m_vector.count(arg) && m_vector[arg] > 0)
                std::printf("event/vector ratio for %s handlers: %.2f (target: within 2x)\n", arg.c_str() + 1,
                            t / m_vector[arg]);
    }

private:
    std::map<std::string, double> m_event, m_vector;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
