/*
 * Draws lines, shapes, text and pictures into a 24-bit bitmap in the manner of the Windows GDI.
 * Drawing calls take logical coordinates; adding the origin gives device coordinates, which stay
 * in 64 bits until they are cut to the clip. The clip is held in device coordinates and inside the
 * bitmap, and this is what keeps the raw row pointers in range. Shapes break down into spans or
 * single pixels: pen and brush work obeys the draw mode, while FillRect, text and stretched
 * pictures store or blend directly. Position and dot phase carry over from one LineTo to the next.
 */
#include "platform/gfx/DrawContext.h"

#include "platform/gfx/FontFace.h"
#include "platform/gfx/SystemColors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace platform::gfx {

namespace {

void StoreBgr(std::uint8_t* p, Color c) {
    p[0] = static_cast<std::uint8_t>(BlueOf(c));
    p[1] = static_cast<std::uint8_t>(GreenOf(c));
    p[2] = static_cast<std::uint8_t>(RedOf(c));
}

// Xor undoes itself when the same colour is applied twice, and so does Invert, which ignores c.
// Shapes drawn through here therefore need spans that do not overlap, or the second visit cancels
// the first.
void CombineBgr(std::uint8_t* p, Color c, DrawMode mode) {
    switch (mode) {
        case DrawMode::Copy:
            StoreBgr(p, c);
            return;
        case DrawMode::Xor:
            p[0] ^= static_cast<std::uint8_t>(BlueOf(c));
            p[1] ^= static_cast<std::uint8_t>(GreenOf(c));
            p[2] ^= static_cast<std::uint8_t>(RedOf(c));
            return;
        case DrawMode::Invert:
            p[0] = static_cast<std::uint8_t>(~p[0]);
            p[1] = static_cast<std::uint8_t>(~p[1]);
            p[2] = static_cast<std::uint8_t>(~p[2]);
            return;
    }
}

// A weighted mean, rounded to nearest by the added 127. Alpha 0 returns dst and alpha 255 returns
// src; dst 100, src 200 and alpha 128 give (12700 + 25600 + 127) / 255 = 150.
std::uint8_t Blend(int dst, int src, int alpha) {
    return static_cast<std::uint8_t>((dst * (255 - alpha) + src * alpha + 127) / 255);
}

using Coord = std::int64_t;
using Wide = __int128;

// Ellipse rows: the pixels of row y whose centres lie inside the ellipse inscribed in the
// box (cx, cy centre, a, b radii, all in pixel-edge units), cut to [lo, hi] so that the result
// fits however large the ellipse. Empty when x0 > x1.
struct Span {
    Coord x0 = 1;
    Coord x1 = 0;
    bool Empty() const { return x0 > x1; }
};

// A pixel belongs to the row when its centre x + 0.5 is at most hw, half the chord, away from cx.
// In a 4 x 4 box (centre 2, radii 2) row 0 has fy = -0.75 and hw = 1.32, which gives pixels 1..2;
// row 1 has hw = 1.94 and gives 0..3. Radii of zero or less give an empty span, which the ring
// code relies on when the pen is thicker than the shape.
Span EllipseRow(double cx, double cy, double a, double b, Coord y, double lo, double hi) {
    if (a <= 0 || b <= 0) return {};
    const double fy = (static_cast<double>(y) + 0.5 - cy) / b;
    if (fy * fy > 1.0) return {};
    const double hw = a * std::sqrt(1.0 - fy * fy);
    Span s;
    s.x0 = static_cast<Coord>(std::clamp(std::ceil(cx - hw - 0.5), lo, hi));
    s.x1 = static_cast<Coord>(std::clamp(std::floor(cx + hw - 0.5), lo, hi));
    return s;
}

// The points a Bresenham walk from 'from' towards 'to' visits, end point left out, in closed
// form: point k is found without walking the k points before it, so a line can start where it
// enters the clip. Along the major axis every step moves; the minor axis has moved
// floor((2 * minor * k + major) / (2 * major)) times after k steps, which is where the walk's
// error term carries over.
class LineWalk {
public:
    LineWalk(Coord x0, Coord y0, Coord x1, Coord y1)
        : m_x0(x0),
          m_y0(y0),
          m_sx(x0 < x1 ? 1 : -1),
          m_sy(y0 < y1 ? 1 : -1),
          m_dx(x1 > x0 ? x1 - x0 : x0 - x1),
          m_dy(y1 > y0 ? y1 - y0 : y0 - y1),
          m_xMajor(m_dx >= m_dy) {}

