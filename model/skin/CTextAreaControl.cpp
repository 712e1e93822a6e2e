#include "model/skin/CTextAreaControl.h"

#include "model/CElementServices.h"
#include "model/CPropertyWndBase.h"
#include "model/figure/ElementExport.h"
#include "resources/ResourceIds.h"

#include "document/skin/CSceneDescriptionControlType.h"
#include "document/skin/CStatusbarControlType.h"

namespace gfx = platform::gfx;

CTextAreaControl::CTextAreaControl(const Texts& texts)
    : m_texts(texts),
      m_textColor(CurrentElementServices().GetDefaultFontColor()),
      m_font(CurrentElementServices().GetDefaultFont()),
      m_gdiFont(m_font.CreateFont(CFontInfo::Underline::Ignore)) {}

CTextAreaControl::~CTextAreaControl() = default;

void CTextAreaControl::LoadPicture() {
    m_gdiFont = m_font.CreateFont(CFontInfo::Underline::Ignore);
}

std::string CTextAreaControl::GetDisplayName() const {
    return skinrows::LoadText(m_texts.placeholder);
}

void CTextAreaControl::Draw(gfx::DrawContext& dc) {
    DrawBorder(dc, std::nullopt);
    DrawText(dc, gfx::text_align::kLeft, m_textColor, GetDisplayName(), m_gdiFont);
}

template <class Record>
void CTextAreaControl::ExportInto(Record& record) const {
    CLocationType position = MakePosition(GetLeft(), GetTop());
    record.AddPosition(position);
    CSizeType size = MakeSize(GetWidth(), GetHeight());
    record.AddSize(size);
    CFontType font = m_font.Save();
    record.AddTextFont(font);
    CColorType color = MakeColorType(m_textColor);
    record.AddTextColor(color);
}

template void CTextAreaControl::ExportInto(CSceneDescriptionControlType&) const;
template void CTextAreaControl::ExportInto(CStatusbarControlType&) const;

void CTextAreaControl::FillProperties() {
    using Group = CPropGroupItem;
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd) return;
    wnd->ClearItems();
    wnd->AddItem(skinrows::MakePlacementGroup(*this, m_texts.positionDescription,
                                              m_texts.sizeDescription, m_placementRows));
    auto general = skinrows::MakeGroup(res::kStrGeneralGroup, res::kStrGeneralDescription,
                                       Group::Kind::Header, Group::ChildValues::Shown);
    m_fontRow = skinrows::AddFontRow(*general, m_texts.fontLabel, m_texts.fontDescription, m_font);
    m_colorRow =
        skinrows::AddColorRow(*general, m_texts.colorLabel, m_texts.colorDescription, m_textColor);
    wnd->AddItem(std::move(general));
    wnd->EndUpdate(*this);
}

void CTextAreaControl::ApplyProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd || !wnd->IsShowing(*this)) return;
    skinrows::ApplyPlacement(*this, m_placementRows);
    m_textColor = m_colorRow->GetColor();
    m_font = m_fontRow->GetValue()->GetFont();
    LoadPicture();
}
