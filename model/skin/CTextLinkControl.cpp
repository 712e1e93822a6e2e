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

}  // namespace

CTextLinkControl::CTextLinkControl()
    : m_textFont(CurrentElementServices().GetDefaultFont()),
      m_textColor(CurrentElementServices().GetDefaultFontColor()),
      m_font(m_textFont.CreateFont(CFontInfo::Underline::Ignore)) {}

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
    link->m_text = m_text;
    link->m_textAlign = m_textAlign;
    link->m_linkBehavior = m_linkBehavior;
    link->m_textColor = m_textColor;
    link->m_textMOColor = m_textMOColor;
    link->m_textMDColor = m_textMDColor;
    link->m_textFont = m_textFont;
    link->m_actionKind = m_actionKind;
    link->m_actionImagePath = m_actionImagePath;
    link->m_href = m_href;
    link->m_targetKind = m_targetKind;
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
    set.AddText(m_text);
    set.AddTextAlign(m_textAlign);
    CFontType font = m_textFont.Save();
    set.AddTextFont(font);
    CColorType color = MakeColorType(m_textColor);
    set.AddTextColor(color);
    CColorType moColor = MakeColorType(m_textMOColor);
    set.AddTextMOColor(moColor);
    CColorType mdColor = MakeColorType(m_textMDColor);
    set.AddTextMDColor(mdColor);
    set.AddLinkBehavior(m_linkBehavior);
    CActionType action;
    action.AddActionImagePath(ToRelativePath(documentPath, m_actionImagePath));
    action.AddTargetKind(m_targetKind);
    action.AddHref(m_href);
    action.AddKind(m_actionKind);
    set.AddAction(action);
    CSkinElementType element;
    element.AddTextLinkSet(set);
    return element;
}

void CTextLinkControl::FillProperties() {
    using Group = CPropGroupItem;
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd) return;
    wnd->ClearItems();
    wnd->AddItem(skinrows::MakePlacementGroup(*this, res::kStrTextLinkPositionDescription,
                                              res::kStrTextLinkSizeDescription, m_placementRows));

    auto general = skinrows::MakeGroup(res::kStrGeneralGroup, res::kStrGeneralDescription,
                                       Group::Kind::Header, Group::ChildValues::Shown);
    m_textRow = skinrows::AddTextRow(
        *general, res::kStrTextLinkTextLabel, res::kStrTextLinkTextDescription, m_text,
        CPropValue::kNoEditor, CPropItem::kDisplayText, CPropItem::kEditBox);
    m_alignRow = skinrows::AddChoiceRow(
        *general, res::kStrTextLinkAlignLabel, res::kStrTextLinkAlignDescription,
        skinrows::AlignmentChoices(), skinrows::AlignmentText(m_textAlign));
    m_fontRow = skinrows::AddFontRow(*general, res::kStrTextLinkFontLabel,
                                     res::kStrTextLinkFontDescription, m_textFont);
    m_colorRow = skinrows::AddColorRow(*general, res::kStrTextLinkColorLabel,
                                       res::kStrTextLinkColorDescription, m_textColor);
    m_moColorRow = skinrows::AddColorRow(*general, res::kStrTextLinkMOColorLabel,
                                         res::kStrTextLinkMOColorDescription, m_textMOColor);
    m_mdColorRow = skinrows::AddColorRow(*general, res::kStrTextLinkMDColorLabel,
                                         res::kStrTextLinkMDColorDescription, m_textMDColor);
    wnd->AddItem(std::move(general));

    auto behavior = skinrows::MakeGroup(res::kStrBehaviorGroup, res::kStrBehaviorDescription,
                                        Group::Kind::Header, Group::ChildValues::Shown);
    m_behaviorRow = skinrows::AddChoiceRow(
        *behavior, res::kStrTextLinkBehaviorLabel, res::kStrTextLinkBehaviorDescription,
        {LoadText(res::kStrTextLinkUnderlineAlways), LoadText(res::kStrTextLinkUnderlineHover),
         LoadText(res::kStrTextLinkUnderlineNever)},
        BehaviorText(m_linkBehavior));
    const SceneNameLookup sceneName = [](const std::string& path) {
        return CurrentElementServices().GetSceneName(path);
    };
    m_actionRow = skinrows::AddTextRow(
        *behavior, res::kStrTextLinkActionLabel, res::kStrTextLinkActionDescription,
        ActionTargetText(m_actionImagePath, m_actionKind, m_href, sceneName),
        CPropValue::kEditorAction, CPropItem::kDisplayTextOrFont, CPropItem::kEditButton);
    m_actionRow->SetResetKind(CPropItem::kResetDefaultText);
    CPropValue& action = *m_actionRow->GetValue();
    action.SetActionKind(m_actionKind);
    action.SetString(m_actionImagePath);
    action.SetHref(m_href);
    action.SetTargetKind(m_targetKind);
    wnd->AddItem(std::move(behavior));
    wnd->EndUpdate(*this);
}

void CTextLinkControl::ApplyProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd || !wnd->IsShowing(*this)) return;
    skinrows::ApplyPlacement(*this, m_placementRows);
    m_text = m_textRow->GetText();
    m_textAlign = skinrows::AlignmentFromText(m_alignRow->GetText());
    m_linkBehavior = BehaviorFromText(m_behaviorRow->GetText());
    m_textColor = m_colorRow->GetColor();
    m_textMOColor = m_moColorRow->GetColor();
    m_textMDColor = m_mdColorRow->GetColor();
    m_textFont = m_fontRow->GetValue()->GetFont();
    LoadPicture();
    const CPropValue& action = *m_actionRow->GetValue();
    m_actionKind = action.GetActionKind();
    m_actionImagePath = action.GetString();
    m_href = action.GetHref();
    m_targetKind = action.GetTargetKind();
}
