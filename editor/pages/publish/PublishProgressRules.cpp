/*
 * Maps a frame number of the progress animation to its GIF resource, steps that number round the
 * cycle and formats the percent text.
 */
#include "editor/pages/publish/PublishProgressRules.h"

#include "platform/Assert.h"
#include "resources/ResourceIds.h"

#include <array>

namespace publishui {

unsigned AnimationFrameGif(std::size_t frame) {
    static constexpr std::array<unsigned, kAnimationFrames> kFrames{
        res::kPublishFrame1Gif, res::kPublishFrame2Gif, res::kPublishFrame3Gif,
        res::kPublishFrame4Gif, res::kPublishFrame5Gif, res::kPublishFrame6Gif,
        res::kPublishFrame7Gif, res::kPublishFrame8Gif, res::kPublishFrame9Gif};
    // Starting at 0 and stepping with NextAnimationFrame keeps the index valid.
    BV_ASSERT(frame < kFrames.size(), "animation frame out of range");
    return kFrames[frame];
}

// After frame 8, (8 + 1) % 9 gives 0.
std::size_t NextAnimationFrame(std::size_t frame) { return (frame + 1) % kAnimationFrames; }

std::string PercentText(int percent) { return std::to_string(percent) + "%"; }

}  // namespace publishui
