#include "model/skin/CLabelControl.h"

#include "model/CElementServices.h"
#include "model/CElementVisitor.h"
#include "model/CPropertyWndBase.h"
#include "model/figure/ElementExport.h"
#include "resources/ResourceIds.h"

#include "document/skin/CLabelControlType.h"

namespace gfx = platform::gfx;
using skinrows::LoadText;

namespace {

int s_serialCounter = 0;

}  // namespace

CLabelControl::CLabelControl()
    : m_textFont(CurrentElementServices().GetDefaultFont()),
      m_color(CurrentElementServices().GetDefaultFontColor()),
      m_font(m_textFont.CreateFont(CFontInfo::Underline::Ignore)) {}

CLabelControl::~CLabelControl() = default;

void CLabelControl::ResetSerialCounter() { s_serialCounter = 0; }

int CLabelControl::GetSerialCounter() { return s_serialCounter; }

void CLabelControl::SetSerialCounter(int counter) { s_serialCounter = counter; }

void CLabelControl::LoadPicture() { m_font = m_textFont.CreateFont(CFontInfo::Underline::Ignore); }

bool CLabelControl::Accept(CElementVisitor& visitor) { return visitor.VisitLabelControl(this); }

void CLabelControl::InitNew() {
    m_serial = ++s_serialCounter;
    m_text = GetDisplayName();
}

std::string CLabelControl::GetDisplayName() const {
    return LoadText(res::kStrLabelName) + std::to_string(m_serial);
}

std::unique_ptr<CFigure> CLabelControl::CreateAt(int x, int y) const {
    auto label = std::make_unique<CLabelControl>();
    label->SetBounds(x, y, kDefaultWidth, kDefaultHeight);
    return label;
}

std::unique_ptr<CFigure> CLabelControl::CloneAt(int x, int y) const {
    auto label = std::make_unique<CLabelControl>();
    label->InitNew();
    label->SetBounds(x, y, GetWidth(), GetHeight());
    label->m_color = m_color;
    label->m_textFont = m_textFont;
    label->m_textAlign = m_textAlign;
    label->m_text = m_text;
    return label;
}

void CLabelControl::Draw(gfx::DrawContext& dc) {
    DrawText(dc, static_cast<unsigned>(m_textAlign), m_color, m_text, m_font);
}

CSkinElementType CLabelControl::ExportSkinElement(const std::string&) const {
    CLabelControlType set;
    CLocationType position = MakePosition(GetLeft(), GetTop());
    set.AddPosition(position);
    CSizeType size = MakeSize(GetWidth(), GetHeight());
    set.AddSize(size);
    set.AddTextAlign(m_textAlign);
    CFontType font = m_textFont.Save();
    set.AddTextFont(font);
    CColorType color = MakeColorType(m_color);
    set.AddTextColor(color);
    set.AddText(m_text);
    CSkinElementType element;
    element.AddLabelSet(set);
    return element;
}

void CLabelControl::FillProperties() {
    using Group = CPropGroupItem;
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd) return;
    wnd->ClearItems();
    wnd->AddItem(skinrows::MakePlacementGroup(*this, res::kStrLabelPositionDescription,
                                              res::kStrLabelSizeDescription, m_placementRows));
    auto general = skinrows::MakeGroup(res::kStrGeneralGroup, res::kStrGeneralDescription,
                                       Group::Kind::Header, Group::ChildValues::Shown);
    m_textRow = skinrows::AddTextRow(
        *general, res::kStrLabelTextLabel, res::kStrLabelTextDescription, m_text,
        CPropValue::kEditorPictureFile, CPropItem::kDisplayText, CPropItem::kEditBox);
    m_alignRow =
        skinrows::AddChoiceRow(*general, res::kStrLabelAlignLabel, res::kStrLabelAlignDescription,
                               skinrows::AlignmentChoices(), skinrows::AlignmentText(m_textAlign));
    m_fontRow = skinrows::AddFontRow(*general, res::kStrLabelFontLabel,
                                     res::kStrLabelFontDescription, m_textFont);
    m_colorRow = skinrows::AddColorRow(*general, res::kStrLabelColorLabel,
                                       res::kStrLabelColorDescription, m_color);
    wnd->AddItem(std::move(general));
    wnd->EndUpdate(*this);
}

void CLabelControl::ApplyProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd || !wnd->IsShowing(*this)) return;
    skinrows::ApplyPlacement(*this, m_placementRows);
    m_color = m_colorRow->GetColor();
    m_textFont = m_fontRow->GetValue()->GetFont();
    m_textAlign = skinrows::AlignmentFromText(m_alignRow->GetText());
    m_text = m_textRow->GetText();
    LoadPicture();
}