    // The end point is not part of the walk, so the number of points equals the distance along the
    // major axis, and a line from a point to itself has none.
    Coord Count() const { return m_xMajor ? m_dx : m_dy; }
    bool XMajor() const { return m_xMajor; }
    Coord X(Coord k) const { return m_x0 + m_sx * (m_xMajor ? k : Minor(k, m_dy, m_dx)); }
    Coord Y(Coord k) const { return m_y0 + m_sy * (m_xMajor ? Minor(k, m_dx, m_dy) : k); }
    // The steps whose major coordinate lies in [lo, hi), as [first, last).
    std::pair<Coord, Coord> StepsWithin(Coord lo, Coord hi) const {
        // For a walk running downward from 10 and the range [3, 8), first is 10 - 8 + 1 = 3
        // (coordinate 7) and last is 10 - 3 + 1 = 8, one past the step at coordinate 3. The clamps
        // below turn a line that misses the range into an empty one.
        const Coord start = m_xMajor ? m_x0 : m_y0;
        const int dir = m_xMajor ? m_sx : m_sy;
        Coord first = dir > 0 ? lo - start : start - hi + 1;
        Coord last = dir > 0 ? hi - start : start - lo + 1;
        first = std::clamp<Coord>(first, 0, Count());
        last = std::clamp<Coord>(last, first, Count());
        return {first, last};
    }
    // The first step in [first, last) for which pred holds, where pred is false then true
    // along the walk; last when there is none.
    template <class Pred>
    static Coord FirstWhere(Coord first, Coord last, Pred pred) {
        // A binary search, so a row of a wide line finds its stamps in a few probes however long
        // the line is. The step at last itself is not probed, as it may lie past the walk.
        while (first < last) {
            const Coord mid = first + (last - first) / 2;
            if (pred(mid)) {
                last = mid;
            } else {
                first = mid + 1;
            }
        }
        return first;
    }

private:
    // From (0,0) to (5,2) this is (4k + 5) / 10, so k = 0..4 gives 0, 0, 1, 1, 2. The major
    // distance must not be 0. With int end points the product can pass 64 bits, hence the wide
    // type.
    static Coord Minor(Coord k, Coord major, Coord minor) {
        return static_cast<Coord>((Wide{2} * minor * k + major) / (Wide{2} * major));
    }

    Coord m_x0, m_y0;
    int m_sx, m_sy;
    Coord m_dx, m_dy;
    bool m_xMajor;
};

// The sides of within must be in order, as std::clamp demands. Clamping in 64 bits first makes the
// casts to int lossless. A box wholly outside collapses onto an edge and comes back as the default
// Rect.
Rect ToRect(Coord left, Coord top, Coord right, Coord bottom, const Rect& within) {
    const Rect r{static_cast<int>(std::clamp<Coord>(left, within.left, within.right)),
                 static_cast<int>(std::clamp<Coord>(top, within.top, within.bottom)),
                 static_cast<int>(std::clamp<Coord>(right, within.left, within.right)),
                 static_cast<int>(std::clamp<Coord>(bottom, within.top, within.bottom))};
    return r.IsEmpty() ? Rect{} : r;
}

}  // namespace

DrawContext::DrawContext(Bitmap& target) : m_target(target) {
    m_state.clip = {0, 0, target.Width(), target.Height()};
}

// The origin is widened first, so each sum is done in 64 bits and coordinates near the int limits
// do not wrap round.
DrawContext::Box DrawContext::ToDevice(const Rect& logical) const {
    const Coord ox = m_state.origin.x;
    const Coord oy = m_state.origin.y;
    return {logical.left + ox, logical.top + oy, logical.right + ox, logical.bottom + oy};
}

// The lower limit for last is first, so a box whose bottom lies above its top gives an empty
// range. With clip rows 0 to 100, rows -5 to 20 become {0, 20} and rows 30 to 10 become {30, 30}.
std::pair<int, int> DrawContext::ClipRows(Coord top, Coord bottom) const {
    const int first =
        static_cast<int>(std::clamp<Coord>(top, m_state.clip.top, m_state.clip.bottom));
    const int last = static_cast<int>(std::clamp<Coord>(bottom, first, m_state.clip.bottom));
    return {first, last};
}

// Replaces the clip and is bounded by the bitmap alone, so it can widen the drawing area again.
// The result is stored in device coordinates, worked out with the origin of this moment.
void DrawContext::SetClip(const Rect& logical) {
    const Box d = ToDevice(logical);
    m_state.clip =
        ToRect(d.left, d.top, d.right, d.bottom, {0, 0, m_target.Width(), m_target.Height()});
}

// Bounded by the present clip, so it can shrink the drawing area but not widen it.
void DrawContext::IntersectClip(const Rect& logical) {
    const Box d = ToDevice(logical);
    m_state.clip = ToRect(d.left, d.top, d.right, d.bottom, m_state.clip);
}

void DrawContext::ResetClip() { m_state.clip = {0, 0, m_target.Width(), m_target.Height()}; }

// Taking the present origin off the stored clip gives a rectangle in the form SetClip accepts.
Rect DrawContext::GetClip() const {
    return m_state.clip.Offset(-m_state.origin.x, -m_state.origin.y);
}

