// Configuration text of the scenes and their hotspots.
#include "publish/CPublisher.h"

#include "core/Exception.h"
#include "core/FileHelpers.h"
#include "document/tour/CVirtualTourType.h"
#include "publish/config/ConfigRun.h"
#include "viewer/CPicture.h"

#include <cstdint>

namespace {

using namespace publish;
using namespace publish::config;

constexpr int kFlatScene = 2;

// Types 1 and 3 share one word, so the text alone does not tell them apart. Type 0, type 4 and any
// number without a case come out as sphere.
const char* KindWord(int imageType) {
    switch (imageType) {
        case 1:
        case 3:
            return "cylinder";
        case kFlatScene:
            return "flat";
        default:
            return "sphere";
    }
}

const char* TransitionWord(int loadingMode) {
    switch (loadingMode) {
        case 0:
            return "fade";
        case 1:
            return "zoom";
        default:
            return "blinds";
    }
}

// A double holds every int exactly, so a value in int's range passes through unchanged and one
// beyond it is clamped to the nearer end.
int Saturate(std::int64_t value) { return SaturateToInt(static_cast<double>(value)); }

// ViewerOption and Speed are later additions to the project file.
int ViewerOptionOf(const CSceneType& scene) {
    // A missing field counts as 0, the value for which FitFlatScene fits the picture, so a project
    // without the field has its flat pictures fitted.
    return scene.HasViewerOption() ? static_cast<int>(scene.GetViewerOption()) : 0;
}

}  // namespace

// Writes the lines s0, s1 and so on in document order into the scenes section and adds that
// section to the main text at the end. CollectConfigTables must have run before, because the sound
// lines refer to the numbers it gave out. Without a scene set nothing is written, not even the
// count line.
void CPublisher::WriteConfigScenes(CConfigRun& run) {
    if (!m_state.document->HasSceneSet()) return;
    const auto each = m_state.document->GetSceneSet().EachScene();
    const std::vector<CSceneType> scenes(each.begin(), each.end());
    const int count = static_cast<int>(scenes.size());
    CConfigSection& out = run.scenes;
    for (int i = 0; i < count; ++i) {
        const CSceneType& scene = scenes[static_cast<std::size_t>(i)];
        const std::string p = Indexed("s", i);
        const int imageType = scene.GetImageType();
        Put(out, p + ".type", KindWord(imageType));
        m_state.sceneKinds.push_back(imageType);
        Put(out, p + ".name", scene.GetSceneName().GetValue());
        const int sound = FindSoundPath(scene.GetSceneSound().GetValue());
        // The number is the i of the sound's a<i>.path line. A sound that was not published was
        // never added to the table, so its scene gets no sound line.
        if (sound >= 0) Put(out, p + ".sound", IntegerForm(sound));
        Put(out, p + ".transitioneffect", TransitionWord(scene.GetLoadingMode()));
        PutIfNotEmpty(out, p + ".description", scene.GetSceneDescription().GetValue());

        const std::string filePath = scene.GetFilePath();
        const std::string image = GetPublishedName(filePath);
        PutIfNotEmpty(out, p + ".img", image);
        if (!image.empty() && m_state.thumbnailWidth > 0 && m_state.thumbnailHeight > 0) {
            // The table is keyed by the case-folded source path, so the look-up must fold the path
            // in the same way. What it finds is an index into the thumbnails list, of which only
            // the bare file name is written.
            const auto thumbnail = m_state.thumbnailByScene.find(CPathTable::FoldCase(filePath));
            if (thumbnail != m_state.thumbnailByScene.end()) {
                Put(out, p + ".nailimg", GetFileName(m_state.thumbnails[thumbnail->second].path));
            }
        }

        Put(out, p + ".panmax", AngleForm(scene.GetMaxPan()));
        Put(out, p + ".panmin", AngleForm(scene.GetMinPan()));
        Put(out, p + ".pan", AngleForm(scene.GetInitialPan()));
        Put(out, p + ".tiltmax", AngleForm(scene.GetMaxTilt()));
        Put(out, p + ".tiltmin", AngleForm(scene.GetMinTilt()));
        Put(out, p + ".tilt", AngleForm(scene.GetInitialTilt()));
        Put(out, p + ".fovmax", AngleForm(scene.GetMaxFov()));
        Put(out, p + ".fovmin", AngleForm(scene.GetMinFov()));
        const bool flat = imageType == kFlatScene;
        if (flat) {
            bool movable = true;
            // For a flat scene fov is a width in pixels, not an angle, and the same call sets
            // movable, so it has to come before both lines.
            const int width = FitFlatScene(scene, movable);
            Put(out, p + ".movable", FlagForm(movable));
            Put(out, p + ".fov", IntegerForm(width));
        } else {
            Put(out, p + ".fov", AngleForm(scene.GetInitialFov()));
        }
        // The second movable line: only a flat picture fitted to the viewer stands still.
        Put(out, p + ".movable", FlagForm(!(flat && ViewerOptionOf(scene) == 0)));
        Put(out, p + ".speedrate",
            IntegerForm(scene.HasSpeed() ? static_cast<int>(scene.GetSpeed()) : 0));
        WriteConfigSceneHotspots(out, p, scene);
    }
    // The section is added only after the loop because the count line belongs in front of it. An
    // empty scene set still gets here, with a count of 0.
    run.main.AppendSection("scene.num", count, run.scenes);
}

