/*
 * Carries the position, hit-test and painting work that element kinds share. Changes to the
 * rectangle go through the virtual setters; MoveBy and SetBounds check the lock first, while
 * SetRect does not. The drawing helpers take their area from GetRect unless given one and fall
 * back on CDrawingTools for a colour or font not given. Those that select a pen, brush or font do
 * so under a DrawStateSaver. Edge sums are made in 64 bits, since left plus width can pass the int
 * range.
 */
#include "model/figure/CElement.h"

#include "model/figure/CDrawingTools.h"
#include "platform/gfx/DrawContext.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace gfx = platform::gfx;

CElement::CElement() {
    // The order is the handle index, and the selection tool takes the first handle that answers.
    // On an element of width 0 the bottom and bottom-right squares overlap by a pixel column, and
    // the bottom one, index 0, comes first.
    CResizeHandle* handles[kHandleCount] = {
        &m_bottomHandle, &m_rightHandle,   &m_bottomLeftHandle, &m_bottomRightHandle,
        &m_leftHandle,   &m_topLeftHandle, &m_topRightHandle,   &m_topHandle};
    for (int i = 0; i < kHandleCount; ++i) {
        SetHandle(i, handles[i]);
        handles[i]->SetOwner(this);
    }
}

CElement::~CElement() = default;

bool CElement::HitTest(int x, int y) const {
    const std::int64_t left = GetLeft();
    const std::int64_t top = GetTop();
    // Both ends count: left 10 and width 5 accept x from 10 to 15, and an element of size 0 can
    // still be hit at its one point.
    return left <= x && x <= left + GetWidth() && top <= y && y <= top + GetHeight();
}

void CElement::MoveBy(int dx, int dy) {
    if (IsLocked()) return;
    // Held to the int range: a hostile file may place a control at its end.
    SetLeft(gfx::ClampCoordinate(std::int64_t{GetLeft()} + dx));
    SetTop(gfx::ClampCoordinate(std::int64_t{GetTop()} + dy));
}

void CElement::SetBounds(int left, int top, int width, int height) {
    if (!IsLocked()) SetRect(left, top, width, height);
    // Outside the lock test on purpose: an override must expect calls in which the rectangle
    // stayed as it was.
    OnBoundsChanged();
}

CSkinElementType CElement::ExportSkinElement(const std::string&) const {
    return CSkinElementType();
}

void CElement::Draw(gfx::DrawContext&) {}

void CElement::SetRect(int left, int top, int width, int height) {
    SetLeft(left);
    SetTop(top);
    SetWidth(width);
    SetHeight(height);
    // The sizes are read back through the getters because an overriding setter may have stored
    // something other than the value passed.
    if (GetWidth() <= kMinimumWidth) SetWidth(kMinimumWidth);
    if (GetHeight() <= kMinimumHeight) SetHeight(kMinimumHeight);
}

// The right and bottom edges are summed in 64 bits and held to the int range: a hostile file may
// place a control at 2147483647.
gfx::Rect CElement::GetRect() const {
    const std::int64_t left = GetLeft();
    const std::int64_t top = GetTop();
    return {GetLeft(), GetTop(), gfx::ClampCoordinate(left + GetWidth()),
            gfx::ClampCoordinate(top + GetHeight())};
}

gfx::Rect CElement::InsideRect() const { return GetRect().Inset(1); }

