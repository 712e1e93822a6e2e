/*
 * Steps the progress animation by feeding each frame index back into NextAnimationFrame, and
 * checks the percent text.
 */
#include "editor/pages/publish/PublishProgressRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PublishProgressRules, TheAnimationRunsThroughItsNineFramesAndStartsAgain) {
    std::vector<unsigned> shown;
    std::size_t frame = 0;
    // Eleven ticks are the nine frames and two more, enough to see 354 and 347 come round again.
    for (int tick = 0; tick < 11; ++tick) {
        shown.push_back(publishui::AnimationFrameGif(frame));
        frame = publishui::NextAnimationFrame(frame);
    }
    EXPECT_EQ(shown,
              (std::vector<unsigned>{354, 347, 348, 349, 350, 351, 352, 353, 346, 354, 347}));
    EXPECT_EQ(publishui::PercentText(25), "25%");
    EXPECT_EQ(publishui::PercentText(0), "0%");
}

}  // namespace
