// Published sounds: every sound the tour uses, into the sound folder.
#include "publish/CPublisher.h"

#include "core/MessageBoxes.h"
#include "core/UserPaths.h"
#include "platform/resources/ResourceLibrary.h"
#include "publish/PublishErrors.h"
#include "publish/SoundWalk.h"
#include "resources/ResourceIds.h"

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
    // A cancel skips the scenes and paths left; the map's few sounds are still copied, and the
    // run driver then stops the run.
    return publish::WalkSounds(
        *document, {.beforeScene =
                        [this](int index, int count) {
                            if (Cancelled()) return false;
                            const float step = 10.0f / static_cast<float>(count);
                            Report(static_cast<int>(75.0f + static_cast<float>(index) * step),
                                   res::kStrPublishSounds);
                            return true;
                        },
                    .beforePath = [this] { return !Cancelled(); },
                    .sound = [this](const std::string& path) { return PublishOneSound(path); }});
}
