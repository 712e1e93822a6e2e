#include "model/skin/CMapControl.h"

#include "model/CElementVisitor.h"
#include "model/CPropertyWndBase.h"
#include "model/figure/ElementExport.h"
#include "model/skin/ControlRows.h"
#include "platform/gfx/DrawContext.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

namespace gfx = platform::gfx;

CMapControl::~CMapControl() = default;

bool CMapControl::Accept(CElementVisitor& visitor) { return visitor.VisitMapControl(this); }

std::string CMapControl::GetDisplayName() const {
    return platform::resources::LoadString(res::kStrMapControlName);
}

std::unique_ptr<CFigure> CMapControl::CreateAt(int x, int y) const {
    auto control = std::make_unique<CMapControl>();
    control->SetBounds(x, y, kNewWidth, kNewHeight);
    return control;
}

void CMapControl::FillProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd) return;
    wnd->ClearItems();
    skinrows::PlacementRows placementRows;
    auto placement = skinrows::MakePlacementGroup(*this, res::kStrMapPositionDescription,
                                                  res::kStrMapSizeDescription, placementRows);
    m_leftRow = placementRows.x;
    m_topRow = placementRows.y;
    m_widthRow = placementRows.width;
    m_heightRow = placementRows.height;
    auto general =
        skinrows::MakeGroup(res::kStrGeneralGroup, res::kStrGeneralDescription,
                            CPropGroupItem::Kind::Header, CPropGroupItem::ChildValues::Shown);
    m_backColorRow = skinrows::AddColorRow(*general, res::kStrMapBackColorLabel,
                                           res::kStrMapBackColorDescription, m_backColor);
    m_borderColorRow = skinrows::AddColorRow(*general, res::kStrMapBorderColorLabel,
                                             res::kStrMapBorderColorDescription, m_borderColor);
    wnd->AddItem(std::move(placement));
    wnd->AddItem(std::move(general));
    wnd->EndUpdate(*this);
}

void CMapControl::ApplyProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd || !wnd->IsShowing(*this)) return;
    SetLeft(m_leftRow->GetInt());
    SetTop(m_topRow->GetInt());
    SetWidth(m_widthRow->GetInt());
    SetHeight(m_heightRow->GetInt());
    m_backColor = m_backColorRow->GetColor();
    m_borderColor = m_borderColorRow->GetColor();
}

void CMapControl::Draw(gfx::DrawContext& dc) {
    DrawBorder(dc, m_borderColor);
    FillInside(dc, m_backColor);
    DrawText(dc, gfx::text_align::kCenter, std::nullopt, GetDisplayName(), std::nullopt);
}

CSkinElementType CMapControl::ExportSkinElement(const std::string&) const {
    CMapControlType map;
    CLocationType position = MakePosition(GetLeft(), GetTop());
    map.AddPosition(position);
    CSizeType size = MakeSize(GetWidth(), GetHeight());
    map.AddSize(size);
    CColorType border = MakeColorType(m_borderColor);
    map.AddBorderColor(border);
    CColorType back = MakeColorType(m_backColor);
    map.AddBackColor(back);
    CSkinElementType element;
    element.AddMap(map);
    return element;
}
