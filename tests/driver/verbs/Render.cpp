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
// Options take their value after "=" or as the next argument (so "--pan -180" works).

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "tests/driver/Verb.h"
#include "viewer/CCylinderRenderer.h"
#include "viewer/CFlatRenderer.h"
#include "viewer/CSphereRenderer.h"
#include "viewer/CViewerScene.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

std::optional<float> ParseFloat(std::string_view text) {
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Comma-separated floats, exactly `count` of them.
std::optional<std::vector<float>> ParseList(std::string_view text, std::size_t count) {
    std::vector<float> values;
    while (true) {
        const std::size_t comma = text.find(',');
        const auto value = ParseFloat(text.substr(0, comma));
        if (!value) return std::nullopt;
        values.push_back(*value);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (values.size() != count) return std::nullopt;
    return values;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto w = std::from_chars(begin, begin + x, width);
    auto h = std::from_chars(begin + x + 1, end, height);
    return w.ec == std::errc() && w.ptr == begin + x && h.ec == std::errc() && h.ptr == end &&
           width > 0 && height > 0;
}

struct Options {
    std::string kind;
    std::string image;
    std::string size;
    std::string out;
    std::optional<float> pan, tilt, fov;
    std::optional<std::vector<float>> limits;
    std::vector<std::vector<float>> steps;
};

int Usage(const char* problem, const std::string& detail = {}) {
    std::fprintf(stderr, "bvdriver render: %s%s%s\n", problem, detail.empty() ? "" : " ",
                 detail.c_str());
    return 2;
}

// Reads the options; 0 when they are complete, else the exit status.
int ReadOptions(const bvdriver::Args& args, Options& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        if (const std::size_t equals = name.find('='); equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        }
        if (!value) return Usage("no value for", name);
        if (name == "--kind") {
            o.kind = *value;
        } else if (name == "--image") {
            o.image = *value;
        } else if (name == "--size") {
            o.size = *value;
        } else if (name == "--out") {
            o.out = *value;
        } else if (name == "--pan" || name == "--tilt" || name == "--fov") {
            const auto number = ParseFloat(*value);
            if (!number) return Usage("bad number", *value);
            (name == "--pan" ? o.pan : name == "--tilt" ? o.tilt : o.fov) = number;
        } else if (name == "--limits") {
            o.limits = ParseList(*value, 6);
            if (!o.limits) return Usage("bad limits", *value);
        } else if (name == "--step") {
            const auto step = ParseList(*value, 3);
            if (!step) return Usage("bad step", *value);
            o.steps.push_back(*step);
        } else {
            return Usage("unknown option", name);
        }
    }
    if (o.kind.empty() || o.image.empty() || o.size.empty() || o.out.empty() || !o.pan || !o.tilt ||
        !o.fov) {
        return Usage("--kind, --image, --size, --pan, --tilt, --fov and --out are needed");
    }
    return 0;
}

std::unique_ptr<CRenderer> RendererFor(int kind) {
    if (kind == CViewerScene::kCylindrical) return std::make_unique<CCylinderRenderer>();
    if (kind == CViewerScene::kFlat) return std::make_unique<CFlatRenderer>();
    return std::make_unique<CSphereRenderer>();
}

int RunRender(const bvdriver::Args& args) {
    Options o;
    if (const int status = ReadOptions(args, o)) return status;
    int kind = 0;
    if (o.kind == "sphere") {
        kind = CViewerScene::kSpherical;
    } else if (o.kind == "cylinder") {
        kind = CViewerScene::kCylindrical;
    } else if (o.kind == "flat") {
        kind = CViewerScene::kFlat;
    } else {
        return Usage("unknown kind", o.kind);
    }
    int width = 0;
    int height = 0;
    if (!ParseSize(o.size, width, height)) return Usage("bad size", o.size);

    auto scene = std::make_unique<CViewerScene>();
    scene->SetKind(kind);
    scene->SetImagePath(platform::fs::FromNative(o.image));
    if (!scene->LoadImage()) {
        std::printf("cannot load %s\n", o.image.c_str());
        return 1;
    }
    std::vector<float> limits = {-180, 180, -90, 90, 1, 180};
    if (kind == CViewerScene::kFlat) {
        limits = {0, static_cast<float>(scene->GetImage()->GetWidth()),
                  0, static_cast<float>(scene->GetImage()->GetHeight()),
                  1, 10000};
    }
    if (o.limits) limits = *o.limits;
    scene->SetMinPan(limits[0]);
    scene->SetMaxPan(limits[1]);
    scene->SetMinTilt(limits[2]);
    scene->SetMaxTilt(limits[3]);
    scene->SetMinFov(limits[4]);
    scene->SetMaxFov(limits[5]);
    scene->SetPan(*o.pan);
    scene->SetTilt(*o.tilt);
    scene->SetFov(*o.fov);

    std::unique_ptr<CRenderer> renderer = RendererFor(kind);
    platform::gfx::Bitmap output(width, height);
    renderer->SetScene(std::move(scene));
    renderer->SetOutput(&output);
    const CViewerScene* held = renderer->GetScene();
    renderer->SetPan(held->GetPan());
    renderer->SetTilt(held->GetTilt());
    renderer->SetFov(held->GetFov());
    renderer->Invalidate();
    std::printf("%d\n", renderer->Render());
    for (const std::vector<float>& step : o.steps) {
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

    const std::string head =
        "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    std::vector<std::uint8_t> bytes(head.begin(), head.end());
    const std::vector<std::uint8_t> rgb = output.ToTopDownRgb();
    bytes.insert(bytes.end(), rgb.begin(), rgb.end());
    try {
        platform::fs::WriteFileAtomic(platform::fs::FromNative(o.out), bytes.data(), bytes.size());
    } catch (const platform::fs::IoError& e) {
        std::printf("%s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace

BV_DRIVER_VERB(
    "render",
    "--kind sphere|cylinder|flat --image IN --size WxH --pan P --tilt T --fov F "
    "[--limits=MINPAN,MAXPAN,MINTILT,MAXTILT,MINFOV,MAXFOV] [--step=P,T,F ...] --out OUT.ppm",
    RunRender);
