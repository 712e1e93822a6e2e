#pragma once
// A stateful drawing context over a 24-bit Bitmap with the semantics Windows drawing code
// expects:
//   - right and bottom edges are exclusive; an empty or inverted rectangle draws nothing;
//   - Rectangle and Ellipse outline with the pen and fill with the brush; a pen of width 1 draws
//     the outline on the rectangle's own outermost pixels, wider pens are centred on that line;
//   - LineTo draws from the current position up to, but not including, the end point;
//   - a dotted pen draws three pixels on, three off; the gaps take the background colour when
//     the background mode is opaque; the dot pattern runs on along a chain of LineTo calls;
//   - the draw mode (copy, XOR, invert) applies to pen and brush drawing, not to FillRect,
//     FrameRect, text or blits, as the raster operation of a Windows device context does;
//   - text is one line, positioned by the text alignment (left, centre, right; top, baseline,
//     bottom) and blended onto the bitmap.
//
// Logical coordinates are device coordinates minus the origin. Everything is cut to the clip
// rectangle, which never extends past the bitmap, before it is walked: coordinates anywhere in
// the int range are handled, and the cost of a call follows the pixels it can touch, not the
// size of the shape. The context borrows the bitmap: it must outlive the context. Not
// thread-safe.

#include "platform/gfx/AlphaMask.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace platform::gfx {

enum class PenStyle { Solid, Dot, Null };

struct Pen {
    Color color = 0;
    int width = 1;  // values below 1 draw as 1
    PenStyle style = PenStyle::Solid;
    friend bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle { Solid, Hollow };

struct Brush {
    Color color = 0xFFFFFF;
    BrushStyle style = BrushStyle::Solid;
    friend bool operator==(const Brush&, const Brush&) = default;
};

enum class BackgroundMode { Transparent, Opaque };

// How pen and brush pixels combine with the bitmap: replace, XOR with the colour, or invert.
enum class DrawMode { Copy, Xor, Invert };

// How a blit combines source and destination.
enum class RasterOp { Copy, Xor, And, Or };

// Text alignment with the values of the Windows constants, so stored alignments (0 left,
// 2 right, 6 centred) can be passed through unchanged. One horizontal and one vertical value
// are or-ed together.
namespace text_align {
constexpr unsigned kLeft = 0;
constexpr unsigned kRight = 2;
constexpr unsigned kCenter = 6;
constexpr unsigned kTop = 0;
constexpr unsigned kBottom = 8;
constexpr unsigned kBaseline = 24;
}  // namespace text_align

// Options of ExtTextOut, with the values of the Windows constants.
namespace text_out {
constexpr unsigned kOpaque = 2;   // fill the given rectangle with the background colour first
constexpr unsigned kClipped = 4;  // draw only inside the given rectangle
}  // namespace text_out

// 3-D edges with the values of the Windows border and edge constants.
namespace edge {
constexpr unsigned kRaisedOuter = 1;
constexpr unsigned kSunkenOuter = 2;
constexpr unsigned kRaisedInner = 4;
constexpr unsigned kSunkenInner = 8;
constexpr unsigned kRaised = kRaisedOuter | kRaisedInner;
constexpr unsigned kSunken = kSunkenOuter | kSunkenInner;
constexpr unsigned kEtched = kSunkenOuter | kRaisedInner;
constexpr unsigned kBump = kRaisedOuter | kSunkenInner;
// Which sides to draw, and whether to fill the middle with the face colour.
constexpr unsigned kLeft = 0x1;
constexpr unsigned kTop = 0x2;
constexpr unsigned kRight = 0x4;
constexpr unsigned kBottom = 0x8;
constexpr unsigned kRect = 0xF;
constexpr unsigned kMiddle = 0x800;
}  // namespace edge

// Everything SaveState/RestoreState carry.
struct DrawState {
    Pen pen;
    Brush brush;
    Font font;
    Color textColor = 0;
    Color backgroundColor = 0xFFFFFF;
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    DrawMode drawMode = DrawMode::Copy;
    unsigned textAlign = text_align::kLeft | text_align::kTop;
    Point origin;
    Rect clip;       // device coordinates
    Point position;  // logical, for MoveTo/LineTo
};

class DrawContext {
public:
    // Starts with a black solid pen of width 1, a white solid brush, the default font, black
    // text on an opaque white background, copy mode, origin (0, 0) and the whole bitmap as clip.
    explicit DrawContext(Bitmap& target);

    Bitmap& Target() { return m_target; }
    const Bitmap& Target() const { return m_target; }

    void SetPen(const Pen& pen) { m_state.pen = pen; }
    const Pen& GetPen() const { return m_state.pen; }
    void SetBrush(const Brush& brush) { m_state.brush = brush; }
    const Brush& GetBrush() const { return m_state.brush; }
    void SetFont(const Font& font) { m_state.font = font; }
    const Font& GetFont() const { return m_state.font; }
    void SetTextColor(Color color) { m_state.textColor = color; }
    Color GetTextColor() const { return m_state.textColor; }
    void SetBackgroundColor(Color color) { m_state.backgroundColor = color; }
    Color GetBackgroundColor() const { return m_state.backgroundColor; }
    void SetBackgroundMode(BackgroundMode mode) { m_state.backgroundMode = mode; }
    BackgroundMode GetBackgroundMode() const { return m_state.backgroundMode; }
    void SetDrawMode(DrawMode mode) { m_state.drawMode = mode; }
    DrawMode GetDrawMode() const { return m_state.drawMode; }
    void SetTextAlign(unsigned align) { m_state.textAlign = align; }
    unsigned GetTextAlign() const { return m_state.textAlign; }

