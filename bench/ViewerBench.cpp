// What one animation step of the viewer costs beside a bare frame: 800 x 600 views of a
// 4096 x 2048 sphere with the pan changing every frame. (A) the spherical renderer alone on
// one thread; (B) one 20 ms step of the viewer on a scripted surface with motion on (render with
// the viewer's row threads, the navigation strip, the present); (C) the present alone.

#include "platform/gfx/Bitmap.h"
#include "platform/ui/ScriptedSurfaces.h"
#include "viewer/CPanoViewer.h"
#include "viewer/CSphereRenderer.h"
#include "viewer/CViewerScene.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

std::unique_ptr<CViewerScene> Sphere() {
    platform::gfx::Bitmap image(4096, 2048);
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < image.ByteSize(); ++i) {
        state = state * 1664525u + 1013904223u;
        image.Bits()[i] = static_cast<std::uint8_t>(state >> 24);
    }
    auto scene = std::make_unique<CViewerScene>();
    scene->SetImagePath("\\bench.jpg");
    scene->SetFov(90);
    scene->SetImage(std::make_unique<CDibImage>(std::move(image)));
    return scene;
}

void BM_BareRender(benchmark::State& state) {
    CSphereRenderer renderer;
    platform::gfx::Bitmap output(kWidth, kHeight);
    renderer.SetScene(Sphere());
    renderer.SetOutput(&output);
    renderer.SetTilt(0.2f);
    renderer.Invalidate();
    renderer.Render();
    float pan = 1.0f;
    for (auto _ : state) {
        pan += 0.013f;
        if (pan > 6.0f) pan = 0.3f;
        renderer.SetPan(pan);
        benchmark::DoNotOptimize(renderer.Render());
    }
}

void BM_ViewerStep(benchmark::State& state) {
    platform::ui::ScriptedSurfaces surfaces;
    platform::ui::ScopedSurfaceServices install(surfaces);
    CPanoViewer viewer;
    viewer.Create(nullptr, {0, 0, kWidth, kHeight});
    viewer.LoadNavigationBitmap();
    viewer.ChangeScene(Sphere(), 1.0f, 0.2f, 1.5707964f);
    viewer.StartMotion(0.65f * 1000 / 20, 0, 0);
    surfaces.Advance(20);
    for (auto _ : state) {
        surfaces.Advance(20);
    }
    state.counters["presents"] = surfaces.Last()->PresentCount();
}

void BM_PresentOnly(benchmark::State& state) {
    platform::ui::ScriptedSurfaces surfaces;
    struct Nothing final : platform::ui::SurfaceClient {
    } client;
    auto surface = surfaces.CreateSurface(nullptr, {0, 0, kWidth, kHeight}, client);
    platform::gfx::Bitmap frame(kWidth, kHeight, 0x808080);
    for (auto _ : state) {
        surface->Present(frame, platform::ui::PresentMode::Now);
    }
}

}  // namespace

BENCHMARK(BM_BareRender)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ViewerStep)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PresentOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
