#include "model/hotspot/CCompass.h"

#include "core/FileHelpers.h"
#include "model/CElementServices.h"
#include "model/CPropertyWndBase.h"
#include "model/figure/ElementExport.h"
#include "model/hotspot/HotspotTargets.h"
#include "model/property/CPropItem.h"
#include "model/property/CPropValue.h"
#include "model/property/DisplayText.h"
#include "platform/gfx/DrawContext.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/text/NumberForms.h"
#include "resources/ResourceIds.h"

#include "document/tour/CCompassHotspotType.h"

#include <algorithm>

namespace gfx = platform::gfx;

namespace {

using Group = CPropGroupItem;
using hotspot::AddRow;
using hotspot::MakeGroup;

}  // namespace

CCompass::~CCompass() = default;

void CCompass::LoadPicture() {
    if (!m_compassPicture.LoadFileOrResource(GetImagePath(), res::kCompassGif)) return;
    m_pictureWidth = m_compassPicture.GetWidth();
    m_pictureHeight = m_compassPicture.GetHeight();
}

void CCompass::InitNew() {
    TakeNextNumber();
    SetImagePath(platform::resources::LoadString(res::kStrDefaultImage));
}

std::string CCompass::GetDisplayName() const { return NumberedDisplayName(res::kStrCompassName); }

void CCompass::FillProperties() {
    CPropertyWndBase* window = GetPropertyWnd();
    if (!window) return;
    window->ClearItems();

    auto placement =
        MakeGroup(res::kStrPlacementGroup, Group::Kind::Header, res::kStrPlacementDescription);
    auto position = MakeGroup(res::kStrCompassPositionGroup, Group::Kind::SubGroup,
                              res::kStrCompassPositionDescription);
    m_leftRow = AddRow(*position, res::kStrXLabel, std::make_unique<CIntPropValue>(GetLeft()),
                       CPropItem::kDisplayText, CPropItem::kEditBox, res::kStrLeftDescription);
    m_topRow = AddRow(*position, res::kStrYLabel, std::make_unique<CIntPropValue>(GetTop()),
                      CPropItem::kDisplayText, CPropItem::kEditBox, res::kStrTopDescription);
    placement->AddChild(std::move(position));
    window->AddItem(std::move(placement));

    auto appearance =
        MakeGroup(res::kStrGeneralGroup, Group::Kind::Header, res::kStrGeneralDescription);
    m_borderColorRow =
        AddRow(*appearance, res::kStrCompassBorderColorLabel,
               std::make_unique<CColorPropValue>(m_borderColor), CPropItem::kDisplaySwatch,
               CPropItem::kEditColorDialog, res::kStrCompassBorderColorDescription);
    m_brightnessRow = AddRow(*appearance, res::kStrCompassBrightnessLabel,
                             std::make_unique<CIntPropValue>(m_brightness), CPropItem::kDisplayText,
                             CPropItem::kEditBox, res::kStrCompassBrightnessDescription);
    // The path as it stands: the default-image text names the built-in picture.
    m_imageRow = AddRow(
        *appearance, res::kStrCompassImageLabel,
        std::make_unique<CStringPropValue>(GetImagePath(), CPropValue::kEditorPictureFile),
        CPropItem::kDisplayTextOrFont, CPropItem::kEditButton, res::kStrCompassImageDescription);
    m_imageRow->SetResetKind(CPropItem::kResetDefaultImage);
    window->AddItem(std::move(appearance));

    auto link = MakeTargetGroup();
    auto panorama = std::make_unique<CStringPropValue>(
        ToDisplayText(CurrentElementServices().GetSceneName(m_linkedPanorama)),
        CPropValue::kEditorSceneOrNone);
    panorama->SetString(m_linkedPanorama);
    m_panoramaRow = AddRow(*link, res::kStrCompassPanoramaLabel, std::move(panorama),
                           CPropItem::kDisplayTextOrFont, CPropItem::kEditButton,
                           res::kStrCompassPanoramaDescription);
    m_panoramaRow->SetResetKind(CPropItem::kResetDefaultText);
    // Everything the view editor needs to show the panorama and the compass on the map.
    auto angle =
        std::make_unique<CStringPropValue>(std::to_string(m_initialAngle), CPropValue::kEditorView);
    angle->SetString(m_linkedPanorama);
    angle->SetMarkerX(GetLeft());
    angle->SetMarkerY(GetTop());
    angle->SetMarkerImage(GetImagePath());
    angle->SetAngle(m_compassInitialAngle);
    m_angleRow =
        AddRow(*link, res::kStrCompassAngleLabel, std::move(angle), CPropItem::kDisplayTextOrFont,
               CPropItem::kEditButton, res::kStrCompassAngleDescription,
               m_linkedPanorama.empty() ? CPropItem::ReadOnly::Yes : CPropItem::ReadOnly::No);
    window->AddItem(std::move(link));

    window->EndUpdate(*this);
}

