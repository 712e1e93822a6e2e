// Frame times of the panoramic renderers: 800 x 600 views of 4096 x 2048 panoramas, the pan
// changing every frame so no frame repeats the last one. Full projections (sphere, cylinder)
// and pan-only re-sampling, on one thread and with the rows split over every core.

#include "platform/gfx/Bitmap.h"
#include "viewer/CCylinderRenderer.h"
#include "viewer/CSphereRenderer.h"
#include "viewer/CViewerScene.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <thread>

namespace {

constexpr int kSourceWidth = 4096;
constexpr int kSourceHeight = 2048;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

platform::gfx::Bitmap Panorama() {
    platform::gfx::Bitmap image(kSourceWidth, kSourceHeight);
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < image.ByteSize(); ++i) {
        state = state * 1664525u + 1013904223u;  // any texture will do; keep it deterministic
        image.Bits()[i] = static_cast<std::uint8_t>(state >> 24);
    }
    return image;
}

std::unique_ptr<CViewerScene> Scene(int kind) {
    auto scene = std::make_unique<CViewerScene>();
    scene->SetKind(kind);
    scene->SetImagePath("\\bench.jpg");
    scene->SetFov(90);
    scene->SetImage(std::make_unique<CDibImage>(Panorama()));
    return scene;
}

int Threads(const benchmark::State& state) {
    return state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency()) : 1;
}

enum class Frame { Full, PanOnly };

void RenderFrames(benchmark::State& state, CPanoramaRenderer& renderer, int kind, Frame frame) {
    platform::gfx::Bitmap output(kWidth, kHeight);
    renderer.SetScene(Scene(kind));
    renderer.SetOutput(&output);
    renderer.SetRowThreads(Threads(state));
    renderer.SetTilt(0.2f);
    renderer.Invalidate();
    renderer.Render();
    float pan = 1.0f;
    for (auto _ : state) {
        pan += 0.013f;
        if (pan > 6.0f) pan = 0.3f;
        renderer.SetPan(pan);
        if (frame == Frame::Full) renderer.Invalidate();
        benchmark::DoNotOptimize(renderer.Render());
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = Threads(state);
    // Memory beside the source: the renderer's maps, in output-sized 24-bit buffers.
    state.counters["map_buffers"] =
        static_cast<double>(renderer.GetBufferBytes()) / static_cast<double>(output.ByteSize());
}

void BM_SphereFrame(benchmark::State& state) {
    CSphereRenderer renderer;
    RenderFrames(state, renderer, CViewerScene::kSpherical, Frame::Full);
}

void BM_CylinderFrame(benchmark::State& state) {
    CCylinderRenderer renderer;
    RenderFrames(state, renderer, CViewerScene::kCylindrical, Frame::Full);
}

void BM_SphereShiftPan(benchmark::State& state) {
    CSphereRenderer renderer;
    RenderFrames(state, renderer, CViewerScene::kSpherical, Frame::PanOnly);
}

void BM_CylinderShiftPan(benchmark::State& state) {
    CCylinderRenderer renderer;
    RenderFrames(state, renderer, CViewerScene::kCylindrical, Frame::PanOnly);
}

// Argument 1: one thread; 0: every core.
BENCHMARK(BM_SphereFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CylinderFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SphereShiftPan)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CylinderShiftPan)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
