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

std::uint8_t Blend(int dst, int src, int alpha) {
    return static_cast<std::uint8_t>((dst * (255 - alpha) + src * alpha + 127) / 255);
}

// Ellipse rows: the pixels of row y whose centres lie inside the ellipse inscribed in the
// box (cx, cy centre, a, b radii, all in pixel-edge units). Empty when x0 > x1.
struct Span {
    int x0 = 1;
    int x1 = 0;
    bool Empty() const { return x0 > x1; }
};

Span EllipseRow(double cx, double cy, double a, double b, int y) {
    if (a <= 0 || b <= 0) return {};
    const double fy = (y + 0.5 - cy) / b;
    if (fy * fy > 1.0) return {};
    const double hw = a * std::sqrt(1.0 - fy * fy);
    Span s;
    s.x0 = static_cast<int>(std::ceil(cx - hw - 0.5));
    s.x1 = static_cast<int>(std::floor(cx + hw - 0.5));
    return s;
}

}  // namespace

DrawContext::DrawContext(Bitmap& target) : m_target(target) {
    m_state.clip = {0, 0, target.Width(), target.Height()};
}

void DrawContext::SetClip(const Rect& logical) {
    const Rect bounds{0, 0, m_target.Width(), m_target.Height()};
    m_state.clip = logical.Offset(m_state.origin.x, m_state.origin.y).Intersect(bounds);
}

void DrawContext::IntersectClip(const Rect& logical) {
    m_state.clip = logical.Offset(m_state.origin.x, m_state.origin.y).Intersect(m_state.clip);
}

void DrawContext::ResetClip() { m_state.clip = {0, 0, m_target.Width(), m_target.Height()}; }

Rect DrawContext::GetClip() const {
    return m_state.clip.Offset(-m_state.origin.x, -m_state.origin.y);
}

void DrawContext::ApplyPixel(int dx, int dy, Color color) {
    if (!m_state.clip.Contains({dx, dy})) return;
    CombineBgr(m_target.Scanline(dy) + dx * 3, color, m_state.drawMode);
}

void DrawContext::ApplySpan(int dy, int dx0, int dx1, Color color) {
    const Rect& c = m_state.clip;
    if (dy < c.top || dy >= c.bottom) return;
    dx0 = std::max(dx0, c.left);
    dx1 = std::min(dx1, c.right);
    if (dx0 >= dx1) return;
    std::uint8_t* p = m_target.Scanline(dy) + dx0 * 3;
    for (int x = dx0; x < dx1; ++x, p += 3) CombineBgr(p, color, m_state.drawMode);
}

void DrawContext::PlainSpan(int dy, int dx0, int dx1, Color color) {
    const Rect& c = m_state.clip;
    if (dy < c.top || dy >= c.bottom) return;
    dx0 = std::max(dx0, c.left);
    dx1 = std::min(dx1, c.right);
    if (dx0 >= dx1) return;
    std::uint8_t* p = m_target.Scanline(dy) + dx0 * 3;
    for (int x = dx0; x < dx1; ++x, p += 3) StoreBgr(p, color);
}

void DrawContext::BlendPixel(int dx, int dy, Color color, int coverage) {
    if (coverage <= 0 || !m_state.clip.Contains({dx, dy})) return;
    std::uint8_t* p = m_target.Scanline(dy) + dx * 3;
    if (coverage >= 255) {
        StoreBgr(p, color);
        return;
    }
    p[0] = Blend(p[0], BlueOf(color), coverage);
    p[1] = Blend(p[1], GreenOf(color), coverage);
    p[2] = Blend(p[2], RedOf(color), coverage);
}

void DrawContext::PenPoint(int lx, int ly, bool on) {
    const Pen& pen = m_state.pen;
    if (on) {
        ApplyPixel(lx + m_state.origin.x, ly + m_state.origin.y, pen.color);
    } else if (m_state.backgroundMode == BackgroundMode::Opaque) {
        ApplyPixel(lx + m_state.origin.x, ly + m_state.origin.y, m_state.backgroundColor);
    }
}

