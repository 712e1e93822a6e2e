// The real shell under a virtual display with large projects, where the cost grows with the
// number of scenes. Run under xvfb-run: build/bench/bv_shell_bench.
//
// (A) Showing the tour-path page again after the Scenes page: the page rebuilds the slide show
// (two keyframes a scene) and the properties window lists the slide-show row's frames. Measured
// at 200 and 2,000 scenes; the figure that matters is the growth, at most 12 x for ten times the
// scenes, and the 2,000-scene show at most 0.3 s. (B) A click on a slide-show keyframe while
// that row is listed: only the selection of the object list changes. (C) Idle: the process's
// CPU time over 10 s with nothing happening, a 2,000-scene project on the Scenes page, after
// 5 s of quiet; at most 0.3 % of a core. (C) waits for time by nature: it measures what the
// program does while nobody uses it.
//
// The projects are written once into a temporary folder: every scene names a picture of its
// own, all copies of one small panorama.

#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "editor/pages/path/CPathPage.h"
#include "editor/pages/path/CPathPageCore.h"
#include "model/CFigureList.h"
#include "model/tourpath/GridGeometry.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/imaging/Image.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/ui/Surface.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "resources/CommandIds.h"
#include "tests/app/gui/GuiSupport.h"

#include <benchmark/benchmark.h>

#include <wx/evtloop.h>
#include <wx/timer.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

platform::ui::ScriptedModalServices* g_boxes = nullptr;
std::string g_projects;

CEditorApp& App() { return wxGetApp(); }
CPageHostDlg& Host() { return App().GetMainFrame()->GetPageHost(); }
CPathPageCore& PathCore() { return *Host().GetPathPage().GetCore(); }

void Settle() {
    if (!bvtest::Flush()) throw std::runtime_error("the shell does not settle");
}

void SendCommand(int id) {
    wxCommandEvent event(wxEVT_MENU, bvwx::ToWxId(id));
    event.SetEventObject(App().GetMainFrame());
    App().GetMainFrame()->ProcessWindowEvent(event);
    Settle();
}

void ShowPage(shell::Page page) {
    Host().ShowPage(page);
    Settle();
}

