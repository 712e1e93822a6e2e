#include "model/skin/CViewerControl.h"

#include "model/CElementVisitor.h"
#include "model/CPropertyWndBase.h"
#include "model/figure/ElementExport.h"
#include "model/property/CPropValue.h"
#include "model/property/DisplayText.h"
#include "model/skin/ControlRows.h"
#include "platform/gfx/DrawContext.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

namespace gfx = platform::gfx;
using platform::resources::LoadString;

CViewerControl::~CViewerControl() = default;

void CViewerControl::LoadPicture() { m_maskPicture.LoadFromFile(m_maskImage); }

bool CViewerControl::Accept(CElementVisitor& visitor) { return visitor.VisitViewerControl(this); }

std::string CViewerControl::GetDisplayName() const {
    return LoadString(res::kStrViewerControlName);
}

std::unique_ptr<CFigure> CViewerControl::CreateAt(int x, int y) const {
    auto control = std::make_unique<CViewerControl>();
    control->SetBounds(x, y, kNewWidth, kNewHeight);
    return control;
}

void CViewerControl::FillProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd) return;
    wnd->ClearItems();
    skinrows::PlacementRows placementRows;
    auto placement = skinrows::MakePlacementGroup(*this, res::kStrViewerPositionDescription,
                                                  res::kStrViewerSizeDescription, placementRows);
    m_leftRow = placementRows.x;
    m_topRow = placementRows.y;
    m_widthRow = placementRows.width;
    m_heightRow = placementRows.height;
    auto general =
        skinrows::MakeGroup(res::kStrGeneralGroup, res::kStrGeneralDescription,
                            CPropGroupItem::Kind::Header, CPropGroupItem::ChildValues::Shown);
    m_backColorRow = skinrows::AddColorRow(*general, res::kStrViewerBackColorLabel,
                                           res::kStrViewerBackColorDescription, m_backColor);
    m_maskImageRow = skinrows::AddButtonRow(
        *general, res::kStrMaskImageLabel, res::kStrMaskImageDescription,
        ToDisplayText(m_maskImage), CPropValue::kEditorPictureFile, CPropItem::kResetDefaultText);
    wnd->AddItem(std::move(placement));
    wnd->AddItem(std::move(general));
    wnd->EndUpdate(*this);
}

void CViewerControl::ApplyProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd || !wnd->IsShowing(*this)) return;
    SetLeft(m_leftRow->GetInt());
    SetTop(m_topRow->GetInt());
    SetWidth(m_widthRow->GetInt());
    SetHeight(m_heightRow->GetInt());
    const std::string previous = m_maskImage;
    m_maskImage = FromDisplayText(m_maskImageRow->GetText());
    m_maskPicture.LoadFromFile(m_maskImage);
    // A newly chosen mask sets the size, locked or not; the same mask again keeps a size the
    // user typed since.
    if (m_maskPicture.IsValid() && m_maskImage != previous) {
        SetWidth(m_maskPicture.GetWidth());
        SetHeight(m_maskPicture.GetHeight());
        m_heightRow->SetInt(m_maskPicture.GetHeight());
        m_widthRow->SetInt(m_maskPicture.GetWidth());
        wnd->RedrawGrid();
    }
    m_backColor = m_backColorRow->GetColor();
}

void CViewerControl::Draw(gfx::DrawContext& dc) {
    if (m_maskPicture.IsValid()) {
        FillBounds(dc, m_backColor);
        DrawPicture(dc, m_maskPicture, COlePicture::Stretch::No);
    } else {
        DrawBorder(dc, std::nullopt);
        FillInside(dc, m_backColor);
    }
    DrawText(dc, gfx::text_align::kCenter, std::nullopt, GetDisplayName(), std::nullopt);
}

CSkinElementType CViewerControl::ExportSkinElement(const std::string&) const {
    CViewerControlType viewer;
    CLocationType position = MakePosition(GetLeft(), GetTop());
    viewer.AddPosition(position);
    CSizeType size = MakeSize(GetWidth(), GetHeight());
    viewer.AddSize(size);
    CColorType back = MakeColorType(m_backColor);
    viewer.AddBackColor(back);
    viewer.AddMaskImage(m_maskImage);
    CSkinElementType element;
    element.AddViewer(viewer);
    return element;
}
