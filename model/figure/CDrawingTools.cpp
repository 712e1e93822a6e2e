/*
 * Builds the shared default tools once; m_penColor is declared before m_pen, so it is set when the
 * pen reads it.
 */
#include "model/figure/CDrawingTools.h"

#include "core/CFontInfo.h"

const CDrawingTools& CDrawingTools::Instance() {
    static const CDrawingTools tools;
    return tools;
}

CDrawingTools::CDrawingTools()
    : m_font(CFontInfo().CreateFont(CFontInfo::Underline::Ignore)),
      m_pen{m_penColor, 0, platform::gfx::PenStyle::Solid},
      m_brush{0xFFFFFF, platform::gfx::BrushStyle::Solid} {}
