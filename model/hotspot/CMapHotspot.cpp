#include "model/hotspot/CMapHotspot.h"

#include "model/CPropertyWndBase.h"
#include "model/hotspot/HotspotTargets.h"
#include "platform/gfx/DrawContext.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

#include "document/tour/CMapImageHotspotType.h"

namespace gfx = platform::gfx;

namespace {

CPropertyWndBase* s_propertyWnd = nullptr;

// The kinds' target tables.
const fields::FieldTable<CMapImageHotspot, CMapImageHotspotType>& ImageTargets() {
    static const auto table = hotspot::SceneTargetFields<CMapImageHotspot, CMapImageHotspotType>();
    return table;
}

const fields::FieldTable<CMapSoundHotspot, CSoundHotspotType>& SoundTargets() {
    static const auto table = hotspot::SoundFields<CMapSoundHotspot>();
    return table;
}

const fields::FieldTable<CMapTourHotspot, CTourHotspotType>& TourTargets() {
    static const auto table = hotspot::TourFields<CMapTourHotspot>();
    return table;
}

const fields::FieldTable<CMapUrlHotspot, CUrlHotspotType>& UrlTargets() {
    static const auto table = hotspot::UrlFields<CMapUrlHotspot>();
    return table;
}

}  // namespace

// The base.

CMapHotspot::~CMapHotspot() = default;

void CMapHotspot::SetPropertyWnd(CPropertyWndBase* window) { s_propertyWnd = window; }

CPropertyWndBase* CMapHotspot::GetPropertyWnd() { return s_propertyWnd; }

void CMapHotspot::FillProperties() {
    CPropertyWndBase* window = GetPropertyWnd();
    if (!window) return;
    window->ClearItems();
    fields::TreeBuilder tree;
    AddCommonRows(tree);
    AddTargetRows(tree);
    tree.Finish(*window);
    window->EndUpdate(*this);
}

void CMapHotspot::ApplyProperties() {
    CPropertyWndBase* window = GetPropertyWnd();
    // The one guard for every kind: a window that shows this hotspot holds the rows its last
    // fill made, so no kind tests its own row pointers.
    if (!window || !window->IsShowing(*this)) return;
    ApplyCommonRows(*window);
    ApplyTargetRows();
}

void CMapHotspot::Draw(gfx::DrawContext& dc) {
    gfx::DrawStateSaver saver(dc);
    dc.SetBackgroundMode(gfx::BackgroundMode::Transparent);
    if (DrawOwnPicture(dc)) return;
    dc.SetPen({kOutlineColor, kOutlineWidth, gfx::PenStyle::Solid});
    dc.SetBrush({0, gfx::BrushStyle::Hollow});
    dc.Rectangle(GetRect());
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
    auto node = hotspot::MakeNode<CMapImageHotspotType>(*this, file);
    fields::WriteRecord(*this, node, ImageTargets(), file);
    element.AddImageHotspot(node);
    return element;
}

void CMapImageHotspot::LoadTarget(const CMapImageHotspotType& node, const std::string& file) {
    hotspot::RecordPaths paths(file);
    fields::ReadRecord(*this, node, ImageTargets(), paths);
}

void CMapImageHotspot::AddTargetRows(fields::TreeBuilder& tree) {
    hotspot::FirstSceneIfNone(m_target);
    fields::AddRows(tree, *this, ImageTargets(), KindRows());
}

void CMapImageHotspot::ApplyTargetRows() { fields::ApplyRows(*this, ImageTargets(), KindRows()); }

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
    auto node = hotspot::MakeNode<CSoundHotspotType>(*this, file);
    fields::WriteRecord(*this, node, SoundTargets(), file);
    element.AddSoundHotspot(node);
    return element;
}

void CMapSoundHotspot::LoadTarget(const CSoundHotspotType& node, const std::string& file) {
    hotspot::RecordPaths paths(file);
    fields::ReadRecord(*this, node, SoundTargets(), paths);
}

void CMapSoundHotspot::AddTargetRows(fields::TreeBuilder& tree) {
    fields::AddRows(tree, *this, SoundTargets(), KindRows());
}

void CMapSoundHotspot::ApplyTargetRows() { fields::ApplyRows(*this, SoundTargets(), KindRows()); }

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
    auto node = hotspot::MakeNode<CTourHotspotType>(*this, file);
    fields::WriteRecord(*this, node, TourTargets(), file);
    element.AddTourHotspot(node);
    return element;
}

void CMapTourHotspot::LoadTarget(const CTourHotspotType& node, const std::string& file) {
    hotspot::RecordPaths paths(file);
    fields::ReadRecord(*this, node, TourTargets(), paths);
}

void CMapTourHotspot::AddTargetRows(fields::TreeBuilder& tree) {
    fields::AddRows(tree, *this, TourTargets(), KindRows());
}

void CMapTourHotspot::ApplyTargetRows() { fields::ApplyRows(*this, TourTargets(), KindRows()); }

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
    auto node = hotspot::MakeNode<CUrlHotspotType>(*this, file);
    fields::WriteRecord(*this, node, UrlTargets(), file);
    element.AddUrlHotspot(node);
    return element;
}

void CMapUrlHotspot::LoadTarget(const CUrlHotspotType& node, const std::string& file) {
    hotspot::RecordPaths paths(file);
    fields::ReadRecord(*this, node, UrlTargets(), paths);
}

void CMapUrlHotspot::AddTargetRows(fields::TreeBuilder& tree) {
    fields::AddRows(tree, *this, UrlTargets(), KindRows());
}

void CMapUrlHotspot::ApplyTargetRows() { fields::ApplyRows(*this, UrlTargets(), KindRows()); }
