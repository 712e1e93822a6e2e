// Canvas repaints through the canvas window on scripted surfaces, each against its reference in
// the same run:
// - BM_WideGridRepaint: a frame grid 100,000 px wide with 1,000 px showing in its parent, over
//   the same grid 1,000 px wide; "vs_narrow" should stay within 1.5.
// - BM_SkinRepaint: a 1024 x 768 skin canvas with 200 controls, 10 of them selected, over
//   drawing the same controls alone into a bare bitmap; "vs_figures" should stay within 1.5.

#include "core/CProgramSettings.h"
#include "core/CViewerBase.h"
#include "editor/common/CPageContext.h"
#include "editor/common/CShellServices.h"
#include "editor/common/CToolState.h"
#include "editor/framework/CCanvas.h"
#include "editor/framework/CCanvasWnd.h"
#include "editor/framework/CDrawingEditor.h"
#include "editor/framework/CGridCanvas.h"
#include "model/CFigureList.h"
#include "model/figure/CElement.h"
#include "model/skin/CAgentInfoControl.h"
#include "model/skin/CMapControl.h"
#include "model/skin/CViewerControl.h"
#include "platform/fs/Path.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/ui/ScriptedSurfaces.h"
#include "project/CProject.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace gfx = platform::gfx;
namespace ui = platform::ui;

// Makes the English library the current one; both benchmarks call this before they make any window
// or control.
void UseEnglish() {
    platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
        platform::fs::FromNative(std::string(BV_PROGRAM_DIR) + "/language/English.dll")));
}

// Fills the viewer places of the page context; its calls do nothing or answer with zero, null or
// an empty path.
class NoViewer : public CViewerBase {
public:
    void Create(ui::WindowHandle, const gfx::Rect&) override {}
    bool Destroy() override { return false; }
    ui::WindowHandle GetHwnd() const override { return nullptr; }
    void SetNavigationStripVisible(bool) override {}
    void SetIgnoreMouse(bool) override {}
    double GetPan() const override { return 0; }
    double GetTilt() const override { return 0; }
    double GetFov() const override { return 0; }
    std::string GetScenePath() const override { return {}; }
    void RebuildBackBuffer() override {}
    void SetStatusListener(CViewStatusListener*) override {}
    void RemoveStatusListener() override {}
    void SetPlaybackListener(CPlaybackListener*) override {}
    void RemovePlaybackListener() override {}
    void ShowScene(const CViewerSceneInfo&) override {}
    void SetScenes(const std::vector<const CViewerSceneInfo*>&) override {}
    void SetPathFrames(const std::vector<const CPathFrameInfo*>&) override {}
    void PlayPath() override {}
    void GoToPathTime(int) override {}
};

// Drops what an editor tells the shell, so that the benchmarks need no main frame.
class NoShell : public CShellServices {
public:
    void SetStatusText(const std::string&) override {}
    void UpdateTitle(const std::string&) override {}
    void ShowPage(shell::Page) override {}
};

// Answers for the other pages with constants: no scene is used in a path, sizes are zero, and the
// cylinder limits are 90 and 150.
class NoPages : public CPageRegistry {
public:
    void MarkScenePanel(ScenePanel) override {}
    bool IsSceneUsedInPaths(const std::string&) override { return false; }
    void RemoveFramesOfScene(const std::string&) override {}
    void FollowScenesInSlideshow() override {}
    void AddLinkMapNode(const std::string&) override {}
    void PurgeLinkMapNodes() override {}
    double GetCylinderTiltLimit(const std::string&) override { return 90; }
    double GetCylinderMaxFov(const std::string&) override { return 150; }
    void GetViewerAreaSize(int& width, int& height) override { width = height = 0; }
    void GetViewerSize(int& width, int& height) override { width = height = 0; }
    void SetShownScenePath(const std::string&) override {}
    void ForgetScene(const CScene&) override {}
    void OnSceneKindChanged(const CScene&) override {}
    std::string GetMapImagePath() override { return {}; }
};

// What an editor is made over: a project, settings, tools, modal services, a shell and the
// other pages.
struct EditorContext {
    // One NoViewer takes all three viewer places. The context is given its address, so this object
    // must stay in place while an editor uses the context.
    CPageContext Context() {
        return {project, settings, tools, {&viewer, &viewer, &viewer}, modal, shell, pages};
    }
    NoPages pages;
    CProject project;
    CProgramSettings settings;
    shell::CToolState tools;
    ui::ScriptedModalServices modal;
    NoShell shell;
    NoViewer viewer;
};

// The tour-path page's start scale over 20 paths, the visible range the first 1,000 px.
struct StartScale : CGridSource {
    // Both ends count: 0 to 999 is 1,000 pixels, or 100 columns of 10. Both grids report this same
    // range, whatever their window's width.
    int GetVisibleLeft() const override { return 0; }
    int GetVisibleRight() const override { return 999; }
    int GetColumnWidth() const override { return 10; }
    int GetRowHeight() const override { return 20; }
    // 20 rows of 20 pixels fill the window's height of 400.
    int GetPathCount() const override { return 20; }
};

// Stands for a path frame on the grid: a filled, framed cell.
class FrameBlock : public CElement {
public:
    // Four columns wide and one row high on StartScale's grid.
    FrameBlock(int left, int top) { SetRect(left, top, 40, 20); }
    void Draw(gfx::DrawContext& dc) override {
        dc.FillRect(GetRect(), 0xF0D0A0);
        dc.FrameRect(GetRect(), 0x000000);
    }
};

