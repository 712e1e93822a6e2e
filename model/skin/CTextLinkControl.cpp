/*
 * Implements a text link on the skin page: its rows and record fields, its numbered name and its
 * drawing. One field table ties each property to its getter, setter and record entry, and the
 * constructor fills the members from it. After a change of font or link behaviour, LoadPicture
 * must run before Draw shows it, because Draw uses the font already made. The helpers translate
 * the link behaviour between its number and the text shown in its row.
 */
#include "model/skin/CTextLinkControl.h"

#include "model/CElementServices.h"
#include "model/CElementVisitor.h"
#include "model/skin/ControlFields.h"
#include "model/skin/TabledControlBodies.h"
#include "resources/ResourceIds.h"

#include "document/skin/CTextLinkControlType.h"

namespace gfx = platform::gfx;
using proprows::LoadText;

namespace {

// A number outside 0 to 2 gives an empty text rather than a wrong choice.
std::string BehaviorText(int behavior) {
    switch (behavior) {
        case 0:
            return LoadText(res::kStrTextLinkUnderlineAlways);
        case 1:
            return LoadText(res::kStrTextLinkUnderlineHover);
        case 2:
            return LoadText(res::kStrTextLinkUnderlineNever);
        default:
            return {};
    }
}

// The reverse of BehaviorText for 0, 1 and 2. Any other text also becomes 2, so a stored 5 shows
// as an empty text, and reading that text back gives 2. The texts are loaded afresh for each
// comparison, so they match the ones offered by BehaviorChoices.
int BehaviorFromText(const std::string& text) {
    if (text == LoadText(res::kStrTextLinkUnderlineAlways)) return 0;
    if (text == LoadText(res::kStrTextLinkUnderlineHover)) return 1;
    return 2;
}

// Listed in the order of the numbers 0, 1, 2. Each text here must be one that BehaviorFromText
// recognises, or fall under its final 2.
std::vector<std::string> BehaviorChoices() {
    return {LoadText(res::kStrTextLinkUnderlineAlways), LoadText(res::kStrTextLinkUnderlineHover),
            LoadText(res::kStrTextLinkUnderlineNever)};
}

// The link behaviour and the action have a header of their own after General.
const fields::RowGroup kBehaviorGroup{.label = res::kStrBehaviorGroup,
                                      .description = res::kStrBehaviorDescription,
                                      .kind = fields::GroupKind::Header};

}  // namespace

template class TabledControl<CTextLinkControl, CTextLinkControlType, SkinNumbering::Serial>;

// The first font is made without underline, although the link behaviour starts at 0. The underline
// appears once LoadPicture has run.
CTextLinkControl::CTextLinkControl() {
    SetInitialValues();
    m_font = m_textFont.CreateFont(CFontInfo::Underline::Ignore);
}

