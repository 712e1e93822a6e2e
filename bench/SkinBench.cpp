// The repaint a drag on the skin page causes: the snapshot of an 800 x 600 skin holding one
// control of each kind, against the same fills, frames and texts drawn straight on a draw
// context in the same run. The "vs_direct" counter is the snapshot's time over the straight
// drawing's; it should stay at 2 or below.
//
// FIXME: the kinds of this branch only (viewer, map, agent information); the other kinds, 30
// buttons, 30 labels and 10 images join as rows of Skin() and of DrawStraight() when they exist.

#include "editor/CCanvas.h"
#include "editor/CHeadlessCanvasWnd.h"
#include "model/CFigureList.h"
#include "model/figure/CDrawingTools.h"
#include "model/skin/CAgentInfoControl.h"
#include "model/skin/CMapControl.h"
#include "model/skin/CViewerControl.h"
#include "platform/fs/Path.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"
#include "platform/resources/ResourceLibrary.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

namespace gfx = platform::gfx;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

void UseEnglish() {
    platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
        platform::fs::FromNative(std::string(BV_PROGRAM_DIR) + "/language/English.dll")));
}

template <class Control>
void Place(CFigureList& skin, int x, int y, int width, int height) {
    auto control = std::make_unique<Control>();
    control->InitNew();
    control->SetRect(x, y, width, height);
    control->LoadPicture();
    skin.Add(std::move(control));
}

void Skin(CFigureList& skin) {
    Place<CViewerControl>(skin, 10, 10, 500, 380);
    Place<CMapControl>(skin, 520, 10, 270, 200);
    auto agent = std::make_unique<CAgentInfoControl>();
    agent->SetRect(520, 220, 270, 160);
    agent->SetName("Ann Lee");
    agent->SetPhone("555 0100");
    agent->SetFax("555 0101");
    agent->SetWebsite("www.example.org");
    agent->SetEmail("ann@example.org");
    skin.Add(std::move(agent));
}

// What the controls above draw, straight on the context: fills, frames and texts.
void DrawStraight(gfx::DrawContext& dc) {
    const CDrawingTools& tools = CDrawingTools::Instance();
    dc.FillRect({0, 0, kWidth, kHeight}, 0xFFFFFF);
    dc.SetPen(tools.GetPen());
    dc.SetBrush({0, gfx::BrushStyle::Hollow});
    dc.SetFont(tools.GetFont());
    dc.SetBackgroundMode(gfx::BackgroundMode::Transparent);
    dc.Rectangle({10, 10, 510, 390});
    dc.FillRect({11, 11, 509, 389}, 0xC8D0D4);
    dc.ExtTextOut({240, 190}, gfx::text_out::kClipped, {10, 10, 510, 390}, "Viewer");
    dc.Rectangle({520, 10, 790, 210});
    dc.FillRect({521, 11, 789, 209}, 0xFFFFFF);
    dc.ExtTextOut({640, 100}, gfx::text_out::kClipped, {520, 10, 790, 210}, "Map");
    const char* lines[] = {"Name:", "Phone:", "Fax:", "Website:", "Email:"};
    const char* values[] = {"Ann Lee", "555 0100", "555 0101", "www.example.org",
                            "ann@example.org"};
    for (int i = 0; i < 5; ++i) {
        const int y = 220 + i * 20;
        dc.ExtTextOut({655, y}, gfx::text_out::kClipped, {655, y, 790, 380}, lines[i]);
        dc.ExtTextOut({720, y}, gfx::text_out::kClipped, {720, y, 790, 380}, values[i]);
    }
}

void BM_SkinSnapshot(benchmark::State& state) {
    UseEnglish();
    CFigureList skin;
    Skin(skin);
    CCanvas canvas;
    CHeadlessCanvasWnd window(&canvas, kWidth, kHeight);
    canvas.SetWindow(&window);
    canvas.SetDrawing(&skin);
    gfx::Bitmap target(kWidth, kHeight);
    double snapshot = 0;
    double direct = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        gfx::Bitmap shot = canvas.Snapshot();
        benchmark::DoNotOptimize(shot.Bits());
        const auto middle = std::chrono::steady_clock::now();
        gfx::DrawContext dc(target);
        DrawStraight(dc);
        benchmark::DoNotOptimize(target.Bits());
        const auto end = std::chrono::steady_clock::now();
        snapshot += std::chrono::duration<double>(middle - start).count();
        direct += std::chrono::duration<double>(end - middle).count();
    }
    state.counters["vs_direct"] = direct > 0 ? snapshot / direct : 0;
}
BENCHMARK(BM_SkinSnapshot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
