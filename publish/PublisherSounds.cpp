// Published sounds: every sound the tour uses, into the sound folder.
#include "publish/CPublisher.h"

#include "core/MessageBoxes.h"
#include "core/UserPaths.h"
#include "platform/resources/ResourceLibrary.h"
#include "publish/PublishErrors.h"
#include "resources/ResourceIds.h"

namespace {

template <typename Element>
std::optional<std::string> SoundOf(const Element& element) {
    if (element.GetSoundHotspotCount() != 1) return std::nullopt;
    return std::string(element.GetSoundHotspot().GetSoundFile());
}

}  // namespace

// False ends the run; a missing sound asks whether to go on without it.
bool CPublisher::PublishOneSound(std::string_view path) {
    if (PublishFile(path, m_state.soundFolder, "Sound/")) return true;
    if (m_state.errorCode == publish::kErrorUnreadable) {
        // The run ends here; the author is told which file stopped it.
        OwnedMessageBox(platform::ui::kMbOk | platform::ui::kMbIconError,
                        platform::resources::LoadString(res::kStrPublishMissingBefore) +
                            ShownPath(Absolute(path)) +
                            platform::resources::LoadString(res::kStrPublishSoundUnreadableAfter),
                        platform::resources::LoadString(res::kStrPublishSoundUnreadableCaption));
        return false;
    }
    if (m_state.errorCode != publish::kErrorSourceMissing) return false;
    return AskGoOn(res::kStrPublishMissingBefore, Absolute(path), res::kStrPublishMissingAfter,
                   res::kStrPublishMissingCaption);
}

bool CPublisher::PublishSounds() {
    const CVirtualTourType* document = m_state.document;
    if (document == nullptr) return true;
    if (document->HasSceneSet()) {
        const auto each = document->GetSceneSet().EachScene();
        const std::vector<CSceneType> scenes(each.begin(), each.end());
        const int count = static_cast<int>(scenes.size());
        const float step = count > 0 ? 10.0f / static_cast<float>(count) : 0.0f;
        for (int i = 0; i < count && !Cancelled(); ++i) {
            Report(static_cast<int>(75.0f + static_cast<float>(i) * step), res::kStrPublishSounds);
            const CSceneType& scene = scenes[static_cast<std::size_t>(i)];
            if (!PublishOneSound(std::string(scene.GetSceneSound()))) return false;
            if (!scene.HasSceneHotspot()) continue;
            const CSceneHotspotType hotspots = scene.GetSceneHotspot();
            // The last hotspot first: the applet lists a scene's hotspots in that order too.
            for (int j = hotspots.GetSceneHotspotElementCount() - 1; j >= 0; --j) {
                const auto sound = SoundOf(hotspots.GetSceneHotspotElementAt(j));
                if (sound && !PublishOneSound(*sound)) return false;
            }
        }
    }
    if (document->HasTourPathSet()) {
        const CTourPathSetType paths = document->GetTourPathSet();
        for (int i = 0; i < paths.GetPathCount() && !Cancelled(); ++i) {
            if (!PublishOneSound(std::string(paths.GetPathAt(i).GetSound()))) return false;
        }
    }
    if (document->HasMap() && document->GetMap().HasMapHotspot()) {
        const CMapHotspotType hotspots = document->GetMap().GetMapHotspot();
        for (int i = 0; i < hotspots.GetMapHotspotElementCount(); ++i) {
            const auto sound = SoundOf(hotspots.GetMapHotspotElementAt(i));
            if (sound && !PublishOneSound(*sound)) return false;
        }
    }
    return true;
}
