// ShowTool at 10, 100 and 1,000 views: the time should grow linearly with the view count.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchRatio.h"
#include "platform/forms/TextBox.h"
#include "platform/host/SimulatedHost.h"
#include "ui/containers/AbstractPropertyContainer.h"
#include "ui/views/AbstractGroupPanelView.h"

namespace {

namespace UI = Corvane::Olvenor::UI;

// Times ShowTool on a newly created Panel in each iteration, with creation, CloseTool and release
// kept off the clock. The benchmark's argument passes through the Panel constructor into m_views,
// which sets how many BoxViews CreatePropertyViews adds to the list.
class BoxView : public UI::AbstractGroupPanelView {
public:
    explicit BoxView(int priority) : AbstractGroupPanelView(std::make_shared<System::Windows::Forms::TextBox>(), "Box") {
        SetPriority(priority);
    }
};

class Panel : public UI::AbstractPropertyContainer {
public:
    explicit Panel(int views) : AbstractPropertyContainer(nullptr, nullptr, "Bench", nullptr, nullptr), m_views(views) {}
    void CreatePropertyViews(UI::PropertyViewList& list) override {
        // Reverse priorities so the sort has work to do.
        for (int i = m_views; i > 0; --i) list.push_back(std::make_shared<BoxView>(i));
    }

private:
    int m_views;
};

void BM_ShowTool(benchmark::State& state) {
    Corvane::QrixPlatformNET::SimulatedHost::Reset();
    const int views = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto panel = UI::PropertyContainerBase::Create<Panel>(views);
        state.ResumeTiming();
        panel->ShowTool();
        state.PauseTiming();
        panel->CloseTool();
        // Released while the timer is still paused; left to the end of the scope, the panel's
        // release would count as ShowTool time.
        panel.reset();
        state.ResumeTiming();
    }
    // Gives Complexity() the size to fit the times of the three runs against.
    state.SetComplexityN(views);
}

BENCHMARK(BM_ShowTool)->Arg(10)->Arg(100)->Arg(1000)->Complexity()->Repetitions(5)->MinTime(0.2);

}  // namespace

int main(int argc, char** argv) {
    OlvBench::BestTimeReporter reporter;
    if (!OlvBench::RunAll(argc, argv, reporter)) return 1;
    // Linear is 10x for ten times the views, quadratic 100x; 14x is a growth exponent of 1.15.
    reporter.PrintTimeRatio("containers.show_tool_1000_views/100_views", "BM_ShowTool/1000", "BM_ShowTool/100", "<=",
                            14);
    return 0;
}