// The coordinates may be far outside the bitmap, so the clip test has to come before the cast to
// int and the pointer sum. A pixel that is clipped away still counts as a visit.
void DrawContext::ApplyPixel(Coord dx, Coord dy, Color color) {
    ++m_visits;
    const Rect& c = m_state.clip;
    if (dx < c.left || dx >= c.right || dy < c.top || dy >= c.bottom) return;
    CombineBgr(m_target.Scanline(static_cast<int>(dy)) + dx * 3, color, m_state.drawMode);
}

// Paints [dx0, dx1) on one device row through the draw mode. The ends are cut before the loop, so
// a huge span costs no more than its visible width. m_visits grows by one for the call and by one
// for each pixel painted.
void DrawContext::ApplySpan(Coord dy, Coord dx0, Coord dx1, Color color) {
    ++m_visits;
    const Rect& c = m_state.clip;
    if (dy < c.top || dy >= c.bottom) return;
    dx0 = std::max<Coord>(dx0, c.left);
    dx1 = std::min<Coord>(dx1, c.right);
    if (dx0 >= dx1) return;
    m_visits += static_cast<std::uint64_t>(dx1 - dx0);
    std::uint8_t* p = m_target.Scanline(static_cast<int>(dy)) + dx0 * 3;
    for (Coord x = dx0; x < dx1; ++x, p += 3) CombineBgr(p, color, m_state.drawMode);
}

// Cuts like ApplySpan but ignores the draw mode, so FillRect and text backgrounds stay opaque even
// while Xor or Invert is set.
void DrawContext::PlainSpan(Coord dy, Coord dx0, Coord dx1, Color color) {
    ++m_visits;
    const Rect& c = m_state.clip;
    if (dy < c.top || dy >= c.bottom) return;
    dx0 = std::max<Coord>(dx0, c.left);
    dx1 = std::min<Coord>(dx1, c.right);
    if (dx0 >= dx1) return;
    m_visits += static_cast<std::uint64_t>(dx1 - dx0);
    std::uint8_t* p = m_target.Scanline(static_cast<int>(dy)) + dx0 * 3;
    for (Coord x = dx0; x < dx1; ++x, p += 3) StoreBgr(p, color);
}

// A box without width is dropped before its rows are walked. One without height needs no test,
// because ClipRows gives it an empty range.
void DrawContext::FillBox(const Box& d, Color color, Spans spans) {
    if (d.right <= d.left) return;
    const auto [first, last] = ClipRows(d.top, d.bottom);
    for (int y = first; y < last; ++y) {
        if (spans == Spans::Plain) {
            PlainSpan(y, d.left, d.right, color);
        } else {
            ApplySpan(y, d.left, d.right, color);
        }
    }
}

void DrawContext::BlendPixel(Coord dx, Coord dy, Color color, int coverage) {
    ++m_visits;
    const Rect& c = m_state.clip;
    if (coverage <= 0 || dx < c.left || dx >= c.right || dy < c.top || dy >= c.bottom) return;
    std::uint8_t* p = m_target.Scanline(static_cast<int>(dy)) + dx * 3;
    // A shortcut with the same result as Blend at 255. The draw mode plays no part in blended
    // pixels.
    if (coverage >= 255) {
        StoreBgr(p, color);
        return;
    }
    p[0] = Blend(p[0], BlueOf(color), coverage);
    p[1] = Blend(p[1], GreenOf(color), coverage);
    p[2] = Blend(p[2], RedOf(color), coverage);
}

// An "off" point of a dotted pen is left alone only in a transparent background mode; in the
// opaque one it gets the background colour, also through the draw mode.
void DrawContext::PenPoint(Coord lx, Coord ly, bool on) {
    const Pen& pen = m_state.pen;
    if (on) {
        ApplyPixel(lx + m_state.origin.x, ly + m_state.origin.y, pen.color);
    } else if (m_state.backgroundMode == BackgroundMode::Opaque) {
        ApplyPixel(lx + m_state.origin.x, ly + m_state.origin.y, m_state.backgroundColor);
    }
}

