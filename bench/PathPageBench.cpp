// What the tour-path page's thumbnails cost. The hidden thumbnail viewer renders a frame for
// each thumbnail: (A) 20 frames of a path on one scene, whose picture stays loaded; (B) the 20
// thumbnails of a row alternating four 4096 x 2048 scenes, which changes scene at every frame.
// B's first repaint decodes the four pictures and makes their reductions; from the second on
// they come from the viewer's picture cache, and a repaint should cost about what A costs (goal:
// within 1.5 x). Both draw from the reduction a 33 pixel view needs, so B reads four small
// copies where it would otherwise read four 25 MB pictures, which miss the processor's caches
// at nearly every sample. The same row without the cache, decoding at every frame and drawing
// from the pictures themselves, is measured for comparison. A and B take turns within one
// benchmark and the ratios come from the same run, as figures of separate benchmarks on a busy
// machine are not comparable. The pictures are written once at start in a temporary folder.

#include "bench/TestPicture.h"
#include "core/ViewerRecords.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/imaging/Image.h"
#include "platform/ui/ScriptedSurfaces.h"
#include "viewer/CViewerHost.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kScenes = 4;
constexpr int kThumbnails = 20;

struct ScenePictures {
    std::string folder;
    std::vector<std::string> paths;
    ScenePictures() {
        folder = platform::fs::MakeTempFolder("bv_path_page_bench");
        const platform::gfx::Bitmap picture = benchpictures::TestPicture(4096, 2048);
        for (int i = 0; i < kScenes; ++i) {
            paths.push_back(platform::fs::Join(folder, "scene" + std::to_string(i) + ".jpg"));
            platform::imaging::WriteJpegFile(paths.back(), picture, 90);
        }
    }
    ~ScenePictures() { platform::fs::RemoveTree(folder); }
};

const ScenePictures& Pictures() {
    static ScenePictures pictures;
    return pictures;
}

// A spherical scene of the whole sphere, as the scene list hands it over.
std::unique_ptr<CViewerSceneInfo> SceneRecord(const std::string& path) {
    auto record = std::make_unique<CViewerSceneInfo>();
    record->imagePath = path;
    record->kind = 0;
    record->initialFov = 90;
    record->maxPan = 180;
    record->minPan = -180;
    record->maxTilt = 90;
    record->minTilt = -90;
    record->maxFov = 120;
    record->minFov = 10;
    return record;
}

// A hidden thumbnail viewer holding the four scenes and a path of 20 keyframes, one a second,
// on the scenes that sceneOf gives.
class ThumbnailRow {
public:
    ThumbnailRow(int (*sceneOf)(int frame), bool cached) {
        for (const std::string& path : Pictures().paths) m_scenes.push_back(SceneRecord(path));
        for (int i = 0; i < kThumbnails; ++i) {
            auto frame = std::make_unique<CPathFrameInfo>();
            frame->sceneFile = Pictures().paths[static_cast<std::size_t>(sceneOf(i))];
            frame->pan = static_cast<float>(i * 15 - 150);
            frame->tilt = static_cast<float>(i % 5 * 5 - 10);
            frame->fov = 90;
            frame->direction = true;
            frame->time = i + 1;
            m_frames.push_back(std::move(frame));
        }
        m_host.Create(nullptr);
        if (!cached) m_host.GetViewer().SetPictureCache(nullptr);
        std::vector<const CViewerSceneInfo*> scenes;
        for (const auto& scene : m_scenes) scenes.push_back(scene.get());
        m_host.GetViewer().SetScenes(scenes);
        std::vector<const CPathFrameInfo*> frames;
        for (const auto& frame : m_frames) frames.push_back(frame.get());
        m_host.GetViewer().SetPathFrames(frames);
    }

    // Renders every thumbnail once; throws when one is missing or shows another scene than its
    // keyframe's, which would make the figures meaningless.
    void Repaint() {
        for (int i = 0; i < kThumbnails; ++i) {
            const auto thumbnail = m_host.RenderFrame(i + 1);
            if (!thumbnail || m_host.GetViewer().GetScenePath() !=
                                  m_frames[static_cast<std::size_t>(i)]->sceneFile)
                throw std::runtime_error("thumbnail " + std::to_string(i) + " not rendered");
            benchmark::DoNotOptimize(thumbnail->Bits());
        }
    }

private:
    std::vector<std::unique_ptr<CViewerSceneInfo>> m_scenes;
    std::vector<std::unique_ptr<CPathFrameInfo>> m_frames;
    CViewerHost m_host;
};

int OneScene(int) { return 0; }
int Alternating(int frame) { return frame % kScenes; }

double Seconds(const std::chrono::steady_clock::time_point& from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Per iteration: A's 20 frames, then a repaint of B's row. Reports the time of B's first and
// second repaints, and B's second and later repaints against A.
void BM_ThumbnailRepaint(benchmark::State& state) {
    platform::ui::ScriptedSurfaces surfaces;
    platform::ui::ScopedSurfaceServices installed(surfaces);
    Pictures();
    ThumbnailRow one(OneScene, true);
    ThumbnailRow row(Alternating, true);
    // A's scene is loaded before anything is timed.
    one.Repaint();
    auto start = std::chrono::steady_clock::now();
    row.Repaint();
    const double first = Seconds(start);
    start = std::chrono::steady_clock::now();
    row.Repaint();
    const double second = Seconds(start);
    double oneTime = 0;
    double rowTime = 0;
    for (auto _ : state) {
        start = std::chrono::steady_clock::now();
        one.Repaint();
        oneTime += Seconds(start);
        start = std::chrono::steady_clock::now();
        row.Repaint();
        rowTime += Seconds(start);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["A_ms"] = oneTime / iterations * 1000;
    state.counters["B_first_ms"] = first * 1000;
    state.counters["B_second_ms"] = second * 1000;
    state.counters["B_second_vs_A"] = oneTime > 0 ? second / (oneTime / iterations) : 0;
    state.counters["B_ms"] = rowTime / iterations * 1000;
    state.counters["B_vs_A"] = oneTime > 0 ? rowTime / oneTime : 0;
}
BENCHMARK(BM_ThumbnailRepaint)->Unit(benchmark::kMillisecond);

// B's row without the picture cache: every thumbnail decodes its scene's picture.
void BM_ThumbnailRepaintUncached(benchmark::State& state) {
    platform::ui::ScriptedSurfaces surfaces;
    platform::ui::ScopedSurfaceServices installed(surfaces);
    Pictures();
    ThumbnailRow one(OneScene, true);
    ThumbnailRow row(Alternating, false);
    one.Repaint();
    double oneTime = 0;
    double rowTime = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        one.Repaint();
        oneTime += Seconds(start);
        start = std::chrono::steady_clock::now();
        row.Repaint();
        rowTime += Seconds(start);
    }
    state.counters["B_vs_A"] = oneTime > 0 ? rowTime / oneTime : 0;
}
BENCHMARK(BM_ThumbnailRepaintUncached)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