// Bresenham from 'from' towards 'to', leaving out 'to' itself. A wider pen stamps a square of
// its width centred on each point; the stamps are gathered first so that XOR and invert touch
// each pixel once.
void DrawContext::PenLine(Point from, Point to) {
    const Pen& pen = m_state.pen;
    if (pen.style == PenStyle::Null) return;
    const int width = std::max(1, pen.width);
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    std::vector<Point> points;
    int err = dx + dy;
    int x = from.x;
    int y = from.y;
    while (x != to.x || y != to.y) {
        points.push_back({x, y});
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    if (width == 1) {
        for (const Point& p : points) {
            bool on = true;
            if (pen.style == PenStyle::Dot) {
                on = (m_dotPhase % 6) < 3;
                m_dotPhase = (m_dotPhase + 1) % 6;
            }
            PenPoint(p.x, p.y, on);
        }
        return;
    }
    if (points.empty()) return;
    const int half = width / 2;
    int minX = points.front().x, maxX = minX, minY = points.front().y, maxY = minY;
    for (const Point& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int boxX = minX - half;
    const int boxY = minY - half;
    const int boxW = maxX - minX + width;
    const int boxH = maxY - minY + width;
    std::vector<std::uint8_t> covered(static_cast<std::size_t>(boxW) * boxH, 0);
    for (const Point& p : points) {
        for (int yy = 0; yy < width; ++yy) {
            std::uint8_t* row =
                covered.data() + static_cast<std::size_t>(p.y - half - boxY + yy) * boxW;
            std::fill(row + (p.x - half - boxX), row + (p.x - half - boxX) + width, 1);
        }
    }
    for (int yy = 0; yy < boxH; ++yy) {
        for (int xx = 0; xx < boxW; ++xx) {
            if (covered[static_cast<std::size_t>(yy) * boxW + xx]) {
                ApplyPixel(boxX + xx + m_state.origin.x, boxY + yy + m_state.origin.y, pen.color);
            }
        }
    }
}

void DrawContext::MoveTo(Point p) {
    m_state.position = p;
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
    const Point o = m_state.origin;
    const bool outline = pen.style != PenStyle::Null;
    if (brush.style == BrushStyle::Solid) {
        // Without a pen Windows leaves the right and bottom lines out of the fill as well.
        const Rect fill = outline ? Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}
                                  : Rect{r.left, r.top, r.right - 1, r.bottom - 1};
        for (int y = fill.top; y < fill.bottom; ++y) {
            ApplySpan(y + o.y, fill.left + o.x, fill.right + o.x, brush.color);
        }
    }
    if (!outline) return;
    const int width = std::max(1, pen.width);
    if (width > 1) {
        // The square pen centred on the outline: a band between two rectangles.
        const int half = width / 2;
        const Rect outer{r.left - half, r.top - half, r.right - 1 - half + width,
                         r.bottom - 1 - half + width};
        const Rect inner{r.left - half + width, r.top - half + width, r.right - 1 - half,
                         r.bottom - 1 - half};
        for (int y = outer.top; y < outer.bottom; ++y) {
            if (y >= inner.top && y < inner.bottom && inner.left < inner.right) {
                ApplySpan(y + o.y, outer.left + o.x, inner.left + o.x, pen.color);
                ApplySpan(y + o.y, inner.right + o.x, outer.right + o.x, pen.color);
            } else {
                ApplySpan(y + o.y, outer.left + o.x, outer.right + o.x, pen.color);
            }
        }
        return;
    }
    const Point saved = m_state.position;
    m_dotPhase = 0;
    const int right = r.right - 1;
    const int bottom = r.bottom - 1;
    if (r.Width() == 1 || r.Height() == 1) {
        PenLine({r.left, r.top},
                {right + (r.Height() == 1 ? 1 : 0), bottom + (r.Height() == 1 ? 0 : 1)});
    } else {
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
    const Point o = m_state.origin;
    const double cx = (r.left + r.right) / 2.0;
    const double cy = (r.top + r.bottom) / 2.0;
    const double a = r.Width() / 2.0;
    const double b = r.Height() / 2.0;
    const int ring = pen.style == PenStyle::Null ? 0 : std::max(1, pen.width);
    for (int y = r.top; y < r.bottom; ++y) {
        const Span outer = EllipseRow(cx, cy, a, b, y);
        if (outer.Empty()) continue;
        const Span inner = EllipseRow(cx, cy, a - ring, b - ring, y);
        if (brush.style == BrushStyle::Solid && !inner.Empty()) {
            ApplySpan(y + o.y, inner.x0 + o.x, inner.x1 + 1 + o.x, brush.color);
        }
        if (ring == 0) continue;
        if (inner.Empty()) {
            ApplySpan(y + o.y, outer.x0 + o.x, outer.x1 + 1 + o.x, pen.color);
        } else {
            ApplySpan(y + o.y, outer.x0 + o.x, inner.x0 + o.x, pen.color);
            ApplySpan(y + o.y, inner.x1 + 1 + o.x, outer.x1 + 1 + o.x, pen.color);
        }
    }
}

void DrawContext::FillRect(const Rect& r, Color color) {
    if (r.IsEmpty()) return;
    const Point o = m_state.origin;
    for (int y = r.top; y < r.bottom; ++y) PlainSpan(y + o.y, r.left + o.x, r.right + o.x, color);
}

void DrawContext::FrameRect(const Rect& r, Color color) {
    if (r.IsEmpty()) return;
    FillRect({r.left, r.top, r.right, r.top + 1}, color);
    FillRect({r.left, r.bottom - 1, r.right, r.bottom}, color);
    FillRect({r.left, r.top + 1, r.left + 1, r.bottom - 1}, color);
    FillRect({r.right - 1, r.top + 1, r.right, r.bottom - 1}, color);
}

void DrawContext::InvertRect(const Rect& r) {
    if (r.IsEmpty()) return;
    const DrawMode saved = m_state.drawMode;
    m_state.drawMode = DrawMode::Invert;
    const Point o = m_state.origin;
    for (int y = r.top; y < r.bottom; ++y) ApplySpan(y + o.y, r.left + o.x, r.right + o.x, 0);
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
        const Color tl = SystemColor(raised ? b.raisedTopLeft : b.sunkenTopLeft);
        const Color br = SystemColor(raised ? b.raisedBottomRight : b.sunkenBottomRight);
        if (sides & edge::kTop) FillRect({r.left, r.top, r.right, r.top + 1}, tl);
        if (sides & edge::kLeft) FillRect({r.left, r.top, r.left + 1, r.bottom}, tl);
        if (sides & edge::kBottom) FillRect({r.left, r.bottom - 1, r.right, r.bottom}, br);
        if (sides & edge::kRight) FillRect({r.right - 1, r.top, r.right, r.bottom}, br);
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

void DrawContext::TextOut(Point p, std::string_view text) { DrawText(p, text, nullptr, true); }

void DrawContext::ExtTextOut(Point p, unsigned options, const Rect& r, std::string_view text) {
    if (options & text_out::kOpaque) FillRect(r, m_state.backgroundColor);
    DrawText(p, text, (options & text_out::kClipped) ? &r : nullptr, true);
}

void DrawContext::DrawText(Point p, std::string_view text, const Rect* clip, bool fillCell) {
    const FontFace& face = m_state.font.Face();
    const std::u32string chars = DecodeUtf8(text);
    std::vector<Glyph> glyphs;
    glyphs.reserve(chars.size());
    int width = 0;
    for (char32_t ch : chars) {
        glyphs.push_back(face.GetGlyph(ch));
        width += glyphs.back().advance;
    }
    const unsigned align = m_state.textAlign;
    int x = p.x;
    if ((align & text_align::kCenter) == text_align::kCenter) {
        x -= width / 2;
    } else if (align & text_align::kRight) {
        x -= width;
    }
    int baseline = p.y + face.Ascent();
    if ((align & text_align::kBaseline) == text_align::kBaseline) {
        baseline = p.y;
    } else if (align & text_align::kBottom) {
        baseline = p.y - face.Descent();
    }

    const Rect savedClip = m_state.clip;
    if (clip) IntersectClip(*clip);
    if (fillCell && m_state.backgroundMode == BackgroundMode::Opaque) {
        FillRect({x, baseline - face.Ascent(), x + width, baseline + face.Descent()},
                 m_state.backgroundColor);
    }
    const Point o = m_state.origin;
    const Color color = m_state.textColor;
    int penX = x;
    for (const Glyph& g : glyphs) {
        const int gx = penX + g.left + o.x;
        const int gy = baseline - g.top + o.y;
        for (int row = 0; row < g.rows; ++row) {
            const std::uint8_t* cov = g.coverage.data() + static_cast<std::size_t>(row) * g.width;
            for (int col = 0; col < g.width; ++col) BlendPixel(gx + col, gy + row, color, cov[col]);
        }
        penX += g.advance;
    }
    if (m_state.font.Descriptor().underline && width > 0) {
        const int top = baseline + face.UnderlineOffset();
        FillRect({x, top, x + width, top + face.UnderlineThickness()}, color);
    }
    m_state.clip = savedClip;
}

void DrawContext::BitBlt(Point dest, const Bitmap& source, const Rect& sourceRect, RasterOp op) {
    const Rect src = sourceRect.Intersect({0, 0, source.Width(), source.Height()});
    if (src.IsEmpty()) return;
    const int ddx = dest.x + m_state.origin.x - sourceRect.left;  // device x = source x + ddx
    const int ddy = dest.y + m_state.origin.y - sourceRect.top;
    const Rect d = src.Offset(ddx, ddy).Intersect(m_state.clip);
    if (d.IsEmpty()) return;
    for (int y = d.top; y < d.bottom; ++y) {
        const std::uint8_t* s = source.Scanline(y - ddy) + (d.left - ddx) * 3;
        std::uint8_t* t = m_target.Scanline(y) + d.left * 3;
        const int bytes = d.Width() * 3;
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
    BV_ASSERT(
        mask.IsEmpty() || (mask.Width() == source.Width() && mask.Height() == source.Height()),
        "mask and source differ in size");
    StretchCore(dest, source, sourceRect, mask.IsEmpty() ? nullptr : &mask);
}

void DrawContext::StretchCore(const Rect& dest, const Bitmap& source, const Rect& sourceRect,
                              const AlphaMask* mask) {
    if (dest.IsEmpty() || sourceRect.IsEmpty() || source.IsEmpty()) return;
    const Rect devDest = dest.Offset(m_state.origin.x, m_state.origin.y);
    const Rect d = devDest.Intersect(m_state.clip);
    if (d.IsEmpty()) return;
    const long long dw = devDest.Width();
    const long long dh = devDest.Height();
    const long long sw = sourceRect.Width();
    const long long sh = sourceRect.Height();
    // Source column of each destination column: the one under the destination pixel's centre.
    std::vector<int> columns(static_cast<std::size_t>(d.Width()));
    for (int x = d.left; x < d.right; ++x) {
        columns[x - d.left] =
            sourceRect.left + static_cast<int>(((2LL * (x - devDest.left) + 1) * sw) / (2 * dw));
    }
    for (int y = d.top; y < d.bottom; ++y) {
        const int sy =
            sourceRect.top + static_cast<int>(((2LL * (y - devDest.top) + 1) * sh) / (2 * dh));
        if (sy < 0 || sy >= source.Height()) continue;
        const std::uint8_t* srow = source.Scanline(sy);
        const std::uint8_t* arow = mask ? mask->Row(sy) : nullptr;
        std::uint8_t* t = m_target.Scanline(y) + d.left * 3;
        for (int x = d.left; x < d.right; ++x, t += 3) {
            const int sx = columns[x - d.left];
            if (sx < 0 || sx >= source.Width()) continue;
            const std::uint8_t* s = srow + sx * 3;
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
