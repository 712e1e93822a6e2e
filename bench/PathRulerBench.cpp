// The tour-path page's timeline ruler repainted through its surface on scripted surfaces:
// - BM_WideRulerRepaint: a ruler 100,000 px wide with 1,000 px showing in its pane, over a ruler
//   1,000 px wide in the same run; "vs_narrow" should stay within 1.5.
// - BM_ScrolledRulerRepaint: the wide ruler scrolled to its middle, where every label has five
//   digits, over the narrow one; text dominates there, so it measures the labels' cost.

#include "editor/framework/CGridCanvas.h"
#include "editor/pages/path/CTimelineRuler.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedSurfaces.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

namespace ui = platform::ui;

// The page's visible range at the start scale: 50 px either side of a 1,000 px pane scrolled
// to `position`.
struct Timeline : CGridSource {
    explicit Timeline(int position) : position(position) {}
    int GetVisibleLeft() const override { return position == 0 ? 0 : position - 50; }
    int GetVisibleRight() const override { return GetVisibleLeft() + 1000 + 50; }
    int GetColumnWidth() const override { return 10; }
    int GetRowHeight() const override { return 20; }
    int GetPathCount() const override { return 20; }
    int position;
};

struct RulerInPane {
    RulerInPane(int width, int position) : timeline(position) {
        ruler.SetParentClientSize({1000, CTimelineRuler::kHeight});
        ruler.MoveTo({-position, 0, width - position, CTimelineRuler::kHeight});
        ruler.SetMarkerPos(position + 300);
        ruler.Create(nullptr);
        ruler.Show();
    }
    Timeline timeline;
    CTimelineRuler ruler{timeline};
};

void BM_WideRulerRepaint(benchmark::State& state) {
    platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
        platform::fs::FromNative(std::string(BV_PROGRAM_DIR) + "/language/English.dll")));
    ui::ScriptedSurfaces surfaces;
    ui::ScopedSurfaceServices installed(surfaces);
    RulerInPane wide(100000, static_cast<int>(state.range(0)));
    RulerInPane narrow(1000, 0);
    double wideTime = 0;
    double narrowTime = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        wide.ruler.Invalidate();
        const auto middle = std::chrono::steady_clock::now();
        narrow.ruler.Invalidate();
        const auto end = std::chrono::steady_clock::now();
        wideTime += std::chrono::duration<double>(middle - start).count();
        narrowTime += std::chrono::duration<double>(end - middle).count();
    }
    state.counters["vs_narrow"] = narrowTime > 0 ? wideTime / narrowTime : 0;
    platform::resources::SetCurrentResourceLibrary(nullptr);
}
BENCHMARK(BM_WideRulerRepaint)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WideRulerRepaint)
    ->Name("BM_ScrolledRulerRepaint")
    ->Arg(50000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