// Bresenham from 'from' towards 'to', leaving out 'to' itself; only the steps that can reach
// the clip are visited. A wider pen stamps a square of its width centred on each point: row by
// row, the stamps covering a row are those of a run of consecutive points (the walk is monotone
// in both axes), and their union is one span, so XOR and invert touch each pixel once.
void DrawContext::PenLine(Point from, Point to) {
    const Pen& pen = m_state.pen;
    if (pen.style == PenStyle::Null) return;
    const Coord ox = m_state.origin.x;
    const Coord oy = m_state.origin.y;
    const LineWalk walk(from.x, from.y, to.x, to.y);
    const Coord count = walk.Count();
    const Rect& c = m_state.clip;
    if (pen.width <= 1) {
        const bool dotted = pen.style == PenStyle::Dot;
        // The clip is moved into logical coordinates, where the walk runs. It cuts the major axis
        // only; steps that miss the clip on the minor axis are visited and then dropped by
        // ApplyPixel.
        const auto [first, last] = walk.XMajor() ? walk.StepsWithin(c.left - ox, c.right - ox)
                                                 : walk.StepsWithin(c.top - oy, c.bottom - oy);
        for (Coord k = first; k < last; ++k) {
            const bool on = !dotted || (m_dotPhase + k) % 6 < 3;
            PenPoint(walk.X(k), walk.Y(k), on);
        }
        // The phase moves on by the whole line, clipped steps included, so the pattern does not
        // depend on the clip. A line of 10 points from phase 0 leaves phase 4, and the next line
        // begins with two gap points before three set ones.
        if (dotted) m_dotPhase = static_cast<int>((m_dotPhase + count) % 6);
        return;
    }
    // This must come before Y(0) below: without steps the major distance is 0 and Minor would
    // divide by it.
    if (count == 0) return;
    const Coord width = pen.width;
    // The stamp of a point covers the rows y - half to y - half + width - 1: one row to each side
    // for width 3, two above and one below for width 4.
    const Coord half = width / 2;
    const Coord yFirst = walk.Y(0);
    const Coord yLast = walk.Y(count - 1);
    const bool down = yLast >= yFirst;
    const auto [rowFirst, rowLast] =
        ClipRows(std::min(yFirst, yLast) - half + oy, std::max(yFirst, yLast) - half + width + oy);
    for (int row = rowFirst; row < rowLast; ++row) {
        // The stamps of the points with lo <= y <= hi cover this row.
        const Coord lo = row - oy - width + half + 1;
        // With width 4 and logical row 10, lo is 9 and hi is 12: the stamp at 9 covers rows 7..10
        // and the one at 12 covers 10..13.
        const Coord hi = row - oy + half;
        Coord k0, k1;
        // FirstWhere needs a condition that turns from false to true once along the walk. As k
        // grows, y rises on a downward line and falls on an upward one, so lo and hi swap roles.
        if (down) {
            k0 = LineWalk::FirstWhere(0, count, [&](Coord k) { return walk.Y(k) >= lo; });
            k1 = LineWalk::FirstWhere(k0, count, [&](Coord k) { return walk.Y(k) > hi; });
        } else {
            k0 = LineWalk::FirstWhere(0, count, [&](Coord k) { return walk.Y(k) <= hi; });
            k1 = LineWalk::FirstWhere(k0, count, [&](Coord k) { return walk.Y(k) < lo; });
        }
        if (k0 >= k1) continue;
        // x is monotone along the run and changes by at most one per step, so the two end points
        // give the outermost stamps and no gap lies between them.
        const Coord xa = walk.X(k0);
        const Coord xb = walk.X(k1 - 1);
        ApplySpan(row, std::min(xa, xb) - half + ox, std::max(xa, xb) - half + width + ox,
                  pen.color);
    }
}

void DrawContext::MoveTo(Point p) {
    m_state.position = p;
    // MoveTo starts the dot pattern afresh. LineTo does not, so the dots run on through the
    // corners of a polyline.
    m_dotPhase = 0;
}

void DrawContext::LineTo(Point p) {
    PenLine(m_state.position, p);
    m_state.position = p;
}

void DrawContext::Rectangle(const Rect& r) {
    if (r.IsEmpty()) return;
    const Pen& pen = m_state.pen;
    const Brush& brush = m_state.brush;
    const Box d = ToDevice(r);
    const bool outline = pen.style != PenStyle::Null;
    // The fill goes down before the outline. With a one-pixel pen it stops just inside the
    // outline, so Xor meets no pixel twice.
    if (brush.style == BrushStyle::Solid) {
        // Without a pen Windows leaves the right and bottom lines out of the fill as well.
        const Box fill = outline ? Box{d.left + 1, d.top + 1, d.right - 1, d.bottom - 1}
                                 : Box{d.left, d.top, d.right - 1, d.bottom - 1};
        FillBox(fill, brush.color, Spans::DrawMode);
    }
    if (!outline) return;
    const Coord width = std::max(1, pen.width);
    if (width > 1) {
        // The square pen centred on the outline: a band between two rectangles.
        const Coord half = width / 2;
        // The outline runs along column d.right - 1, the last one inside the rectangle. For width
        // 3, inner.right is d.right - 2 and outer.right is d.right + 1, which makes three columns
        // with the outline in the middle.
        const Box outer{d.left - half, d.top - half, d.right - 1 - half + width,
                        d.bottom - 1 - half + width};
        const Box inner{d.left - half + width, d.top - half + width, d.right - 1 - half,
                        d.bottom - 1 - half};
        const auto [first, last] = ClipRows(outer.top, outer.bottom);
        for (int y = first; y < last; ++y) {
            // Rows above and below the hole take one span right across, and so do all rows once
            // the pen is wide enough to close the hole. Two spans there would overlap and cancel
            // under Xor.
            if (y >= inner.top && y < inner.bottom && inner.left < inner.right) {
                ApplySpan(y, outer.left, inner.left, pen.color);
                ApplySpan(y, inner.right, outer.right, pen.color);
            } else {
                ApplySpan(y, outer.left, outer.right, pen.color);
            }
        }
        return;
    }
    const Point saved = m_state.position;
    m_dotPhase = 0;
    const int right = r.right - 1;
    const int bottom = r.bottom - 1;
    // A rectangle one pixel wide or high is drawn as a single line, made one longer because
    // PenLine leaves out its end point. Going round four sides would pass over pixels twice, and
    // Xor would erase them.
    if (r.left == right || r.top == bottom) {
        PenLine({r.left, r.top},
                {right + (r.top == bottom ? 1 : 0), bottom + (r.top == bottom ? 0 : 1)});
    } else {
        // Each side leaves its end point to the next one, so a corner is drawn once. For {0, 0, 4,
        // 3} the sides take 3, 2, 3 and 2 pixels, the 10 on the border. The dot phase runs on from
        // side to side.
        PenLine({r.left, r.top}, {right, r.top});
        PenLine({right, r.top}, {right, bottom});
        PenLine({right, bottom}, {r.left, bottom});
        PenLine({r.left, bottom}, {r.left, r.top});
    }
    m_state.position = saved;
}

