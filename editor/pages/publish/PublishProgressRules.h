#pragma once
// What the publish progress dialog shows, without a window: the animation's frames in their
// order and the percent text.

#include <cstddef>
#include <string>

namespace publishui {

inline constexpr std::size_t kAnimationFrames = 9;

// The GIF resource of an animation frame (0 .. kAnimationFrames - 1).
unsigned AnimationFrameGif(std::size_t frame);
// The frame after this one, back to the first after the last.
std::size_t NextAnimationFrame(std::size_t frame);
// "25%".
std::string PercentText(int percent);

}  // namespace publishui
