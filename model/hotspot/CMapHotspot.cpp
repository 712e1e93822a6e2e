#include "model/hotspot/CMapHotspot.h"

#include "model/CPropertyWndBase.h"
#include "model/hotspot/HotspotTargets.h"
#include "model/property/CPropItem.h"
#include "model/property/DisplayText.h"
#include "platform/gfx/DrawContext.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

#include "document/tour/CMapImageHotspotType.h"

namespace gfx = platform::gfx;

namespace {

CPropertyWndBase* s_propertyWnd = nullptr;

}  // namespace

// The base.

CMapHotspot::~CMapHotspot() = default;

void CMapHotspot::SetPropertyWnd(CPropertyWndBase* window) { s_propertyWnd = window; }

CPropertyWndBase* CMapHotspot::GetPropertyWnd() { return s_propertyWnd; }

void CMapHotspot::FillProperties() {
    CPropertyWndBase* window = GetPropertyWnd();
    if (!window) return;
    FillCommonRows(*window, ColorRow::Absent);
    FillTargetProperties(*window, MakeTargetGroup());
    window->EndUpdate(*this);
}

void CMapHotspot::ApplyProperties() {
    CPropertyWndBase* window = GetPropertyWnd();
    // The one guard for every kind: a window that shows this hotspot holds the rows its last
    // fill made, so no kind tests its own row pointers.
    if (!window || !window->IsShowing(*this)) return;
    ApplyCommonRows(*window, ColorRow::Absent);
    ApplyTargetProperties();
}

void CMapHotspot::Draw(gfx::DrawContext& dc) {
    gfx::DrawStateSaver saver(dc);
    dc.SetBackgroundMode(gfx::BackgroundMode::Transparent);
    if (DrawOwnPicture(dc)) return;
    dc.SetPen({kOutlineColor, kOutlineWidth, gfx::PenStyle::Solid});
    dc.SetBrush({0, gfx::BrushStyle::Hollow});
    dc.Rectangle(GetRect());
}

void CMapHotspot::FillTargetProperties(CPropertyWndBase& window,
                                       std::unique_ptr<CPropGroupItem> group) {
    window.AddItem(std::move(group));
}

// Image hotspot.

void CMapImageHotspot::InitNew() { TakeNextNumber(); }

std::string CMapImageHotspot::GetDisplayName() const {
    return NumberedDisplayName(res::kStrImageHotspotName);
}

std::unique_ptr<CFigure> CMapImageHotspot::CreateAt(int x, int y) const {
    return CreateKindAt<CMapImageHotspot>(x, y);
}

CMapHotspotElementType CMapImageHotspot::ExportMapHotspot(const std::string& file) const {
    CMapHotspotElementType element;
    auto node = hotspot::MakeImageNode<CMapImageHotspotType>(*this, file, m_target);
    element.AddImageHotspot(node);
    return element;
}

void CMapImageHotspot::FillTargetProperties(CPropertyWndBase& window,
                                            std::unique_ptr<CPropGroupItem> group) {
    m_targetRow = hotspot::AddSceneTargetRow(*group, m_target);
    window.AddItem(std::move(group));
}

void CMapImageHotspot::ApplyTargetProperties() { m_target = m_targetRow->GetValue()->GetString(); }

// Sound hotspot.

void CMapSoundHotspot::InitNew() { TakeNextNumber(); }

std::string CMapSoundHotspot::GetDisplayName() const {
    return NumberedDisplayName(res::kStrSoundHotspotName);
}

std::unique_ptr<CFigure> CMapSoundHotspot::CreateAt(int x, int y) const {
    return CreateKindAt<CMapSoundHotspot>(x, y);
}

CMapHotspotElementType CMapSoundHotspot::ExportMapHotspot(const std::string& file) const {
    CMapHotspotElementType element;
    CSoundHotspotType node = hotspot::MakeSoundNode(*this, file, m_soundFile);
    element.AddSoundHotspot(node);
    return element;
}

void CMapSoundHotspot::FillTargetProperties(CPropertyWndBase& window,
                                            std::unique_ptr<CPropGroupItem> group) {
    m_soundRow = hotspot::AddSoundRow(*group, m_soundFile);
    window.AddItem(std::move(group));
}

void CMapSoundHotspot::ApplyTargetProperties() {
    m_soundFile = FromDisplayText(m_soundRow->GetText());
}

// Tour hotspot.

void CMapTourHotspot::InitNew() {
    TakeNextNumber();
    m_tourPath = platform::resources::LoadString(res::kStrSlideshowPathName);
}

std::string CMapTourHotspot::GetDisplayName() const {
    return NumberedDisplayName(res::kStrTourHotspotName);
}

std::unique_ptr<CFigure> CMapTourHotspot::CreateAt(int x, int y) const {
    return CreateKindAt<CMapTourHotspot>(x, y);
}

CMapHotspotElementType CMapTourHotspot::ExportMapHotspot(const std::string& file) const {
    CMapHotspotElementType element;
    CTourHotspotType node = hotspot::MakeTourNode(*this, file, m_tourPath);
    element.AddTourHotspot(node);
    return element;
}

void CMapTourHotspot::FillTargetProperties(CPropertyWndBase& window,
                                           std::unique_ptr<CPropGroupItem> group) {
    m_tourRow = hotspot::AddTourRow(*group, m_tourPath);
    window.AddItem(std::move(group));
}

void CMapTourHotspot::ApplyTargetProperties() { m_tourPath = m_tourRow->GetText(); }

// URL hotspot.

void CMapUrlHotspot::InitNew() { TakeNextNumber(); }

std::string CMapUrlHotspot::GetDisplayName() const {
    return NumberedDisplayName(res::kStrUrlHotspotName);
}

std::unique_ptr<CFigure> CMapUrlHotspot::CreateAt(int x, int y) const {
    return CreateKindAt<CMapUrlHotspot>(x, y);
}

CMapHotspotElementType CMapUrlHotspot::ExportMapHotspot(const std::string& file) const {
    CMapHotspotElementType element;
    CUrlHotspotType node = hotspot::MakeUrlNode(*this, file, m_href, m_targetKind);
    element.AddUrlHotspot(node);
    return element;
}

void CMapUrlHotspot::FillTargetProperties(CPropertyWndBase& window,
                                          std::unique_ptr<CPropGroupItem> group) {
    m_addressRow = hotspot::AddAddressRow(*group, m_href);
    m_frameRow = hotspot::AddTargetFrameRow(*group, m_targetKind);
    window.AddItem(std::move(group));
}

void CMapUrlHotspot::ApplyTargetProperties() {
    m_href = FromDisplayText(m_addressRow->GetText());
    m_targetKind = hotspot::ReadTargetFrame(*m_frameRow, m_targetKind);
}