void DrawContext::Ellipse(const Rect& r) {
    if (r.IsEmpty()) return;
    const Pen& pen = m_state.pen;
    const Brush& brush = m_state.brush;
    const Coord ox = m_state.origin.x;
    const Coord oy = m_state.origin.y;
    const double cx = (static_cast<double>(r.left) + r.right) / 2.0;
    const double cy = (static_cast<double>(r.top) + r.bottom) / 2.0;
    const double a = (static_cast<double>(r.right) - r.left) / 2.0;
    const double b = (static_cast<double>(r.bottom) - r.top) / 2.0;
    // With a null pen the ring is 0, which makes the inner ellipse equal to the outer one, so the
    // brush covers the whole shape.
    const double ring = pen.style == PenStyle::Null ? 0 : std::max(1, pen.width);
    // Spans are cut one pixel outside the clip, which keeps every visible pixel as it was.
    const double lo = static_cast<double>(m_state.clip.left - ox - 1);
    const double hi = static_cast<double>(m_state.clip.right - ox + 1);
    const auto [first, last] = ClipRows(r.top + oy, r.bottom + oy);
    for (int row = first; row < last; ++row) {
        const Coord y = row - oy;
        const Span outer = EllipseRow(cx, cy, a, b, y, lo, hi);
        if (outer.Empty()) continue;
        const Span inner = EllipseRow(cx, cy, a - ring, b - ring, y, lo, hi);
        // Brush and ring spans do not overlap, so each pixel is combined once. In a 4 x 4 box with
        // a one-pixel pen, row 0 has no inner span and is all pen (1..2), while row 1 has pen at 0
        // and 3 and brush at 1..2. Span ends are inclusive, hence the + 1 for ApplySpan.
        if (brush.style == BrushStyle::Solid && !inner.Empty()) {
            ApplySpan(row, inner.x0 + ox, inner.x1 + 1 + ox, brush.color);
        }
        if (ring == 0) continue;
        if (inner.Empty()) {
            ApplySpan(row, outer.x0 + ox, outer.x1 + 1 + ox, pen.color);
        } else {
            ApplySpan(row, outer.x0 + ox, inner.x0 + ox, pen.color);
            ApplySpan(row, inner.x1 + 1 + ox, outer.x1 + 1 + ox, pen.color);
        }
    }
}

