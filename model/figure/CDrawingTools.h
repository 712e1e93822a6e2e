#pragma once
// The program-wide default drawing tools of the element drawing routines: the font, text
// colour, pen and brush an element gets when it asks for the default colour or font. Made on
// first use, after start-up has set the screen resolution that the font's pixel size follows,
// and kept until the program ends. UI thread only.

#include "platform/gfx/DrawContext.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"

class CDrawingTools {
public:
    // The one instance, made at the first call.
    static const CDrawingTools& Instance();

    CDrawingTools(const CDrawingTools&) = delete;
    CDrawingTools& operator=(const CDrawingTools&) = delete;

    // The default font descriptor ("System", 10 points, plain) resolved for the draw context.
    const platform::gfx::Font& GetFont() const { return m_font; }
    // Black.
    platform::gfx::Color GetTextColor() const { return m_textColor; }
    // A solid black pen of the thinnest width.
    const platform::gfx::Pen& GetPen() const { return m_pen; }
    // A solid white brush.
    const platform::gfx::Brush& GetBrush() const { return m_brush; }

private:
    CDrawingTools();

    platform::gfx::Font m_font;
    platform::gfx::Color m_textColor = 0x000000;
    platform::gfx::Color m_penColor = 0x000000;
    platform::gfx::Pen m_pen;
    platform::gfx::Brush m_brush;
};
