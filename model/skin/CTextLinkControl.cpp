#include "model/skin/CTextLinkControl.h"

#include "core/FileHelpers.h"
#include "model/CElementServices.h"
#include "model/CElementVisitor.h"
#include "model/CPropertyWndBase.h"
#include "model/figure/ElementExport.h"
#include "model/property/DisplayText.h"
#include "resources/ResourceIds.h"

#include "document/skin/CActionType.h"
#include "document/skin/CTextLinkControlType.h"

namespace gfx = platform::gfx;
using skinrows::LoadText;

namespace {

int s_serialCounter = 0;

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

int BehaviorFromText(const std::string& text) {
    if (text == LoadText(res::kStrTextLinkUnderlineAlways)) return 0;
    if (text == LoadText(res::kStrTextLinkUnderlineHover)) return 1;
    return 2;
}

std::vector<std::string> BehaviorChoices() {
    return {LoadText(res::kStrTextLinkUnderlineAlways), LoadText(res::kStrTextLinkUnderlineHover),
            LoadText(res::kStrTextLinkUnderlineNever)};
}

// The link behaviour and the action have a header of their own after General.
const skinfields::RowGroup kBehaviorGroup{res::kStrBehaviorGroup, res::kStrBehaviorDescription,
                                          false};

}  // namespace

CTextLinkControl::CTextLinkControl() {
    skinfields::SetInitialValues(*this, GetFields());
    m_font = m_textFont.CreateFont(CFontInfo::Underline::Ignore);
}

const CTextLinkControl::FieldTable& CTextLinkControl::GetFields() {
    using L = CTextLinkControl;
    using R = CTextLinkControlType;
    using skinfields::On;
    using skinfields::Stored;
    using Color = skinfields::ColorField<L, R>;
    using Choice = skinfields::ChoiceField<L, R>;
    static const FieldTable fields = {
        skinfields::TextField<L, R>{On<&L::GetText, &L::SetText>{},
                                    Stored<&R::GetText, &R::AddText>{}, res::kStrTextLinkTextLabel,
                                    res::kStrTextLinkTextDescription, CPropValue::kNoEditor, 0},
        Choice{On<&L::GetTextAlign, &L::SetTextAlign>{},
               Stored<&R::GetTextAlign, &R::AddTextAlign>{}, res::kStrTextLinkAlignLabel,
               res::kStrTextLinkAlignDescription, &skinrows::AlignmentChoices,
               &skinrows::AlignmentText, &skinrows::AlignmentFromText, 6, 1},
        skinfields::FontField<L, R>{On<&L::GetTextFont, &L::SetTextFont>{},
                                    Stored<&R::GetTextFont, &R::AddTextFont>{},
                                    res::kStrTextLinkFontLabel, res::kStrTextLinkFontDescription,
                                    &skinfields::DefaultFont, 2},
        Color{On<&L::GetTextColor, &L::SetTextColor>{},
              Stored<&R::GetTextColor, &R::AddTextColor>{}, res::kStrTextLinkColorLabel,
              res::kStrTextLinkColorDescription, &skinfields::DefaultFontColor, 3},
        Color{On<&L::GetTextMOColor, &L::SetTextMOColor>{},
              Stored<&R::GetTextMOColor, &R::AddTextMOColor>{}, res::kStrTextLinkMOColorLabel,
              res::kStrTextLinkMOColorDescription, [] { return gfx::Color{0x0000FF}; }, 4},
        Color{On<&L::GetTextMDColor, &L::SetTextMDColor>{},
              Stored<&R::GetTextMDColor, &R::AddTextMDColor>{}, res::kStrTextLinkMDColorLabel,
              res::kStrTextLinkMDColorDescription, [] { return gfx::Color{0x800080}; }, 5},
        Choice{On<&L::GetLinkBehavior, &L::SetLinkBehavior>{},
               Stored<&R::GetLinkBehavior, &R::AddLinkBehavior>{}, res::kStrTextLinkBehaviorLabel,
               res::kStrTextLinkBehaviorDescription, &BehaviorChoices, &BehaviorText,
               &BehaviorFromText, 0, 6, &kBehaviorGroup},
        skinfields::ActionField<L, R>{
            On<&L::GetActionKind, &L::SetActionKind>{},
            On<&L::GetActionImagePath, &L::SetActionImagePath>{}, On<&L::GetHref, &L::SetHref>{},
            On<&L::GetTargetKind, &L::SetTargetKind>{}, Stored<&R::GetAction, &R::AddAction>{},
            res::kStrTextLinkActionLabel, res::kStrTextLinkActionDescription, 7, &kBehaviorGroup},
    };
    return fields;
}

CTextLinkControl::~CTextLinkControl() = default;

void CTextLinkControl::ResetSerialCounter() { s_serialCounter = 0; }
int CTextLinkControl::GetSerialCounter() { return s_serialCounter; }
void CTextLinkControl::SetSerialCounter(int counter) { s_serialCounter = counter; }

void CTextLinkControl::LoadPicture() {
    m_textFont.SetUnderline(m_linkBehavior == 0);
    m_font = m_textFont.CreateFont(CFontInfo::Underline::Use);
}

bool CTextLinkControl::Accept(CElementVisitor& visitor) {
    return visitor.VisitTextLinkControl(this);
}

void CTextLinkControl::InitNew() {
    m_serial = ++s_serialCounter;
    m_text = GetDisplayName();
}

std::string CTextLinkControl::GetDisplayName() const {
    return LoadText(res::kStrTextLinkName) + std::to_string(m_serial);
}

std::unique_ptr<CFigure> CTextLinkControl::CreateAt(int x, int y) const {
    auto link = std::make_unique<CTextLinkControl>();
    link->SetBounds(x, y, kDefaultWidth, kDefaultHeight);
    return link;
}

std::unique_ptr<CFigure> CTextLinkControl::CloneAt(int x, int y) const {
    auto link = std::make_unique<CTextLinkControl>();
    link->InitNew();
    link->SetBounds(x, y, GetWidth(), GetHeight());
    skinfields::CopyValues(*this, *link, GetFields());
    return link;
}

void CTextLinkControl::Draw(gfx::DrawContext& dc) {
    DrawText(dc, static_cast<unsigned>(m_textAlign), m_textColor, m_text, m_font);
}

CSkinElementType CTextLinkControl::ExportSkinElement(const std::string& documentPath) const {
    CTextLinkControlType set;
    CLocationType position = MakePosition(GetLeft(), GetTop());
    set.AddPosition(position);
    CSizeType size = MakeSize(GetWidth(), GetHeight());
    set.AddSize(size);
    skinfields::WriteRecord(*this, set, GetFields(), documentPath);
    CSkinElementType element;
    element.AddTextLinkSet(set);
    return element;
}

void CTextLinkControl::FillProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd) return;
    wnd->ClearItems();
    wnd->AddItem(skinrows::MakePlacementGroup(*this, res::kStrTextLinkPositionDescription,
                                              res::kStrTextLinkSizeDescription, m_placementRows));

    skinfields::AddRows(*wnd, *this, GetFields(), m_fieldRows);
    wnd->EndUpdate(*this);
}

void CTextLinkControl::ApplyProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd || !wnd->IsShowing(*this)) return;
    skinrows::ApplyPlacement(*this, m_placementRows);
    skinfields::ApplyRows(*this, GetFields(), m_fieldRows);
    LoadPicture();
}