// A grid canvas window of the width in a parent 1,000 px wide, with a few frames on it.
struct GridWindow {
    // The parent stays 1,000 px wide for either width, so that the two windows differ in their own
    // width alone.
    explicit GridWindow(int width) {
        ConnectCanvas(editor, canvas, window);
        editor.SetDrawing(&frames);
        window.SetParentClientSize({1000, 400});
        window.MoveTo(0, 0, width, 400);
        window.Create(nullptr);
        window.Show();
        // The frames start at x = 0, 250, 500 and so on to 9,750, each a row lower, back at the
        // top after 20. Only the first four start within the 1,000 px that show, and they are the
        // same four in both windows.
        for (int i = 0; i < 40; ++i) {
            frames.Add(std::make_unique<FrameBlock>(i * 250, (i % 20) * 20));
        }
    }
    // Members are built in the order of declaration: context must come before editor, which is
    // made from it, and source before canvas.
    EditorContext context;
    CDrawingEditor editor{context.Context()};
    StartScale source;
    CGridCanvas canvas{source};
    CCanvasWnd window;
    CFigureList frames;
};

void BM_WideGridRepaint(benchmark::State& state) {
    UseEnglish();
    ui::ScriptedSurfaces surfaces;
    // Declared before the windows, so the surfaces are in place when these are made and still
    // there when they are destroyed.
    ui::ScopedSurfaceServices installed(surfaces);
    GridWindow wide(100000);
    GridWindow narrow(1000);
    double wideTime = 0;
    double narrowTime = 0;
    // Both windows repaint in each pass, so a change in the machine's load weighs on both sums
    // nearly alike. The middle reading ends one span and starts the other.
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        wide.window.Invalidate();
        const auto middle = std::chrono::steady_clock::now();
        narrow.window.Invalidate();
        const auto end = std::chrono::steady_clock::now();
        wideTime += std::chrono::duration<double>(middle - start).count();
        narrowTime += std::chrono::duration<double>(end - middle).count();
    }
    // Divides the sums over all passes: 3 ms against 2 ms gives 1.5. A sum of zero gives 0 instead
    // of a division by zero.
    state.counters["vs_narrow"] = narrowTime > 0 ? wideTime / narrowTime : 0;
}
// The time reported for a pass covers both repaints; the comparison is in the counter.
BENCHMARK(BM_WideGridRepaint)->Unit(benchmark::kMillisecond);

constexpr int kSkinWidth = 1024;
constexpr int kSkinHeight = 768;

// 200 controls in a grid of 20 x 10 cells, of the kinds that draw without the shell's element
// services: viewer, map and agent-information controls in turn.
void FillSkin(CFigureList& skin) {
    for (int i = 0; i < 200; ++i) {
        // Control 45 stands in column 5 of row 2, at x = 255 and y = 152. The last cell starts at
        // 969, 684, and its control ends at 1017, 756, still inside the 1024 x 768 canvas.
        const int x = (i % 20) * 51;
        const int y = (i / 20) * 76;
        std::unique_ptr<CFigure> control;
        // Over 200 controls this gives 67 viewers, 67 maps and 66 agent-information controls.
        switch (i % 3) {
            case 0:
                control = std::make_unique<CViewerControl>();
                break;
            case 1:
                control = std::make_unique<CMapControl>();
                break;
            default:
                control = std::make_unique<CAgentInfoControl>();
                break;
        }
        control->InitNew();
        control->SetBounds(x + 2, y + 2, 46, 70);
        control->LoadPicture();
        skin.Add(std::move(control));
    }
}

void BM_SkinRepaint(benchmark::State& state) {
    UseEnglish();
    ui::ScriptedSurfaces surfaces;
    ui::ScopedSurfaceServices installed(surfaces);
    EditorContext context;
    CDrawingEditor editor(context.Context());
    CCanvas canvas;
    CCanvasWnd window(&canvas, kSkinWidth, kSkinHeight);
    ConnectCanvas(editor, canvas, window);
    CFigureList& skin = context.project.GetSkinControls();
    FillSkin(skin);
    editor.SetDrawing(&skin);
    // Picks controls 0, 20, 40 and so on to 180, the first of each row, which spreads the
    // selection over the canvas's height.
    for (int i = 0; i < 10; ++i) editor.Select(skin.GetAt(i * 20));
    window.Create(nullptr);
    window.Show();

    double repaint = 0;
    double figures = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        window.Invalidate();
        const auto middle = std::chrono::steady_clock::now();
        // Made anew inside the timed span, so the reference also pays for creating its bitmap and
        // context.
        gfx::Bitmap bare(kSkinWidth, kSkinHeight);
        gfx::DrawContext dc(bare);
        CFigureIterator walk(skin);
        for (walk.First(); !walk.IsDone(); walk.Next()) {
            // Lives for one control, so its destructor runs before the next control is painted.
            gfx::DrawStateSaver saver(dc);
            walk.CurrentItem()->Paint(dc);
        }
        // Nothing reads the bitmap, so this keeps the compiler from treating the drawing as
        // without effect.
        benchmark::DoNotOptimize(bare.Bits());
        const auto end = std::chrono::steady_clock::now();
        repaint += std::chrono::duration<double>(middle - start).count();
        figures += std::chrono::duration<double>(end - middle).count();
    }
    // Above 1, the window's repaint costs more than the bare drawing; what it adds, such as the
    // selection, makes the difference.
    state.counters["vs_figures"] = figures > 0 ? repaint / figures : 0;
}
BENCHMARK(BM_SkinRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
