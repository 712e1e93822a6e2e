/*
 * Draws an agent's five captioned contact lines and picture, side by side or stacked, and
 * describes the same values in a field table. The table ties each value's getter and setter on the
 * control to the matching pair on the record and to its label and description. Draw measures a
 * caption, has ComputeLayout split the bounds between text and picture, writes the lines and then
 * places the picture with FitPicture. The picture comes from LoadPicture, which reads the file at
 * the stored path; while none is valid, Draw shows the text alone.
 */
#include "model/skin/CAgentInfoControl.h"

#include "model/CElementVisitor.h"
#include "model/figure/CDrawingTools.h"
#include "model/property/CPropValue.h"
#include "model/skin/TabledControlBodies.h"
#include "platform/gfx/DrawContext.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace gfx = platform::gfx;
using platform::resources::LoadString;

// Instantiates the base's members in this source, which is why the bodies header is included
// above.
template class TabledControl<CAgentInfoControl, CAgentInfoControlType>;

CAgentInfoControl::CAgentInfoControl() { SetInitialValues(); }

CAgentInfoControl::~CAgentInfoControl() = default;

// Row order and record position are separate numberings: the picture is the last entry here but
// has record position 0, while the layout switch comes first and has 1. The positions run from 0
// to 6 with none used twice, so moving an entry in the table must not renumber it.
const CAgentInfoControl::FieldTable& CAgentInfoControl::GetFields() {
    using A = CAgentInfoControl;
    using R = CAgentInfoControlType;
    using fields::On;
    using fields::Stored;
    using Text = fields::TextField<A, R>;
    // Built on the first call and shared by all controls of this class. ShownRows recognises a
    // table by its address, so callers must keep to this one object: a copy with equal contents
    // would not match.
    static const FieldTable fields = {
        // Any text but the first choice's is the stacked layout.
        fields::SwitchField<A, R>{.value = On<&A::GetLayout, &A::SetLayout>{},
                                  .stored = Stored<&R::GetLayout, &R::AddLayout>{},
                                  .label = res::kStrAgentLayoutLabel,
                                  .description = res::kStrAgentLayoutDescription,
                                  .onText = res::kStrAgentSideBySide,
                                  .offText = res::kStrAgentStacked,
                                  .initial = true,
                                  .recordPosition = 1},
        Text{.value = On<&A::GetName, &A::SetName>{},
             .stored = Stored<&R::GetName, &R::AddName>{},
             .label = res::kStrAgentNameLabel,
             .description = res::kStrAgentNameDescription,
             .editorCode = CPropValue::kNoEditor,
             .recordPosition = 2},
        Text{.value = On<&A::GetPhone, &A::SetPhone>{},
             .stored = Stored<&R::GetPhone, &R::AddPhone>{},
             .label = res::kStrAgentPhoneLabel,
             .description = res::kStrAgentPhoneDescription,
             .editorCode = CPropValue::kNoEditor,
             .recordPosition = 3},
        Text{.value = On<&A::GetFax, &A::SetFax>{},
             .stored = Stored<&R::GetFax, &R::AddFax>{},
             .label = res::kStrAgentFaxLabel,
             .description = res::kStrAgentFaxDescription,
             .editorCode = CPropValue::kNoEditor,
             .recordPosition = 4},
        Text{.value = On<&A::GetWebsite, &A::SetWebsite>{},
             .stored = Stored<&R::GetWebsite, &R::AddWebsite>{},
             .label = res::kStrAgentWebsiteLabel,
             .description = res::kStrAgentWebsiteDescription,
             .editorCode = CPropValue::kNoEditor,
             .recordPosition = 5},
        Text{.value = On<&A::GetEmail, &A::SetEmail>{},
             .stored = Stored<&R::GetEmail, &R::AddEmail>{},
             .label = res::kStrAgentEmailLabel,
             .description = res::kStrAgentEmailDescription,
             .editorCode = CPropValue::kNoEditor,
             .recordPosition = 6},
        fields::PictureField<A, R>{.value = On<&A::GetAgentImage, &A::SetAgentImage>{},
                                   .stored = Stored<&R::GetAgentImage, &R::AddAgentImage>{},
                                   .label = res::kStrAgentImageLabel,
                                   .description = res::kStrAgentImageDescription,
                                   .empty = fields::EmptyShown::AsDefaultText,
                                   .display = CPropItem::kDisplayTextOrFont,
                                   .recordPosition = 0},
    };
    return fields;
}

// Gives no result to the caller; whether there is a picture to show is asked of m_picture when
// drawing.
void CAgentInfoControl::LoadPicture() { m_picture.LoadFromFile(m_agentImage); }

bool CAgentInfoControl::Accept(CElementVisitor& visitor) {
    return visitor.VisitAgentInfoControl(this);
}

std::string CAgentInfoControl::GetDisplayName() const {
    return LoadString(res::kStrAgentInfoControlName);
}

