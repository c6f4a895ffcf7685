// What every benchmark program reports for `scripts/bench`: ratio lines, and the best times they
// are taken from.
//
// A ratio line is one line of standard output, on its own:
//
//     RATIO <name> <value> <= <limit>        (or >= for a floor)
//
// <name> has no spaces (`program.what/against_what`), <value> and <limit> are decimal numbers.
// `scripts/bench` runs every program under build/release/bench, reads these lines and marks each
// ratio met or missed; a program of any kind joins by printing them.
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace OlvBench {

// One ratio line: "RATIO <name> <value> <op> <limit>".
inline std::string RatioLine(const std::string& name, double value, const char* op, double limit) {
    char line[512];
    std::snprintf(line, sizeof line, "RATIO %s %.4g %s %g\n", name.c_str(), value, op, limit);
    return line;
}

inline void PrintRatio(const std::string& name, double value, const char* op, double limit) {
    std::fputs(RatioLine(name, value, op, limit).c_str(), stdout);
    std::fflush(stdout);
}

// glibc moves its threshold for mapping large blocks as blocks come and go, so a parse that ran
// after other work could reuse warm memory and one that ran first fault in fresh pages: fixed
// thresholds give every large block fresh pages, as a panel's one restore meets them, whatever
// ran before, and a restore and the bare parse it is compared with the same conditions.
inline void FreshPagesForLargeBlocks() {
    mallopt(M_MMAP_THRESHOLD, 128 << 10);
    mallopt(M_TRIM_THRESHOLD, 256 << 10);
}

// True when `scripts/bench` asks for its quick set (OLV_BENCH_QUICK=1): a long program then runs
// only the sizes its targets are stated at.
inline bool QuickSet() {
    const char* quick = std::getenv("OLV_BENCH_QUICK");
    return quick && *quick && std::string(quick) != "0";
}

// The console output as usual; besides, for each benchmark ("BM_ShowTool/1000": the function and
// its arguments) the least real time of one iteration over its repetitions, in seconds. Other
// work on the machine only ever adds time, so the least is the steadiest figure to compare.
class BestTimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            const double seconds = run.real_accumulated_time / double(run.iterations);
            auto [it, fresh] = m_best.emplace(name, seconds);
            if (!fresh) it->second = std::min(it->second, seconds);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The best time of `name`, or none (NaN) when it did not run.
    double Seconds(const std::string& name) const {
        auto it = m_best.find(name);
        return it == m_best.end() ? std::numeric_limits<double>::quiet_NaN() : it->second;
    }

    // Prints the ratio line of `numerator` / `denominator` when both ran.
    void PrintTimeRatio(const std::string& ratioName, const std::string& numerator, const std::string& denominator,
                        const char* op, double limit) const {
        const double a = Seconds(numerator), b = Seconds(denominator);
        if (!std::isnan(a) && !std::isnan(b) && b > 0) PrintRatio(ratioName, a / b, op, limit);
    }

private:
    std::map<std::string, double> m_best;
};

// Runs the registered benchmarks (as the command line selects) into `reporter`; false when the
// command line is not understood.
inline bool RunAll(int argc, char** argv, BestTimeReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

}  // namespace OlvBench