void CElement::DrawText(gfx::DrawContext& dc, unsigned align, std::optional<gfx::Color> color,
                        std::string_view text, const std::optional<gfx::Font>& font) const {
    const CDrawingTools& tools = CDrawingTools::Instance();
    gfx::DrawStateSaver saver(dc);
    dc.SetFont(font ? *font : tools.GetFont());
    dc.SetTextColor(color ? *color : tools.GetTextColor());
    dc.SetTextAlign(align);
    dc.SetBackgroundMode(gfx::BackgroundMode::Transparent);
    // Measured only after SetFont, as the extent depends on the font selected in the context.
    const gfx::Size extent = dc.GetTextExtent(text);
    const std::int64_t left = GetLeft();
    const std::int64_t width = GetWidth();
    // Each half is rounded by itself: top 100, height 30 and a text height of 13 give 100 + 15 - 6
    // = 109.
    const int y =
        gfx::ClampCoordinate(std::int64_t{GetTop()} + GetHeight() / 2 - extent.height / 2);
    // The anchor for centred text, kept for every align value other than exactly kLeft or kRight.
    // With left 10 and width 100 the anchors are 60, 12 and 108.
    std::int64_t x = left + width / 2;
    if (align == gfx::text_align::kLeft) {
        x = left + 2;
    } else if (align == gfx::text_align::kRight) {
        x = left + width - 2;
    }
    dc.ExtTextOut({gfx::ClampCoordinate(x), y}, gfx::text_out::kClipped, GetRect(), text);
}

void CElement::DrawBorder(gfx::DrawContext& dc, std::optional<gfx::Color> color) const {
    DrawFrameRect(dc, color, GetRect());
}

void CElement::DrawFrameRect(gfx::DrawContext& dc, std::optional<gfx::Color> color,
                             const gfx::Rect& rect) const {
    gfx::DrawStateSaver saver(dc);
    dc.SetPen(color ? gfx::Pen{*color, 0, gfx::PenStyle::Solid}
                    : CDrawingTools::Instance().GetPen());
    // A hollow brush keeps Rectangle from painting over what is already drawn inside.
    dc.SetBrush({0, gfx::BrushStyle::Hollow});
    dc.Rectangle(rect);
}

void CElement::FillBounds(gfx::DrawContext& dc, std::optional<gfx::Color> color) const {
    dc.FillRect(GetRect(), color ? *color : CDrawingTools::Instance().GetBrush().color);
}

void CElement::FillInside(gfx::DrawContext& dc, std::optional<gfx::Color> color) const {
    dc.FillRect(InsideRect(), color ? *color : CDrawingTools::Instance().GetBrush().color);
}

void CElement::DrawPicture(gfx::DrawContext& dc, const COlePicture& picture,
                           COlePicture::Stretch stretch) const {
    gfx::DrawStateSaver saver(dc);
    picture.Draw(dc, GetRect(), 0, 0, stretch);
}

void CElement::DrawPictureInside(gfx::DrawContext& dc, const COlePicture& picture,
                                 COlePicture::Stretch stretch) const {
    gfx::DrawStateSaver saver(dc);
    picture.Draw(dc, InsideRect(), 0, 0, stretch);
}

void CElement::DrawPictureCentered(gfx::DrawContext& dc, const COlePicture& picture) const {
    DrawPictureCenteredIn(dc, picture, GetRect());
}

void CElement::DrawPictureCenteredIn(gfx::DrawContext& dc, const COlePicture& picture,
                                     const gfx::Rect& rect) const {
    if (!picture.IsValid()) return;
    // Differences of a box and a picture size, each up to the whole int range, in 64 bits.
    const std::int64_t boxWidth = rect.Width();
    const std::int64_t boxHeight = rect.Height();
    const std::int64_t width = picture.GetWidth();
    const std::int64_t height = picture.GetHeight();
    // Each axis is settled alone, and at most one of its two offsets is above 0. In a box 100
    // wide, a picture 40 wide gets destX 30 and sourceX 0, and one 160 wide gets destX 0 and
    // sourceX 30.
    const int destX = gfx::ClampCoordinate(width < boxWidth ? (boxWidth - width) / 2 : 0);
    const int destY = gfx::ClampCoordinate(height < boxHeight ? (boxHeight - height) / 2 : 0);
    const int sourceX = gfx::ClampCoordinate(width > boxWidth ? (width - boxWidth) / 2 : 0);
    const int sourceY = gfx::ClampCoordinate(height > boxHeight ? (height - boxHeight) / 2 : 0);
    gfx::DrawStateSaver saver(dc);
    picture.DrawPart(dc, rect, destX, destY, sourceX, sourceY);
}