// Side by side, the picture gets the left half and the text the right half at full height;
// stacked, the picture gets the upper half and the text the lower. With bounds of 200 by 100 at
// the origin and a line height of 10, side by side gives a gap of (100 - 50) / 4 = 12 and a step
// of 22, so the lines start at 0, 22, 44, 66 and 88. Stacked gives a gap of (50 - 50) / 4 = 0, and
// the lines start at 50 and step by 10.
CAgentInfoControl::Layout CAgentInfoControl::ComputeLayout(const gfx::Rect& bounds, int lineHeight,
                                                           bool sideBySide) {
    using gfx::ClampCoordinate;
    // The sums are done in 64 bits and clamped on the way back, so that bounds near the end of the
    // int range cannot overflow them.
    const std::int64_t left = bounds.left;
    const std::int64_t top = bounds.top;
    const std::int64_t width = bounds.Width();
    const std::int64_t height = bounds.Height();
    const std::int64_t lines = 5 * std::int64_t{lineHeight};
    Layout layout;
    if (sideBySide) {
        // Five lines have four gaps between them. In a box too low for the lines the gap stops at
        // 0, so they keep their full height and run past the bottom instead of overlapping.
        const std::int64_t gap = std::max<std::int64_t>((height - lines) / 4, 0);
        layout.textOrigin = {ClampCoordinate(left + width / 2), bounds.top};
        layout.lineStep = ClampCoordinate(lineHeight + gap);
        layout.pictureBox = {bounds.left, bounds.top, ClampCoordinate(left + width / 2),
                             bounds.bottom};
    } else {
        const std::int64_t gap = std::max<std::int64_t>((height / 2 - lines) / 4, 0);
        layout.textOrigin = {bounds.left, ClampCoordinate(top + height / 2)};
        layout.lineStep = ClampCoordinate(lineHeight + gap);
        layout.pictureBox = {bounds.left, bounds.top, bounds.right,
                             ClampCoordinate(top + height / 2)};
    }
    return layout;
}

// Scales the picture to fit the box in its own proportions, never enlarges it, and centres it. In
// a 100 by 100 box a 200 by 100 picture gets scale 0.5, becomes 100 by 50 and sits 25 down; a 40
// by 20 one would allow 2.5, is held at 1 and sits 30 in and 40 down.
gfx::Rect CAgentInfoControl::FitPicture(const gfx::Rect& box, gfx::Size picture) {
    using gfx::ClampCoordinate;
    // Keeps a zero size out of the divisions below; the answer is an empty rectangle at the box's
    // corner.
    if (picture.width <= 0 || picture.height <= 0) return {box.left, box.top, box.left, box.top};
    const int boxWidth = box.Width();
    const int boxHeight = box.Height();
    float scale = std::min(static_cast<float>(boxWidth) / static_cast<float>(picture.width),
                           static_cast<float>(boxHeight) / static_cast<float>(picture.height));
    scale = std::min(scale, 1.0f);
    const int width = static_cast<int>(static_cast<float>(picture.width) * scale);
    const int height = static_cast<int>(static_cast<float>(picture.height) * scale);
    const std::int64_t x = std::int64_t{box.left} + (width < boxWidth ? (boxWidth - width) / 2 : 0);
    const std::int64_t y =
        std::int64_t{box.top} + (height < boxHeight ? (boxHeight - height) / 2 : 0);
    return {ClampCoordinate(x), ClampCoordinate(y), ClampCoordinate(x + width),
            ClampCoordinate(y + height)};
}

void CAgentInfoControl::Draw(gfx::DrawContext& dc) {
    // Has to stand before the first change to the context; it lives until the method ends, by the
    // early return as well.
    gfx::DrawStateSaver saver(dc);
    dc.SetBackgroundMode(gfx::BackgroundMode::Transparent);
    // The widest caption, in the font the canvas holds, sets the caption column and the lines.
    const gfx::Size caption = dc.GetTextExtent(LoadString(res::kStrAgentWebsiteCaption));
    const gfx::Rect bounds = GetRect();
    // The caption's height serves as the line height here, and its width sets the value column
    // below. Both are measured before SetFont, so moving that call up could shift the lines and
    // the column.
    const Layout layout = ComputeLayout(bounds, caption.height, m_sideBySide);
    dc.SetTextColor(0x000000);
    dc.SetTextAlign(gfx::text_align::kLeft | gfx::text_align::kTop);
    // The default tools' font is the one a default font descriptor makes.
    dc.SetFont(CDrawingTools::Instance().GetFont());

    const std::array<unsigned, 5> captions = {
        res::kStrAgentNameCaption, res::kStrAgentPhoneCaption, res::kStrAgentFaxCaption,
        res::kStrAgentWebsiteCaption, res::kStrAgentEmailCaption};
    // Paired with the captions by index, so both arrays must change together, along with the
    // loop's count and its test for links.
    const std::array<const std::string*, 5> values = {&m_name, &m_phone, &m_fax, &m_website,
                                                      &m_email};
    for (int i = 0; i < 5; ++i) {
        const int y = gfx::ClampCoordinate(std::int64_t{layout.textOrigin.y} +
                                           std::int64_t{i} * layout.lineStep);
        const int captionX = layout.textOrigin.x;
        dc.ExtTextOut({captionX, y}, gfx::text_out::kClipped,
                      {captionX, y, bounds.right, bounds.bottom}, LoadString(captions[i]));
        // Every value starts 2 units past the measured caption's width, whatever its own caption,
        // so the values line up in one column.
        const int valueX = gfx::ClampCoordinate(std::int64_t{captionX} + caption.width + 2);
        const gfx::Color previous = dc.GetTextColor();
        // Indexes 3 and 4 are the website and the e-mail address. Only the value takes the link
        // colour; the previous one is put back after it, so the next caption is black again.
        if (i >= 3) dc.SetTextColor(kLinkColor);
        dc.ExtTextOut({valueX, y}, gfx::text_out::kClipped,
                      {valueX, y, bounds.right, bounds.bottom}, *values[i]);
        dc.SetTextColor(previous);
    }

    // The text is already drawn by now, so a control without a picture still shows its lines.
    if (!m_picture.IsValid()) return;
    const gfx::Rect target =
        FitPicture(layout.pictureBox, {m_picture.GetWidth(), m_picture.GetHeight()});
    m_picture.Draw(dc, target, 0, 0, COlePicture::Stretch::Yes);
}
