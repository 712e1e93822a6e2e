// bvdriver view --image IN --kind sphere|cylinder|flat --size WxH --pan P --tilt T --fov F
//     [--limits=MINPAN,MAXPAN,MINTILT,MAXTILT,MINFOV,MAXFOV] [--viewer-option N] [--no-strip]
//     [--hotspot X,Y,TEXT ...] [--drag DX,DY,MS ...] [--click X,Y ...] [--wait MS ...]
//     --out OUT.ppm
// plays the viewer window for one scene, on scripted surfaces and the driver's boxes: a
// CPanoViewer made on (0, 0, W, H), with the navigation strip of the program's library unless
// --no-strip, gets one scene record (kind 0, 1 or 2; P, T, F, the limits and the hotspot marks
// as the record's whole numbers, truncated toward zero) by SetScenes, then ShowScene. Without
// --limits a panorama gets -180..180, -90..90, 1..180 and a flat picture 0..width, 0..height,
// 1..10000, as `bvdriver render` does.
//
// Then the actions run in the order given, on the virtual clock that fires the viewer's 20 ms
// timer: --drag presses at the centre (W / 2, H / 2), moves by (DX, DY), holds MS ms and
// releases there; --click presses and releases at (X, Y); --wait lets MS ms pass. So the output
// is the same on every run and machine.
//
// Writes the frame the viewer presented last (the strip included) as a top-down binary PPM and
// prints one line "PAN TILT FOV" (GetPan, GetTilt, GetFov, %g). A box the viewer shows is
// written to stderr as it is shown; the run then fails without OUT and prints nothing.
// Sizes of zero or less are the viewer's to refuse (with its box).

#include "core/ViewerRecords.h"
#include "platform/gfx/Bitmap.h"
#include "platform/ui/ModalServices.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/ui/ScriptedSurfaces.h"
#include "tests/driver/Options.h"
#include "tests/driver/Ppm.h"
#include "tests/driver/Verb.h"
#include "viewer/CPanoViewer.h"
#include "viewer/CPicture.h"

#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kLongestAction = 24 * 60 * 60 * 1000;  // ms

// Passes every box on to the driver's services, which write it, and counts it.
class CountingBoxes final : public platform::ui::HeadlessModalServices {
public:
    explicit CountingBoxes(platform::ui::ModalServices& next) : m_next(next) {}

    int ShowMessageBox(platform::ui::WindowHandle owner, std::string_view text,
                       std::string_view caption, unsigned flags) override {
        ++m_count;
        return m_next.ShowMessageBox(owner, text, caption, flags);
    }
    int Count() const { return m_count; }

private:
    platform::ui::ModalServices& m_next;
    int m_count = 0;
};

int RecordKindFor(const std::string& kind) {
    if (kind == "sphere") return 0;
    if (kind == "cylinder") return 1;
    if (kind == "flat") return 2;
    throw bvdriver::UsageError("unknown kind " + kind);
}

// "X,Y,TEXT": the text is everything after the second comma, commas included.
std::unique_ptr<CViewerHotspotInfo> ParseHotspot(const std::string& text) {
    const std::size_t first = text.find(',');
    const std::size_t second =
        first == std::string::npos ? std::string::npos : text.find(',', first + 1);
    if (second == std::string::npos)
        throw bvdriver::UsageError("bad hotspot '" + text + "', not X,Y,TEXT");
    const std::vector<int> at = bvdriver::ParseInts(text.substr(0, second), 2);
    auto hotspot = std::make_unique<CViewerHotspotInfo>();
    hotspot->x = at[0];
    hotspot->y = at[1];
    hotspot->label = text.substr(second + 1);
    return hotspot;
}

// The picture's size as the scene loader will see it; 0 x 0 when it does not load (the viewer
// then shows its box).
platform::gfx::Size PictureSize(const std::string& path) {
    try {
        CPicture picture;
        if (picture.LoadFromFile(path)) return picture.GetSize();
    } catch (const std::exception&) {}
    return {0, 0};
}

struct Action {
    enum class Kind { Drag, Click, Wait } kind;
    std::vector<int> values;
};

std::vector<Action> ReadActions(const bvdriver::Options& options) {
    std::vector<Action> actions;
    for (const auto& [name, value] : options.InOrder({"--drag", "--click", "--wait"})) {
        if (name == "--drag") {
            std::vector<int> drag = bvdriver::ParseInts(value, 3);
            if (drag[2] < 0 || drag[2] > kLongestAction)
                throw bvdriver::UsageError("bad drag '" + value + "', MS not 0.." +
                                           std::to_string(kLongestAction));
            actions.push_back({Action::Kind::Drag, drag});
        } else if (name == "--click") {
            actions.push_back({Action::Kind::Click, bvdriver::ParseInts(value, 2)});
        } else {
            actions.push_back({Action::Kind::Wait, {bvdriver::ParseInt(value, 0, kLongestAction)}});
        }
    }
    return actions;
}