// Goes over the same ring as Ellipse but tests each of its pixels by angle, and draws those met
// when turning counter-clockwise from start to end. The two points only give directions from the
// centre; how far away they lie does not matter.
void DrawContext::Arc(const Rect& r, Point start, Point end) {
    if (r.IsEmpty() || m_state.pen.style == PenStyle::Null) return;
    const Coord ox = m_state.origin.x;
    const Coord oy = m_state.origin.y;
    const double cx = (static_cast<double>(r.left) + r.right) / 2.0;
    const double cy = (static_cast<double>(r.top) + r.bottom) / 2.0;
    const double a = (static_cast<double>(r.right) - r.left) / 2.0;
    const double b = (static_cast<double>(r.bottom) - r.top) / 2.0;
    const double ring = std::max(1, m_state.pen.width);
    constexpr double kTurn = 2.0 * 3.14159265358979323846;
    // Angles grow counter-clockwise on the screen, where y grows downward.
    const auto angleOf = [&](double x, double y) {
        const double t = std::atan2(cy - y, x - cx);
        return t < 0 ? t + kTurn : t;
    };
    const double from = angleOf(start.x, start.y);
    double sweep = angleOf(end.x, end.y) - from;
    // From 350 to 10 degrees the difference is -340 and becomes a sweep of 20. Equal directions
    // give a full turn, so the whole ellipse is drawn.
    if (sweep <= 0) sweep += kTurn;
    const auto inSweep = [&](Coord x, Coord y) {
        // Angles are taken relative to the start, which makes an arc across the zero angle work:
        // with a start of 350 degrees, a pixel at 5 becomes -345, then 15, and lies inside a sweep
        // of 20.
        double t = angleOf(static_cast<double>(x) + 0.5, static_cast<double>(y) + 0.5) - from;
        if (t < 0) t += kTurn;
        return t <= sweep;
    };
    const auto plot = [&](int row, Coord x0, Coord x1) {  // logical [x0, x1) on the device row
        for (Coord x = x0; x < x1; ++x) {
            if (inSweep(x, row - oy)) ApplyPixel(x + ox, row, m_state.pen.color);
        }
    };
    const double lo = static_cast<double>(m_state.clip.left - ox - 1);
    const double hi = static_cast<double>(m_state.clip.right - ox + 1);
    const auto [first, last] = ClipRows(r.top + oy, r.bottom + oy);
    for (int row = first; row < last; ++row) {
        const Coord y = row - oy;
        const Span outer = EllipseRow(cx, cy, a, b, y, lo, hi);
        if (outer.Empty()) continue;
        const Span inner = EllipseRow(cx, cy, a - ring, b - ring, y, lo, hi);
        if (inner.Empty()) {
            plot(row, outer.x0, outer.x1 + 1);
        } else {
            plot(row, outer.x0, inner.x0);
            plot(row, inner.x1 + 1, outer.x1 + 1);
        }
    }
}

void DrawContext::FillRect(const Rect& r, Color color) {
    if (r.IsEmpty()) return;
    FillBox(ToDevice(r), color, Spans::Plain);
}

void DrawContext::FrameRect(const Rect& r, Color color) {
    if (r.IsEmpty()) return;
    FillRect({r.left, r.top, r.right, r.top + 1}, color);
    FillRect({r.left, r.bottom - 1, r.right, r.bottom}, color);
    // The side columns leave out the corner rows, which the two lines above have painted. With a
    // height of 1 or 2 nothing is left for them.
    FillRect({r.left, r.top + 1, r.left + 1, r.bottom - 1}, color);
    FillRect({r.right - 1, r.top + 1, r.right, r.bottom - 1}, color);
}

void DrawContext::InvertRect(const Rect& r) {
    if (r.IsEmpty()) return;
    const DrawMode saved = m_state.drawMode;
    // FillBox reads the draw mode from the state, so it is switched for this one call and put
    // back. The colour passed is ignored by Invert.
    m_state.drawMode = DrawMode::Invert;
    FillBox(ToDevice(r), 0, Spans::DrawMode);
    m_state.drawMode = saved;
}

// Each border is one pixel: its top and left lines in the first colour, then its bottom and
// right lines in the second, which therefore own the top-right and bottom-left corners.
void DrawContext::DrawEdge(const Rect& rect, unsigned edgeKind, unsigned sides) {
    Rect r = rect;
    if (r.IsEmpty()) return;
    struct Border {
        unsigned raisedBit, sunkenBit;
        SysColor raisedTopLeft, raisedBottomRight, sunkenTopLeft, sunkenBottomRight;
    };
    const Border borders[2] = {
        {edge::kRaisedOuter, edge::kSunkenOuter, SysColor::Light3D, SysColor::DarkShadow3D,
         SysColor::Shadow3D, SysColor::Highlight3D},
        {edge::kRaisedInner, edge::kSunkenInner, SysColor::Highlight3D, SysColor::Shadow3D,
         SysColor::DarkShadow3D, SysColor::Light3D},
    };
    for (const Border& b : borders) {
        const bool raised = (edgeKind & b.raisedBit) != 0;
        const bool sunken = (edgeKind & b.sunkenBit) != 0;
        if (!raised && !sunken) continue;
        if (r.IsEmpty()) return;
        // When both bits of a border are set, the raised colours win.
        const Color tl = SystemColor(raised ? b.raisedTopLeft : b.sunkenTopLeft);
        const Color br = SystemColor(raised ? b.raisedBottomRight : b.sunkenBottomRight);
        if (sides & edge::kTop) FillRect({r.left, r.top, r.right, r.top + 1}, tl);
        if (sides & edge::kLeft) FillRect({r.left, r.top, r.left + 1, r.bottom}, tl);
        if (sides & edge::kBottom) FillRect({r.left, r.bottom - 1, r.right, r.bottom}, br);
        if (sides & edge::kRight) FillRect({r.right - 1, r.top, r.right, r.bottom}, br);
        // Only the sides just drawn move inward, so the next border lies against this one and
        // still reaches the edge where a side was left out. With both borders and all sides, {0,
        // 0, 10, 10} shrinks to {1, 1, 9, 9} and the middle fill gets {2, 2, 8, 8}.
        if (sides & edge::kLeft) ++r.left;
        if (sides & edge::kTop) ++r.top;
        if (sides & edge::kRight) --r.right;
        if (sides & edge::kBottom) --r.bottom;
    }
    if (sides & edge::kMiddle) FillRect(r, SystemColor(SysColor::Face3D));
}

