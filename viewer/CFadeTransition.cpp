/*
 * Mixes two equally sized frames of three-byte pixels into a target; the setters just store
 * pointers and sizes, so frames, target and size must be in place, and the bitmaps alive, when
 * Blend runs.
 */
#include "viewer/CFadeTransition.h"

#include "platform/Assert.h"
#include "platform/gfx/Bitmap.h"

#include <cstdint>

void CFadeTransition::SetFrames(const platform::gfx::Bitmap* from,
                                const platform::gfx::Bitmap* to) {
    m_from = from;
    m_to = to;
}

void CFadeTransition::SetSize(int width, int height) {
    m_width = width;
    m_height = height;
    m_stride = platform::gfx::Bitmap::StrideFor(width);
}

void CFadeTransition::Blend(int percent) {
    if (!m_from || !m_to || !m_target || m_width <= 0 || m_height <= 0) return;
    const platform::gfx::Size size{m_width, m_height};
    BV_ASSERT(m_from->GetSize() == size && m_to->GetSize() == size && m_target->GetSize() == size,
              "fade frames and target must have the transition's size");
    // At 50 percent the weight is 512, so bytes 200 and 100 give 200 - ((100 * 512) >> 10) = 150.
    // At 100 percent it is exactly 1024, which yields the new byte.
    const int weight = (percent << 10) / 100;
    const std::uint8_t* from = m_from->Bits();
    const std::uint8_t* to = m_to->Bits();
    std::uint8_t* target = m_target->Bits();
    const int rowBytes = m_width * 3;
    for (int r = 0; r < m_height; ++r) {
        const int offset = r * m_stride;
        for (int i = 0; i < rowBytes; ++i) {
            const int a = from[offset + i];
            const int b = to[offset + i];
            target[offset + i] = static_cast<std::uint8_t>((a - (((a - b) * weight) >> 10)) & 0xFF);
        }
    }
}