void CCompass::ApplyProperties() {
    CPropertyWndBase* window = GetPropertyWnd();
    if (!window || !window->IsShowing(*this)) return;
    SetLeft(m_leftRow->GetInt());
    SetTop(m_topRow->GetInt());
    m_borderColor = m_borderColorRow->GetColor();
    m_brightness = m_brightnessRow->GetInt();
    m_linkedPanorama = FromDisplayText(m_panoramaRow->GetValue()->GetString());
    m_initialAngle = platform::text::ParseInt32Prefix(m_angleRow->GetText());
    m_compassInitialAngle = m_angleRow->GetValue()->GetAngle();
    SetImagePath(m_imageRow->GetText());
    // The view editor opens only for a compass linked to a panorama.
    m_angleRow->GetValue()->SetString(m_linkedPanorama);
    m_angleRow->SetReadOnlyFlag(m_linkedPanorama.empty());
    LoadPicture();
    if (m_compassPicture.IsValid()) {
        SetWidth(m_compassPicture.GetWidth());
        SetHeight(m_compassPicture.GetHeight());
    }
    m_initialAngle = std::clamp(m_initialAngle, -kAngleLimit, kAngleLimit);
    m_brightness = std::clamp(m_brightness, -kBrightnessLimit, kBrightnessLimit);
}

std::unique_ptr<CFigure> CCompass::CreateAt(int x, int y) const {
    auto compass = std::make_unique<CCompass>();
    compass->SetBounds(x, y, kCreatedSize, kCreatedSize);
    return compass;
}

void CCompass::SetBounds(int left, int top, int, int) {
    SetRect(left, top, m_pictureWidth > 0 ? m_pictureWidth : kCreatedSize,
            m_pictureHeight > 0 ? m_pictureHeight : kCreatedSize);
}

void CCompass::Draw(gfx::DrawContext& dc) {
    gfx::DrawStateSaver saver(dc);
    dc.SetBackgroundMode(gfx::BackgroundMode::Transparent);
    DrawPicture(dc, m_compassPicture, COlePicture::Stretch::Yes);
}

CMapHotspotElementType CCompass::ExportMapHotspot(const std::string& file) const {
    CCompassHotspotType compass;
    CLocationType position = MakePosition(GetLeft(), GetTop());
    compass.AddPosition(position);
    CSizeType size = MakeSize(GetWidth(), GetHeight());
    compass.AddSize(size);
    CColorType border = MakeColorType(m_borderColor);
    compass.AddBorderColor(border);
    compass.AddBrightness(m_brightness);
    compass.AddCompassImage(ToRelativePath(file, GetImagePath()));
    compass.AddLinkedPanorama(ToRelativePath(file, m_linkedPanorama));
    compass.AddInitialAngle(m_initialAngle);
    compass.AddCompassInitialAngle(m_compassInitialAngle);
    CMapHotspotElementType element;
    element.AddCompassHotspot(compass);
    return element;
}
