/*
 * Composes each in-between frame from scratch: the old frame is laid down whole, the strips are
 * drawn over it, and the finished picture is copied to the target in one go. SetTarget decides
 * whether there is a private frame to draw in, and Blend does nothing until frames, target and
 * size have been given.
 */
#include "viewer/CStripTransition.h"

#include "platform/Assert.h"
#include "platform/gfx/DrawContext.h"
#include "viewer/OutOfMemory.h"

#include <algorithm>
#include <new>

void CStripTransition::SetFrames(const platform::gfx::Bitmap* from,
                                 const platform::gfx::Bitmap* to) {
    m_from = from;
    m_to = to;
}

void CStripTransition::SetTarget(platform::gfx::Bitmap* target) {
    // The previous private frame is released before a new one is allocated, so the two are not
    // held at once; a null or empty target leaves none.
    m_work = platform::gfx::Bitmap();
    m_target = target;
    if (!target || target->IsEmpty()) return;
    try {
        m_work = platform::gfx::Bitmap(target->Width(), target->Height());
    } catch (const std::bad_alloc&) {
        m_work = platform::gfx::Bitmap();
        viewer_detail::ShowOutOfMemoryBox();
    }
}

void CStripTransition::SetSize(int width, int height) {
    m_width = width;
    m_height = height;
}

std::array<CStripTransition::Strip, CStripTransition::kStripCount> CStripTransition::StripsFor(
    int width, int height, int percent) {
    const float s = static_cast<float>(width) / 10.0f;
    const float d = static_cast<float>(percent) * s / 100.0f;
    float x = s / 2.0f - d / 2.0f;
    float u = 0.0f;
    // Every strip position is rounded by itself, so a width that is not a multiple of ten
    // still ends flush with the frame.
    const int sourceWidth = static_cast<int>(s + 0.5f);
    // Adding 1 keeps each strip at least one pixel wide, even at 0 percent. At width 100 and 50
    // percent, s is 10 and d is 5, so destWidth is 6 and the first two strips run from column 3 to
    // 9 and from 13 to 19, right edges excluded.
    const int destWidth = static_cast<int>(d + 1.0f);
    std::array<Strip, kStripCount> strips{};
    for (int i = 0; i < kStripCount; ++i) {
        const int sourceX = static_cast<int>(u + 0.5f);
        const int destX = static_cast<int>(x + 0.5f);
        strips[static_cast<std::size_t>(i)] = {{sourceX, 0, sourceX + sourceWidth, height},
                                               {destX, 0, destX + destWidth, height}};
        x += s;
        u += s;
    }
    return strips;
}

void CStripTransition::Blend(int percent) {
    if (!m_from || !m_to || !m_target || m_work.IsEmpty() || m_width <= 0 || m_height <= 0) return;
    const platform::gfx::Size size{m_width, m_height};
    BV_ASSERT(m_from->GetSize() == size && m_to->GetSize() == size && m_target->GetSize() == size,
              "strip frames and target must have the transition's size");
    platform::gfx::DrawContext dc(m_work);
    dc.BitBlt({0, 0}, *m_from, {0, 0, m_width, m_height});
    for (const Strip& strip : StripsFor(m_width, m_height, percent))
        dc.StretchBlt(strip.dest, *m_to, strip.source);
    // The byte copy relies on the private frame and the target having the same size.
    std::copy(m_work.Bits(), m_work.Bits() + m_work.ByteSize(), m_target->Bits());
}