const CTextLinkControl::FieldTable& CTextLinkControl::GetFields() {
    using L = CTextLinkControl;
    using R = CTextLinkControlType;
    using fields::On;
    using fields::Stored;
    using Color = fields::ColorField<L, R>;
    using Choice = fields::ChoiceField<L, R>;
    // Built once, on the first call. Here the row order and the record positions agree, 0 to 7, so
    // a new row in the middle needs its own look at recordPosition. The last two entries point to
    // kBehaviorGroup, which puts them under one header. The behaviour entry takes the three
    // helpers above, so its row works with texts while the member and the record keep the number.
    static const FieldTable fields = {
        fields::TextField<L, R>{.value = On<&L::GetText, &L::SetText>{},
                                .stored = Stored<&R::GetText, &R::AddText>{},
                                .label = res::kStrTextLinkTextLabel,
                                .description = res::kStrTextLinkTextDescription,
                                .editorCode = CPropValue::kNoEditor,
                                .recordPosition = 0},
        Choice{.value = On<&L::GetTextAlign, &L::SetTextAlign>{},
               .stored = Stored<&R::GetTextAlign, &R::AddTextAlign>{},
               .label = res::kStrTextLinkAlignLabel,
               .description = res::kStrTextLinkAlignDescription,
               .choices = &skinrows::AlignmentChoices,
               .text = &skinrows::AlignmentText,
               .fromText = &skinrows::AlignmentFromText,
               .initial = 6,
               .recordPosition = 1},
        fields::FontField<L, R>{.value = On<&L::GetTextFont, &L::SetTextFont>{},
                                .stored = Stored<&R::GetTextFont, &R::AddTextFont>{},
                                .label = res::kStrTextLinkFontLabel,
                                .description = res::kStrTextLinkFontDescription,
                                .initial = &skinfields::DefaultFont,
                                .recordPosition = 2},
        Color{.value = On<&L::GetTextColor, &L::SetTextColor>{},
              .stored = Stored<&R::GetTextColor, &R::AddTextColor>{},
              .label = res::kStrTextLinkColorLabel,
              .description = res::kStrTextLinkColorDescription,
              .initial = &skinfields::DefaultFontColor,
              .recordPosition = 3},
        Color{.value = On<&L::GetTextMOColor, &L::SetTextMOColor>{},
              .stored = Stored<&R::GetTextMOColor, &R::AddTextMOColor>{},
              .label = res::kStrTextLinkMOColorLabel,
              .description = res::kStrTextLinkMOColorDescription,
              .initial = [] { return gfx::Color{0x0000FF}; },
              .recordPosition = 4},
        Color{.value = On<&L::GetTextMDColor, &L::SetTextMDColor>{},
              .stored = Stored<&R::GetTextMDColor, &R::AddTextMDColor>{},
              .label = res::kStrTextLinkMDColorLabel,
              .description = res::kStrTextLinkMDColorDescription,
              .initial = [] { return gfx::Color{0x800080}; },
              .recordPosition = 5},
        Choice{.value = On<&L::GetLinkBehavior, &L::SetLinkBehavior>{},
               .stored = Stored<&R::GetLinkBehavior, &R::AddLinkBehavior>{},
               .label = res::kStrTextLinkBehaviorLabel,
               .description = res::kStrTextLinkBehaviorDescription,
               .choices = &BehaviorChoices,
               .text = &BehaviorText,
               .fromText = &BehaviorFromText,
               .initial = 0,
               .recordPosition = 6,
               .group = &kBehaviorGroup},
        fields::ActionField<L, R>{.kind = On<&L::GetActionKind, &L::SetActionKind>{},
                                  .imagePath = On<&L::GetActionImagePath, &L::SetActionImagePath>{},
                                  .href = On<&L::GetHref, &L::SetHref>{},
                                  .targetKind = On<&L::GetTargetKind, &L::SetTargetKind>{},
                                  .stored = Stored<&R::GetAction, &R::AddAction>{},
                                  .label = res::kStrTextLinkActionLabel,
                                  .description = res::kStrTextLinkActionDescription,
                                  .display = CPropItem::kDisplayTextOrFont,
                                  .recordPosition = 7,
                                  .group = &kBehaviorGroup},
    };
    return fields;
}

CTextLinkControl::~CTextLinkControl() = default;

void CTextLinkControl::LoadPicture() {
    // Writes into the descriptor itself, so a flag set through SetTextFont is lost and GetTextFont
    // returns the new one afterwards. Behaviour 0 turns the underline on; 1 and 2 both turn it
    // off. It must come before CreateFont, which is told to use the flag.
    m_textFont.SetUnderline(m_linkBehavior == 0);
    m_font = m_textFont.CreateFont(CFontInfo::Underline::Use);
}

bool CTextLinkControl::Accept(CElementVisitor& visitor) {
    return visitor.VisitTextLinkControl(this);
}

void CTextLinkControl::InitNew() {
    // The serial has to be taken first, because GetDisplayName builds the name from it; the other
    // way round the text would carry the number held before.
    TakeNextSerial();
    // The text is a copy of the name. A later SetText changes what is drawn but leaves the display
    // name as it was.
    m_text = GetDisplayName();
}

std::string CTextLinkControl::GetDisplayName() const { return SerialName(res::kStrTextLinkName); }

void CTextLinkControl::Draw(gfx::DrawContext& dc) {
    // Draws the link's own text, not its display name, and in the normal colour only; the
    // mouse-over and mouse-down colours are stored but not previewed. There is no frame or
    // background.
    DrawText(dc, static_cast<unsigned>(m_textAlign), m_textColor, m_text, m_font);
}