Size DrawContext::GetTextExtent(std::string_view text) const {
    return m_state.font.TextExtent(text);
}

void DrawContext::TextOut(Point p, std::string_view text) { DrawText(p, text, nullptr); }

void DrawContext::ExtTextOut(Point p, unsigned options, const Rect& r, std::string_view text) {
    // The fill comes first so that the text lands on top of it, and it happens even for an empty
    // text. r limits the text only when the clipped option is set.
    if (options & text_out::kOpaque) FillRect(r, m_state.backgroundColor);
    DrawText(p, text, (options & text_out::kClipped) ? &r : nullptr);
}

void DrawContext::DrawText(Point p, std::string_view text, const Rect* clip) {
    const FontFace& face = m_state.font.Face();
    const std::u32string chars = DecodeUtf8(text);
    // The glyphs are gathered before any is drawn, because centring, right alignment and the
    // background box all need the total width.
    std::vector<Glyph> glyphs;
    glyphs.reserve(chars.size());
    Coord width = 0;
    for (char32_t ch : chars) {
        glyphs.push_back(face.GetGlyph(ch));
        width += glyphs.back().advance;
    }
    const unsigned align = m_state.textAlign;
    Coord x = p.x;
    // The test asks for all bits of the centre flag; a value with only some of them falls through
    // to the right-align test. The baseline flag below is treated the same way before bottom.
    if ((align & text_align::kCenter) == text_align::kCenter) {
        x -= width / 2;
    } else if (align & text_align::kRight) {
        x -= width;
    }
    // Unless an alignment flag says otherwise, p.y is the top of the text cell. With ascent 12,
    // descent 4 and p.y = 100 the baseline is 112; bottom alignment gives 96 and baseline
    // alignment 100.
    Coord baseline = Coord{p.y} + face.Ascent();
    if ((align & text_align::kBaseline) == text_align::kBaseline) {
        baseline = p.y;
    } else if (align & text_align::kBottom) {
        baseline = Coord{p.y} - face.Descent();
    }

    // This has to be a copy, since IntersectClip overwrites the clip in the state. Putting it back
    // at the end confines the narrower clip to this one text.
    const Rect savedClip = m_state.clip;
    if (clip) IntersectClip(*clip);
    const Coord ox = m_state.origin.x;
    const Coord oy = m_state.origin.y;
    // The background must be down before the glyphs, because BlendPixel mixes the text colour with
    // whatever is already in the bitmap.
    if (m_state.backgroundMode == BackgroundMode::Opaque) {
        FillBox(
            {x + ox, baseline - face.Ascent() + oy, x + width + ox, baseline + face.Descent() + oy},
            m_state.backgroundColor, Spans::Plain);
    }
    const Color color = m_state.textColor;
    const Rect& c = m_state.clip;
    Coord penX = x;
    for (const Glyph& g : glyphs) {
        const Coord gx = penX + g.left + ox;
        const Coord gy = baseline - g.top + oy;
        // The pen advances before the clip test, so a glyph that is skipped still keeps its room
        // and the ones after it stay in place.
        penX += g.advance;
        if (gx + g.width <= c.left || gx >= c.right || gy + g.rows <= c.top || gy >= c.bottom) {
            continue;
        }
        for (int row = 0; row < g.rows; ++row) {
            const std::uint8_t* cov = g.coverage.data() + static_cast<std::size_t>(row) * g.width;
            for (int col = 0; col < g.width; ++col) BlendPixel(gx + col, gy + row, color, cov[col]);
        }
    }
    // Drawn while the narrower clip is still in force, so the underline is cut in the same way as
    // the glyphs.
    if (m_state.font.Descriptor().underline && width > 0) {
        const Coord top = baseline + face.UnderlineOffset() + oy;
        FillBox({x + ox, top, x + width + ox, top + face.UnderlineThickness()}, color,
                Spans::Plain);
    }
    m_state.clip = savedClip;
}