void Run(const Action& action, platform::ui::ScriptedSurfaces& surfaces,
         platform::ui::ScriptedSurface& surface, const bvdriver::Size& size) {
    const std::vector<int>& v = action.values;
    switch (action.kind) {
        case Action::Kind::Drag: {
            const int x = size.width / 2;
            const int y = size.height / 2;
            surface.PressLeft(x, y);
            surface.MoveMouse(x + v[0], y + v[1], platform::ui::kMkLButton);
            surfaces.Advance(v[2]);
            surface.ReleaseLeft(x + v[0], y + v[1]);
            return;
        }
        case Action::Kind::Click:
            surface.PressLeft(v[0], v[1]);
            surface.ReleaseLeft(v[0], v[1]);
            return;
        case Action::Kind::Wait:
            surfaces.Advance(v[0]);
            return;
    }
}

void RunView(const bvdriver::Args& args) {
    const bvdriver::Options options(args, {{"--image"},
                                           {"--kind"},
                                           {"--size"},
                                           {"--pan"},
                                           {"--tilt"},
                                           {"--fov"},
                                           {"--limits"},
                                           {"--viewer-option"},
                                           {"--no-strip", bvdriver::OptionKind::Flag},
                                           {"--hotspot"},
                                           {"--drag"},
                                           {"--click"},
                                           {"--wait"},
                                           {"--out"}});
    options.Positionals(0);
    const std::string image = options.Get("--image");
    const int kind = RecordKindFor(options.Get("--kind"));
    const bvdriver::Size size = bvdriver::ParseSize(options.Get("--size"), bvdriver::SizeRule::Any);
    const float pan = bvdriver::ParseFloat(options.Get("--pan"));
    const float tilt = bvdriver::ParseFloat(options.Get("--tilt"));
    const float fov = bvdriver::ParseFloat(options.Get("--fov"));
    std::optional<std::vector<float>> givenLimits;
    if (const auto text = options.Find("--limits")) givenLimits = bvdriver::ParseFloats(*text, 6);
    int viewerOption = 0;
    if (const auto text = options.Find("--viewer-option")) {
        viewerOption = bvdriver::ParseInt(*text, std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max());
    }
    CViewerSceneInfo record;
    for (const std::string& text : options.All("--hotspot"))
        record.hotspots.push_back(ParseHotspot(text));
    const std::vector<Action> actions = ReadActions(options);
    const std::string out = bvdriver::AbsolutePath(options.Get("--out"));

    bvdriver::UseProgramLibrary();
    record.imagePath = bvdriver::AbsolutePath(image);
    record.kind = kind;
    record.initialPan = CViewerSceneInfo::ToDegrees(pan);
    record.initialTilt = CViewerSceneInfo::ToDegrees(tilt);
    record.initialFov = CViewerSceneInfo::ToDegrees(fov);
    std::vector<float> limits = {-180, 180, -90, 90, 1, 180};
    if (kind == 2 && !givenLimits) {
        const platform::gfx::Size picture = PictureSize(record.imagePath);
        limits = {0,    static_cast<float>(picture.width), 0, static_cast<float>(picture.height), 1,
                  10000};
    }
    if (givenLimits) limits = *givenLimits;
    record.minPan = CViewerSceneInfo::ToDegrees(limits[0]);
    record.maxPan = CViewerSceneInfo::ToDegrees(limits[1]);
    record.minTilt = CViewerSceneInfo::ToDegrees(limits[2]);
    record.maxTilt = CViewerSceneInfo::ToDegrees(limits[3]);
    record.minFov = CViewerSceneInfo::ToDegrees(limits[4]);
    record.maxFov = CViewerSceneInfo::ToDegrees(limits[5]);
    record.viewerOption = viewerOption;

    platform::ui::ScriptedSurfaces surfaces;
    platform::ui::ScopedSurfaceServices installSurfaces(surfaces);
    CountingBoxes boxes(platform::ui::CurrentModalServices());
    platform::ui::ScopedModalServices installBoxes(boxes);
    auto failOnBox = [&] {
        if (boxes.Count() > 0) throw bvdriver::Failure("no view: the viewer showed a box");
    };

    CPanoViewer viewer;
    viewer.SetNavigationStripVisible(!options.Has("--no-strip"));
    viewer.LoadNavigationBitmap();
    viewer.Create(nullptr, {0, 0, size.width, size.height});
    platform::ui::ScriptedSurface* surface = surfaces.Last();
    if (!surface) throw bvdriver::Failure("no surface");
    failOnBox();
    viewer.SetScenes({&record});
    viewer.ShowScene(record);
    failOnBox();
    for (const Action& action : actions) {
        Run(action, surfaces, *surface, size);
        failOnBox();
    }

    if (surface->LastFrame().IsEmpty()) throw bvdriver::Failure("nothing was presented");
    bvdriver::WritePpm(out, surface->LastFrame());
    std::printf("%g %g %g\n", viewer.GetPan(), viewer.GetTilt(), viewer.GetFov());
}

}  // namespace

BV_DRIVER_VERB("view",
               "--image IN --kind sphere|cylinder|flat --size WxH --pan P --tilt T --fov F "
               "[--limits=MINPAN,MAXPAN,MINTILT,MAXTILT,MINFOV,MAXFOV] [--viewer-option N] "
               "[--no-strip] [--hotspot X,Y,TEXT ...] [--drag DX,DY,MS ...] [--click X,Y ...] "
               "[--wait MS ...] --out OUT.ppm",
               RunView);
