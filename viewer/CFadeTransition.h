#pragma once
// The cross-fade: every pixel byte of the target is the old frame's byte moved toward the new
// frame's by percent / 100, in 10-bit fixed point rounded toward minus infinity. At 0 percent
// the target equals the old frame, at 100 the new one. The filler bytes at the end of each row
// are left untouched.

#include "viewer/CTransition.h"

class CFadeTransition final : public CTransition {
public:
    CFadeTransition() = default;
    ~CFadeTransition() override { Finish(); }

    void SetFrames(const platform::gfx::Bitmap* from, const platform::gfx::Bitmap* to) override;
    void SetTarget(platform::gfx::Bitmap* target) override { m_target = target; }
    void SetSize(int width, int height) override;
    // The three bitmaps must have the size given to SetSize; nothing happens while one is
    // missing.
    void Blend(int percent) override;

private:
    const platform::gfx::Bitmap* m_from = nullptr;
    const platform::gfx::Bitmap* m_to = nullptr;
    platform::gfx::Bitmap* m_target = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
};
