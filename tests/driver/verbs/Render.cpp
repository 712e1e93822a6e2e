// bvdriver render --kind sphere|cylinder|flat --image IN --size WxH --pan P --tilt T --fov F
//     [--limits=MINPAN,MAXPAN,MINTILT,MAXTILT,MINFOV,MAXFOV] [--step=P,T,F ...] --out OUT.ppm
// plays the viewer's part for one scene without hotspots: the scene (kind 0, 1 or 2) holds IN,
// loaded as the viewer loads scene images, the initial view (P, T, F) and the limits, in the
// units a scene stores (degrees for panoramas, source pixels for flat pictures). The renderer
// gets the scene, a fresh zeroed W x H output, the scene's initial view through its getters,
// Invalidate and Render; then each --step through the same conversion and Render alone, so a
// pan-only step re-samples. Prints each Render's result on its own line and writes the last
// frame as a top-down binary PPM. Without --limits a panorama keeps the scene's defaults and a
// flat picture gets pan 0..width, tilt 0..height, fov 1..10000.
//
// Options take their value after "=" or as the next argument (so "--pan -180" works). An image
// that does not load fails with "cannot load IN", after the viewer's own box.

#include "platform/gfx/Bitmap.h"
#include "tests/driver/Options.h"
#include "tests/driver/Ppm.h"
#include "tests/driver/Verb.h"
#include "viewer/CCylinderRenderer.h"
#include "viewer/CFlatRenderer.h"
#include "viewer/CSphereRenderer.h"
#include "viewer/CViewerScene.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

std::unique_ptr<CRenderer> RendererFor(int kind) {
    if (kind == CViewerScene::kCylindrical) return std::make_unique<CCylinderRenderer>();
    if (kind == CViewerScene::kFlat) return std::make_unique<CFlatRenderer>();
    return std::make_unique<CSphereRenderer>();
}

int SceneKindFor(const std::string& kind) {
    if (kind == "sphere") return CViewerScene::kSpherical;
    if (kind == "cylinder") return CViewerScene::kCylindrical;
    if (kind == "flat") return CViewerScene::kFlat;
    throw bvdriver::UsageError("unknown kind " + kind);
}

void RunRender(const bvdriver::Args& args) {
    const bvdriver::Options options(args, {{"--kind"},
                                           {"--image"},
                                           {"--size"},
                                           {"--pan"},
                                           {"--tilt"},
                                           {"--fov"},
                                           {"--limits"},
                                           {"--step"},
                                           {"--out"}});
    options.Positionals(0);
    const int kind = SceneKindFor(options.Get("--kind"));
    const std::string image = options.Get("--image");
    const bvdriver::Size size =
        bvdriver::ParseSize(options.Get("--size"), bvdriver::SizeRule::Positive);
    const float pan = bvdriver::ParseFloat(options.Get("--pan"));
    const float tilt = bvdriver::ParseFloat(options.Get("--tilt"));
    const float fov = bvdriver::ParseFloat(options.Get("--fov"));
    const std::string out = bvdriver::AbsolutePath(options.Get("--out"));
    std::optional<std::vector<float>> givenLimits;
    if (const auto text = options.Find("--limits")) givenLimits = bvdriver::ParseFloats(*text, 6);
    std::vector<std::vector<float>> steps;
    for (const std::string& text : options.All("--step"))
        steps.push_back(bvdriver::ParseFloats(text, 3));

    bvdriver::UseProgramLibrary();
    auto scene = std::make_unique<CViewerScene>();
    scene->SetKind(kind);
    scene->SetImagePath(bvdriver::AbsolutePath(image));
    if (!scene->LoadImage()) throw bvdriver::Failure("cannot load " + image);
    std::vector<float> limits = {-180, 180, -90, 90, 1, 180};
    if (kind == CViewerScene::kFlat) {
        limits = {0, static_cast<float>(scene->GetImage()->GetWidth()),
                  0, static_cast<float>(scene->GetImage()->GetHeight()),
                  1, 10000};
    }
    if (givenLimits) limits = *givenLimits;
    scene->SetMinPan(limits[0]);
    scene->SetMaxPan(limits[1]);
    scene->SetMinTilt(limits[2]);
    scene->SetMaxTilt(limits[3]);
    scene->SetMinFov(limits[4]);
    scene->SetMaxFov(limits[5]);
    scene->SetPan(pan);
    scene->SetTilt(tilt);
    scene->SetFov(fov);

    std::unique_ptr<CRenderer> renderer = RendererFor(kind);
    platform::gfx::Bitmap output(size.width, size.height);
    renderer->SetScene(std::move(scene));
    renderer->SetOutput(&output);
    const CViewerScene* held = renderer->GetScene();
    renderer->SetPan(held->GetPan());
    renderer->SetTilt(held->GetTilt());
    renderer->SetFov(held->GetFov());
    renderer->Invalidate();
    std::printf("%d\n", renderer->Render());
    for (const std::vector<float>& step : steps) {
        // The step's values in renderer units, converted as a scene's getters convert them.
        CViewerScene converter;
        converter.SetKind(kind);
        converter.SetPan(step[0]);
        converter.SetTilt(step[1]);
        converter.SetFov(step[2]);
        renderer->SetPan(converter.GetPan());
        renderer->SetTilt(converter.GetTilt());
        renderer->SetFov(converter.GetFov());
        std::printf("%d\n", renderer->Render());
    }

    bvdriver::WritePpm(out, output);
}

}  // namespace

BV_DRIVER_VERB(
    "render",
    "--kind sphere|cylinder|flat --image IN --size WxH --pan P --tilt T --fov F "
    "[--limits=MINPAN,MAXPAN,MINTILT,MAXTILT,MINFOV,MAXFOV] [--step=P,T,F ...] --out OUT.ppm",
    RunRender);
