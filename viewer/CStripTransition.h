#pragma once
// The strip effect: the new frame appears in ten vertical strips that open from the centre of
// each strip over the old frame. Each strip of the new frame is squeezed horizontally into a
// width of percent of its place and centred there; at 100 percent every strip is drawn 1:1 and
// one pixel wider than its place, so the new frame is complete.
//
// The transition draws into its own frame of the target's size and copies it to the target.
// When that frame cannot be allocated the "EM300: Out of Memory!" box is shown and Blend
// leaves the target unchanged.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Geometry.h"
#include "viewer/CTransition.h"

#include <array>

class CStripTransition final : public CTransition {
public:
    // Source rectangle in the new frame and destination rectangle in the output of one strip.
    struct Strip {
        platform::gfx::Rect source;
        platform::gfx::Rect dest;
        friend bool operator==(const Strip&, const Strip&) = default;
    };
    static constexpr int kStripCount = 10;

    CStripTransition() = default;
    ~CStripTransition() override { Finish(); }

    void SetFrames(const platform::gfx::Bitmap* from, const platform::gfx::Bitmap* to) override;
    void SetTarget(platform::gfx::Bitmap* target) override;
    void SetSize(int width, int height) override;
    void Blend(int percent) override;

    // The ten strips of a frame width x height at a percentage.
    static std::array<Strip, kStripCount> StripsFor(int width, int height, int percent);

private:
    const platform::gfx::Bitmap* m_from = nullptr;
    const platform::gfx::Bitmap* m_to = nullptr;
    platform::gfx::Bitmap* m_target = nullptr;
    platform::gfx::Bitmap m_work;
    int m_width = 0;
    int m_height = 0;
};