void DrawContext::BitBlt(Point dest, const Bitmap& source, const Rect& sourceRect, RasterOp op) {
    const Rect src = sourceRect.Intersect({0, 0, source.Width(), source.Height()});
    if (src.IsEmpty()) return;
    // device x = source x + ddx
    const Coord ddx = Coord{dest.x} + m_state.origin.x - sourceRect.left;
    // Both offsets use the uncut sourceRect, so trimming it to the bitmap does not shift the
    // picture. With dest.x = 10, origin 0 and sourceRect.left = -2, source column 0 lands on
    // device column 12.
    const Coord ddy = Coord{dest.y} + m_state.origin.y - sourceRect.top;
    const Rect d =
        ToRect(src.left + ddx, src.top + ddy, src.right + ddx, src.bottom + ddy, m_state.clip);
    if (d.IsEmpty()) return;
    for (int y = d.top; y < d.bottom; ++y) {
        const std::uint8_t* s = source.Scanline(static_cast<int>(y - ddy)) + (d.left - ddx) * 3;
        std::uint8_t* t = m_target.Scanline(y) + d.left * 3;
        const int bytes = d.Width() * 3;
        m_visits += static_cast<std::uint64_t>(d.Width());
        // The raster operation alone decides how the bytes combine; the draw mode is not
        // consulted.
        switch (op) {
            case RasterOp::Copy:
                std::copy(s, s + bytes, t);
                break;
            case RasterOp::Xor:
                for (int i = 0; i < bytes; ++i) t[i] ^= s[i];
                break;
            case RasterOp::And:
                for (int i = 0; i < bytes; ++i) t[i] &= s[i];
                break;
            case RasterOp::Or:
                for (int i = 0; i < bytes; ++i) t[i] |= s[i];
                break;
        }
    }
}

void DrawContext::StretchBlt(const Rect& dest, const Bitmap& source, const Rect& sourceRect) {
    StretchCore(dest, source, sourceRect, nullptr);
}

void DrawContext::StretchBlt(const Rect& dest, const Bitmap& source, const Rect& sourceRect,
                             const AlphaMask& mask) {
    // StretchCore reads the mask at the source pixel's own row and column, so both must have the
    // same size. An empty mask is passed on as null, which stands for fully opaque.
    BV_ASSERT(
        mask.IsEmpty() || (mask.Width() == source.Width() && mask.Height() == source.Height()),
        "mask and source differ in size");
    StretchCore(dest, source, sourceRect, mask.IsEmpty() ? nullptr : &mask);
}

void DrawContext::StretchCore(const Rect& dest, const Bitmap& source, const Rect& sourceRect,
                              const AlphaMask* mask) {
    if (dest.IsEmpty() || sourceRect.IsEmpty() || source.IsEmpty()) return;
    const Box devDest = ToDevice(dest);
    const Rect d = ToRect(devDest.left, devDest.top, devDest.right, devDest.bottom, m_state.clip);
    if (d.IsEmpty()) return;
    // The scale comes from the whole destination box, not its clipped part, so redrawing through a
    // small clip picks the same source pixels as a full draw.
    const Wide dw = devDest.right - devDest.left;
    const Wide dh = devDest.bottom - devDest.top;
    const Wide sw = Coord{sourceRect.right} - sourceRect.left;
    const Wide sh = Coord{sourceRect.bottom} - sourceRect.top;
    // Source column of each destination column: the one under the destination pixel's centre.
    // Outside the source bitmap is -1, which is not drawn.
    const auto sourceAt = [](Coord start, Coord offset, Wide span, Wide size, int limit) {
        // Stretching 2 columns onto 5 gives (2 * offset + 1) * 2 / 10, that is 0, 0, 1, 1, 1;
        // shrinking 4 onto 2 picks columns 1 and 3. The product can pass 64 bits for large
        // rectangles, hence the wide type.
        const Wide at = start + (Wide{2} * offset + 1) * span / (Wide{2} * size);
        return at < 0 || at >= limit ? -1 : static_cast<int>(at);
    };
    // The column mapping is the same for each row, so it is worked out once. Entry 0 belongs to
    // d.left, not to the left edge of the unclipped destination.
    std::vector<int> columns(static_cast<std::size_t>(d.Width()));
    for (int x = d.left; x < d.right; ++x) {
        columns[x - d.left] = sourceAt(sourceRect.left, x - devDest.left, sw, dw, source.Width());
    }
    for (int y = d.top; y < d.bottom; ++y) {
        const int sy = sourceAt(sourceRect.top, y - devDest.top, sh, dh, source.Height());
        if (sy < 0) continue;
        const std::uint8_t* srow = source.Scanline(sy);
        const std::uint8_t* arow = mask ? mask->Row(sy) : nullptr;
        std::uint8_t* t = m_target.Scanline(y) + d.left * 3;
        m_visits += static_cast<std::uint64_t>(d.Width());
        for (int x = d.left; x < d.right; ++x, t += 3) {
            const int sx = columns[x - d.left];
            if (sx < 0) continue;
            const std::uint8_t* s = srow + sx * 3;
            // Opacity is taken from the same source pixel as the colour. At 0 the target keeps its
            // value, and t still steps on in the loop header.
            const int alpha = arow ? arow[sx] : 255;
            if (alpha >= 255) {
                t[0] = s[0];
                t[1] = s[1];
                t[2] = s[2];
            } else if (alpha > 0) {
                t[0] = Blend(t[0], s[0], alpha);
                t[1] = Blend(t[1], s[1], alpha);
                t[2] = Blend(t[2], s[2], alpha);
            }
        }
    }
}

}  // namespace platform::gfx
