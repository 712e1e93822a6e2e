#pragma once
// The concrete figure base of every element kind: skin controls, hotspots, the compass, the
// tour-path nodes, the link-map markers and the two dialog figures. It embeds the eight resize
// handles, paints, hit-tests, moves and resizes once for all kinds under the lock rule, and
// offers the drawing routines the kinds combine in their Draw.
//
// The drawing routines work on the element's rectangle unless given one; a colour or font of
// std::nullopt means the default tool of CDrawingTools. Each leaves the draw context's state
// (pen, brush, font, colours, alignment, modes, clip) as it found it.

#include "model/COlePicture.h"
#include "model/figure/CFigure.h"
#include "model/figure/CResizeHandle.h"
#include "platform/gfx/Geometry.h"

#include "document/skin/CSkinElementType.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::gfx {
class Font;
}

class CElement : public CFigure {
public:
    // Unlocked, with handle slot i bound to the embedded handle of index i.
    CElement();
    ~CElement() override;

    void OnMoveEnd() override {}
    // Draws through Draw.
    void Paint(platform::gfx::DrawContext& dc) override { Draw(dc); }
    // All four edges belong to the element: left <= x <= left + width, likewise for y.
    bool HitTest(int x, int y) const override;
    // Nothing on a locked element; otherwise left then top through the setters.
    void MoveBy(int dx, int dy) override;
    // SetRect unless locked; OnBoundsChanged in either case.
    void SetBounds(int left, int top, int width, int height) override;

    // The skin element a writer appends for this element, with paths written relative to the
    // folder of the document file as each kind says; an empty skin element here.
    virtual CSkinElementType ExportSkinElement(const std::string& documentPath) const;
    // Called by SetBounds after every call, whether the rectangle changed or not.
    virtual void OnBoundsChanged() {}
    // Element kinds draw themselves here; nothing in the base.
    virtual void Draw(platform::gfx::DrawContext& dc);

    // Places the element through the four setters without looking at the lock flag (readers
    // place locked elements this way); a size at or below the minimum is set to it again.
    void SetRect(int left, int top, int width, int height);
    // (left, top, left + width, top + height), from the getters.
    platform::gfx::Rect GetRect() const;

protected:
    // One line of text in the element's rectangle, clipped to it, vertically centred; align
    // is a text alignment (0 left, 2 right, 6 centred) anchoring the text 2 pixels inside the
    // left edge, 2 pixels inside the right edge or at the middle; the background shows through.
    void DrawText(platform::gfx::DrawContext& dc, unsigned align,
                  std::optional<platform::gfx::Color> color, std::string_view text,
                  const std::optional<platform::gfx::Font>& font) const;
    // The element's rectangle outlined (DrawFrameRect).
    void DrawBorder(platform::gfx::DrawContext& dc,
                    std::optional<platform::gfx::Color> color) const;
    // The rectangle outlined with a thin solid pen of the colour (black by default); the inside
    // is not painted.
    void DrawFrameRect(platform::gfx::DrawContext& dc, std::optional<platform::gfx::Color> color,
                       const platform::gfx::Rect& rect) const;
    // The element's rectangle filled with the colour (white by default).
    void FillBounds(platform::gfx::DrawContext& dc,
                    std::optional<platform::gfx::Color> color) const;
    // The same, one pixel in from every edge.
    void FillInside(platform::gfx::DrawContext& dc,
                    std::optional<platform::gfx::Color> color) const;
    // The picture in the element's rectangle, stretched or 1:1 from its top-left corner and
    // clipped to it. A holder with neither a picture nor a colour draws nothing.
    void DrawPicture(platform::gfx::DrawContext& dc, const COlePicture& picture,
                     COlePicture::Stretch stretch) const;
    // The same, one pixel in from every edge.
    void DrawPictureInside(platform::gfx::DrawContext& dc, const COlePicture& picture,
                           COlePicture::Stretch stretch) const;
    // The picture 1:1, centred in the element's rectangle.
    void DrawPictureCentered(platform::gfx::DrawContext& dc, const COlePicture& picture) const;
    // The picture 1:1, centred in the rectangle: a smaller picture is moved in by half the
    // difference, a larger one shows its middle part (halves rounded toward zero).
    void DrawPictureCenteredIn(platform::gfx::DrawContext& dc, const COlePicture& picture,
                               const platform::gfx::Rect& rect) const;

private:
    platform::gfx::Rect InsideRect() const;

    CBottomHandle m_bottomHandle;
    CRightHandle m_rightHandle;
    CBottomLeftHandle m_bottomLeftHandle;
    CBottomRightHandle m_bottomRightHandle;
    CLeftHandle m_leftHandle;
    CTopLeftHandle m_topLeftHandle;
    CTopRightHandle m_topRightHandle;
    CTopHandle m_topHandle;
};
