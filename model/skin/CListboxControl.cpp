/*
 * Draws a preview of a list box on the skin page and describes its stored look in one field table.
 * The constructor takes the starting colours and font from that table, setters change them, and
 * LoadPicture has to run before Draw for a font to be there. Draw paints from back to front:
 * frame, background, name, then the scroll bar's track, arrows and bar, whose colour and picture
 * come from the shared window control.
 */
#include "model/skin/CListboxControl.h"

#include "model/CElementServices.h"
#include "model/CElementVisitor.h"
#include "model/skin/CWindowControl.h"
#include "model/skin/ControlFields.h"
#include "model/skin/TabledControlBodies.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

#include "document/skin/CListboxControlType.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace gfx = platform::gfx;
using platform::resources::LoadString;

namespace {

// Where the scroll bar's bar sits: 0.382 of the height down, as a single-precision constant
// (0.381999999284744) with the sum formed in extended precision, so a 50-pixel list puts it
// at 17.
int BarTop(int top, int height) {
    constexpr float kBarFraction = 0.382f;
    const long double sum =
        static_cast<long double>(top) + static_cast<long double>(height) * kBarFraction - 2.0L;
    // Truncates before clamping. With top 10 and height 3 the sum is 9.146, which becomes 9 and is
    // raised to 10, so the bar does not start above the list. The upper limit keeps the cast
    // within int.
    return static_cast<int>(
        std::clamp<long double>(std::trunc(sum), top, std::numeric_limits<int>::max()));
}

}  // namespace

template class TabledControl<CListboxControl, CListboxControlType>;

CListboxControl::CListboxControl() { SetInitialValues(); }

const CListboxControl::FieldTable& CListboxControl::GetFields() {
    using L = CListboxControl;
    using R = CListboxControlType;
    // Built once, on the first call. The order of the entries is the row order, while
    // recordPosition is the place in the stored record: the background is the first row but has
    // position 5, after the border's 4.
    static const FieldTable fields = fields::Join<L, R>({
        {fields::ColorField<L, R>{.value = fields::On<&L::GetBackColor, &L::SetBackColor>{},
                                  .stored = fields::Stored<&R::GetBackColor, &R::AddBackColor>{},
                                  .label = res::kStrListboxBackColorLabel,
                                  .description = res::kStrListboxBackColorDescription,
                                  .initial = [] { return gfx::Color{0xFFFFFF}; },
                                  .recordPosition = 5}},
        skinfields::ListTextFields<L, R>(
            {res::kStrListboxFontLabel, res::kStrListboxFontDescription,
             res::kStrListboxTextColorLabel, res::kStrListboxTextColorDescription,
             res::kStrListboxMOColorLabel, res::kStrListboxMOColorDescription,
             res::kStrListboxMDColorLabel, res::kStrListboxMDColorDescription}),
        {skinfields::BorderField<L, R>(res::kStrListboxBorderColorLabel,
                                       res::kStrListboxBorderColorDescription, 4)},
    });
    return fields;
}

CListboxControl::~CListboxControl() = default;

void CListboxControl::LoadPicture() {
    // The font is a snapshot of m_textFont, so a SetFont shows only after this has run again.
    m_font = m_textFont.CreateFont(CFontInfo::Underline::Ignore);
}

bool CListboxControl::Accept(CElementVisitor& visitor) { return visitor.VisitListboxControl(this); }

std::string CListboxControl::GetDisplayName() const { return LoadString(res::kStrListboxName); }

void CListboxControl::Draw(gfx::DrawContext& dc) {
    using gfx::ClampCoordinate;
    const gfx::Rect bounds = GetRect();
    const int left = bounds.left;
    const int top = bounds.top;
    const int right = bounds.right;
    const int bottom = bounds.bottom;
    // Edges a few pixels from another, in 64 bits: the list may stand at the end of the range.
    const auto from = [](int edge, int distance) {
        return ClampCoordinate(std::int64_t{edge} + distance);
    };
    DrawBorder(dc, m_borderColor);
    FillInside(dc, m_backColor);
    DrawText(dc, gfx::text_align::kLeft, m_textColor, LoadString(res::kStrListboxName), m_font);

    const CWindowControl& window = CurrentElementServices().GetWindowControl();
    const gfx::Color track = window.GetVScrollbarColor();
    // Declared before the brush and pen change, and lives until Draw ends, also on the early
    // return below.
    gfx::DrawStateSaver saver(dc);
    dc.SetBrush({track, gfx::BrushStyle::Solid});
    dc.SetPen({track, 2, gfx::PenStyle::Solid});
    // Every clamp is applied once, in this order, so that a narrow or low list keeps its
    // scroll bar inside its own rectangle.
    const int x0 = std::max(from(right, -16), left);
    // For a list from 0 to 100, x0 is 84 and the arrows end at 99. For one 10 wide, x0 rises from
    // -6 to 0 and the arrows end at 10.
    const int arrowRight = std::min(from(x0, 15), right);
    dc.Rectangle({x0, from(top, 2), from(right, -1), from(bottom, -1)});

    COlePicture arrow;
    if (arrow.LoadFromResource(res::kScrollUpGif, "GIF"))
        arrow.Draw(dc, {x0, from(top, 1), arrowRight, std::min(from(top, 18), bottom)}, 0, 0,
                   COlePicture::Stretch::Yes);
    if (arrow.LoadFromResource(res::kScrollDownGif, "GIF")) {
        // With top 0 and bottom 50 the lower arrow spans 33 to 48. In a list less than 17 high it
        // starts at the top edge instead.
        const int downTop = std::max(from(bottom, -17), top);
        arrow.Draw(dc, {x0, downTop, arrowRight, std::min(from(downTop, 15), bottom)}, 0, 0,
                   COlePicture::Stretch::Yes);
    }

    COlePicture bar;
    // Without a bar picture the raised edge is left out too; the track and arrows stay as drawn.
    if (!bar.LoadFileOrColor(window.GetVScrollbarImage(), 0x808080)) return;
    const int barTop = BarTop(top, GetHeight());
    const gfx::Rect barRect{x0, barTop, arrowRight, std::min(from(barTop, 18), bottom)};
    // The edge goes first and the picture one pixel inside it, so the outermost ring of the edge
    // stays visible.
    dc.DrawEdge(barRect, gfx::edge::kRaised, gfx::edge::kRect);
    bar.Draw(dc, barRect.Inset(1), 0, 0, COlePicture::Stretch::Yes);
}