// A flat picture fitted to the viewer spans its width F in pixels: the picture's own width
// when it is wider than the viewer's aspect, else its height scaled to the viewer's aspect.
// Without a fit (ViewerOption set, no picture, no viewer height) it spans the viewer's width.
int CPublisher::FitFlatScene(const CSceneType& scene, bool& movable) const {
    // Widened to 64 bits before subtracting, so that edges far apart cannot overflow an int.
    const std::int64_t viewerWidth =
        static_cast<std::int64_t>(m_state.viewerRight) - m_state.viewerLeft;
    const std::int64_t viewerHeight =
        static_cast<std::int64_t>(m_state.viewerBottom) - m_state.viewerTop;
    // The answer of every case without a fit: the picture may be moved and spans the viewer's
    // width, with 1 in place of a width of 0.
    const auto fallback = [&] {
        movable = true;
        return viewerWidth == 0 ? 1 : Saturate(viewerWidth);
    };
    // The height test also guards the two divisions by viewerHeight further down.
    if (ViewerOptionOf(scene) != 0 || viewerHeight == 0) return fallback();
    platform::gfx::Size size{0, 0};
    try {
        CPicture picture;
        // A load that returns false and one that throws Exception end alike in the fallback, with
        // no question to the author, unlike the compass picture in WriteConfigCompass.
        if (!picture.LoadFromFile(Absolute(scene.GetFilePath().GetValue()))) return fallback();
        size = picture.GetSize();
    } catch (const Exception&) {
        return fallback();
    }
    if (size.width <= 0 || size.height <= 0) return fallback();
    movable = false;
    const double pictureAspect = static_cast<double>(size.width) / size.height;
    const double viewerAspect =
        static_cast<double>(viewerWidth) / static_cast<double>(viewerHeight);
    // With a viewer of 400 x 300 (aspect 1.33), a picture of 1000 x 500 (aspect 2) is wider and
    // gives 1000.
    if (pictureAspect > viewerAspect) return size.width;
    // In the same viewer a picture of 600 x 600 gives 600 * 400 / 300 = 800. Multiplying before
    // dividing matters: 400 / 300 alone would truncate to 1.
    return Saturate(static_cast<std::int64_t>(size.height) * viewerWidth / viewerHeight);
}

// The hotspots from the last in the document to the first: hs0 is the last one.
void CPublisher::WriteConfigSceneHotspots(CConfigSection& out, const std::string& scenePrefix,
                                          const CSceneType& scene) {
    if (!scene.HasSceneHotspot()) return;
    const CSceneHotspotType hotspots = scene.GetSceneHotspot();
    const int count = hotspots.GetSceneHotspotElementCount();
    if (count > 0) Put(out, scenePrefix + ".hotspot.num", IntegerForm(count));
    for (int j = 0; j < count; ++j) {
        // With three hotspots, j = 0 reads element 2 and j = 2 reads element 0. An element without
        // an action is passed over but uses up its j, so the hotspots after it keep their numbers.
        const auto action = ActionOf(*this, hotspots.GetSceneHotspotElementAt(count - 1 - j));
        if (!action) continue;
        const std::string p = scenePrefix + Indexed(".hs", j);
        const CHotspotType& hotspot = action->hotspot;
        Put(out, p + ".action", action->action);
        Put(out, p + ".bounds", Bounds(hotspot.GetPosition(), hotspot.GetSize()));
        PutIfNotEmpty(out, p + ".img", GetPublishedName(hotspot.GetImage().GetValue()));
        PutIfNotEmpty(out, p + ".mouseoverimg", GetPublishedName(hotspot.GetMOImage().GetValue()));
        PutIfNotEmpty(out, p + ".mousedownimg", GetPublishedName(hotspot.GetMDImage().GetValue()));
        Put(out, p + ".appearance", static_cast<bool>(hotspot.GetVisible()) ? "fix" : "float");
        Put(out, p + ".color", Colour(hotspot.GetColor()));
        PutIfNotEmpty(out, p + ".hint.text", hotspot.GetHint().GetValue());
        Put(out, p + ".hint.bg", Colour(hotspot.GetHintColor()));
    }
}