std::string ReadText(const std::string& path) {
    std::ifstream in(*platform::fs::ToNative(path), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string SceneXml(int index) {
    const std::string id = std::to_string(index + 1);
    return "<Scene><SID>" + id + "</SID><FilePath>.\\s" + id + ".jpg</FilePath><SceneName>Scene " +
           id +
           "</SceneName><SceneSound></SceneSound><LoadingMode>0</LoadingMode>"
           "<ImageType>0</ImageType><SceneDescription></SceneDescription>"
           "<InitialPan>0</InitialPan><InitialTilt>0</InitialTilt><InitialFov>90</InitialFov>"
           "<MaxPan>180</MaxPan><MaxTilt>90</MaxTilt><MaxFov>150</MaxFov><MinPan>-180</MinPan>"
           "<MinTilt>-90</MinTilt><MinFov>30</MinFov><SceneHotspot></SceneHotspot>"
           "<ViewerOption>0</ViewerOption><Speed>20</Speed></Scene>\n";
}

// The two-path fixture with its scene set replaced by `scenes` scenes, in a folder of its own
// with the pictures; returns the project's path.
std::string WriteProject(int scenes) {
    const std::string folder = platform::fs::Join(g_projects, "p" + std::to_string(scenes));
    platform::fs::CreateFolder(folder);
    const std::string picture = platform::fs::Join(folder, "s1.jpg");
    platform::imaging::WriteJpegFile(picture, guitest::DrawPanorama(true), 80);
    for (int i = 1; i < scenes; ++i) {
        platform::fs::CopyFile(picture,
                               platform::fs::Join(folder, "s" + std::to_string(i + 1) + ".jpg"),
                               platform::fs::Overwrite::Yes);
    }
    std::string text = ReadText(guitest::FixturePath("app\\walk.vtp"));
    const std::size_t begin = text.find("<SceneSet>") + std::string("<SceneSet>").size();
    const std::size_t end = text.find("</SceneSet>");
    std::string set = "\n";
    for (int i = 0; i < scenes; ++i) set += SceneXml(i);
    text.replace(begin, end - begin, set);
    const std::string project = platform::fs::Join(folder, "large.vtp");
    std::ofstream(*platform::fs::ToNative(project), std::ios::binary) << text;
    return project;
}

// Opens the project of that many scenes (written at its first use) as File Open does.
void OpenProject(int scenes) {
    static std::map<int, std::string> written;
    if (!written.count(scenes)) written[scenes] = WriteProject(scenes);
    g_boxes->QueueFileDialogAnswer(std::vector<std::string>{written[scenes]});
    SendCommand(cmd::kOpenProject);
    if (static_cast<int>(App().GetProject().GetScenes().size()) != scenes)
        throw std::runtime_error("the project did not open");
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

std::map<int, double> g_showSeconds;

// Tour Path, Scenes, then the measured Tour Path show with what it causes handled.
void BM_PathPageShowAfterScenes(benchmark::State& state) {
    const int scenes = static_cast<int>(state.range(0));
    OpenProject(scenes);
    ShowPage(shell::Page::Path);
    double total = 0;
    for (auto _ : state) {
        ShowPage(shell::Page::SceneList);
        const auto start = std::chrono::steady_clock::now();
        ShowPage(shell::Page::Path);
        const double seconds = Seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    g_showSeconds[scenes] = total / static_cast<double>(state.iterations());
    if (g_showSeconds.count(200) && scenes != 200)
        state.counters["growth_from_200"] = g_showSeconds[scenes] / g_showSeconds[200];
    state.counters["frames"] = PathCore().GetFrames().GetCount() - 1;
}
BENCHMARK(BM_PathPageShowAfterScenes)
    ->Arg(200)
    ->Arg(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

std::map<int, double> g_clickSeconds;

// A press and release on one slide-show keyframe and then on the next, through the frame grid's
// editor as its window hands the pointer's events on; each click is one iteration.
void BM_SlideshowFrameClick(benchmark::State& state) {
    const int scenes = static_cast<int>(state.range(0));
    if (static_cast<int>(App().GetProject().GetScenes().size()) != scenes) OpenProject(scenes);
    ShowPage(shell::Page::Path);
    CFrameGridEditor& grid = PathCore().GetFrameGridEditor();
    int column = 3;  // the first scene's first keyframe
    double total = 0;
    for (auto _ : state) {
        const int x = column * g_TimeStep + g_TimeStep / 2;
        const int y = g_RowHeight / 2;
        const auto start = std::chrono::steady_clock::now();
        grid.OnLButtonDown(x, y, {});
        grid.OnLButtonUp(x, y);
        Settle();
        const double seconds = Seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(seconds);
        total += seconds;
        column = column == 3 ? 24 : 3;  // the first scene's second keyframe
    }
    g_clickSeconds[scenes] = total / static_cast<double>(state.iterations());
    if (g_clickSeconds.count(200) && scenes != 200)
        state.counters["growth_from_200"] = g_clickSeconds[scenes] / g_clickSeconds[200];
}
BENCHMARK(BM_SlideshowFrameClick)
    ->Arg(200)
    ->Arg(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The toolkit's own main loop for the time given, as the program idles between a user's acts.
void RunLoopFor(std::chrono::milliseconds time) {
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.Exit(); });
    timer.StartOnce(static_cast<int>(time.count()));
    loop.Run();
}

void BM_IdleOnScenesPage(benchmark::State& state) {
    const int scenes = static_cast<int>(state.range(0));
    if (static_cast<int>(App().GetProject().GetScenes().size()) != scenes) OpenProject(scenes);
    ShowPage(shell::Page::SceneList);
    for (auto _ : state) {
        RunLoopFor(std::chrono::seconds(5));
        const double cpu = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        RunLoopFor(std::chrono::seconds(10));
        const double wall = Seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(wall);
        state.counters["core_percent"] = (ProcessCpuSeconds() - cpu) / wall * 100.0;
    }
}
BENCHMARK(BM_IdleOnScenesPage)->Arg(2000)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string folder = guitest::CopyProgramFolder();
    g_projects = platform::fs::MakeTempFolder("bv_shell_bench");
    int result = 0;
    {
        platform::ui::ScriptedModalServices scripted;
        platform::ui::ScopedModalServices scope(scripted);
        g_boxes = &scripted;
        result = guitest::StartShell(folder, argc, argv);
        if (result == 0) {
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            bvtest::Flush();
            wxEntryCleanup();
        }
        g_boxes = nullptr;
    }
    platform::fs::RemoveTree(g_projects);
    platform::fs::RemoveTree(folder);
    return result;
}