    // Logical (0, 0) lands on this device point. The clip stays where it is on the bitmap.
    void SetOrigin(Point origin) { m_state.origin = origin; }
    Point GetOrigin() const { return m_state.origin; }
    // The clip in logical coordinates at the time of the call, cut to the bitmap.
    void SetClip(const Rect& logical);
    // Narrows the current clip.
    void IntersectClip(const Rect& logical);
    // The whole bitmap again.
    void ResetClip();
    // The clip in logical coordinates.
    Rect GetClip() const;

    DrawState SaveState() const { return m_state; }
    void RestoreState(const DrawState& state) { m_state = state; }

    // Shapes with the current pen and brush (and draw mode).
    void Rectangle(const Rect& r);
    void Ellipse(const Rect& r);
    // The part of the outline of the ellipse inscribed in the rectangle (as Ellipse draws it,
    // with the pen alone) that runs counter-clockwise, as seen on the screen, from the ray
    // through start to the ray through end, both rays from the rectangle's centre. Equal rays
    // give the whole outline. Every pixel is drawn once, so an XOR arc drawn twice vanishes.
    void Arc(const Rect& r, Point start, Point end);
    void MoveTo(Point p);
    void LineTo(Point p);
    Point GetCurrentPosition() const { return m_state.position; }

    // Solid fills and frames that ignore the pen, the brush and the draw mode.
    void FillRect(const Rect& r, Color color);
    // A one-pixel frame on the rectangle's outermost pixels.
    void FrameRect(const Rect& r, Color color);
    // Inverts every pixel of the rectangle.
    void InvertRect(const Rect& r);
    // A 3-D edge of the given edge kind and sides (see namespace edge), in the system colours.
    void DrawEdge(const Rect& r, unsigned edgeKind, unsigned sides = edge::kRect);

    // One line of UTF-8 text at the point, aligned by the text alignment, in the text colour;
    // with an opaque background the text's cell is filled with the background colour first.
    void TextOut(Point p, std::string_view text);
    // The same with options (text_out::kOpaque, text_out::kClipped) about a rectangle. With
    // kOpaque the rectangle, not the text cell, is filled; without either the rectangle is
    // ignored.
    void ExtTextOut(Point p, unsigned options, const Rect& r, std::string_view text);
    // The size TextOut gives the text in the current font.
    Size GetTextExtent(std::string_view text) const;

    // Copies the source rectangle of a bitmap to the destination point. Parts of the source
    // rectangle outside the source bitmap are not drawn.
    void BitBlt(Point dest, const Bitmap& source, const Rect& sourceRect,
                RasterOp op = RasterOp::Copy);
    // Stretches the source rectangle onto the destination rectangle, each destination pixel
    // taking the source pixel under its centre (no smoothing). With a mask the same size as the
    // source, source pixels blend by their opacity. Empty or inverted rectangles draw nothing;
    // source pixels outside the source bitmap are not drawn.
    void StretchBlt(const Rect& dest, const Bitmap& source, const Rect& sourceRect);
    void StretchBlt(const Rect& dest, const Bitmap& source, const Rect& sourceRect,
                    const AlphaMask& mask);

    // Pixels, spans and line points the context has visited since it was made. Drawing cost
    // should follow what can be seen; tests and benchmarks read this to check that it does.
    std::uint64_t VisitCount() const { return m_visits; }

private:
    // Device coordinates are 64-bit inside: a logical coordinate plus the origin, or a shape's
    // far edge, may leave the int range.
    using Coord = std::int64_t;
    struct Box {
        Coord left, top, right, bottom;
    };
    Box ToDevice(const Rect& logical) const;
    // The rows of the box that lie inside the clip, as [first, last).
    std::pair<int, int> ClipRows(Coord top, Coord bottom) const;

    void ApplyPixel(Coord dx, Coord dy, Color color);  // device coordinates, clip and draw mode
    void ApplySpan(Coord dy, Coord dx0, Coord dx1, Color color);
    void PlainSpan(Coord dy, Coord dx0, Coord dx1, Color color);  // clip only
    // How a box's spans are set: in the draw mode (a brush, an inversion), or plainly (a fill
    // colour, a text cell).
    enum class Spans { DrawMode, Plain };
    void FillBox(const Box& device, Color color, Spans spans);
    void PenLine(Point from, Point to);  // logical; excludes the end point
    void PenPoint(Coord lx, Coord ly, bool on);
    void BlendPixel(Coord dx, Coord dy, Color color, int coverage);
    void DrawText(Point p, std::string_view text, const Rect* clip);
    void StretchCore(const Rect& dest, const Bitmap& source, const Rect& sourceRect,
                     const AlphaMask* mask);

    Bitmap& m_target;
    DrawState m_state;
    int m_dotPhase = 0;
    std::uint64_t m_visits = 0;
};

// Saves the context's state on construction and restores it on destruction.
class DrawStateSaver {
public:
    explicit DrawStateSaver(DrawContext& dc) : m_dc(dc), m_saved(dc.SaveState()) {}
    ~DrawStateSaver() { m_dc.RestoreState(m_saved); }
    DrawStateSaver(const DrawStateSaver&) = delete;
    DrawStateSaver& operator=(const DrawStateSaver&) = delete;

private:
    DrawContext& m_dc;
    DrawState m_saved;
};

}  // namespace platform::gfx
