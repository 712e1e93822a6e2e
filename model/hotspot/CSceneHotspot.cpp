#include "model/hotspot/CSceneHotspot.h"

#include "core/FileHelpers.h"
#include "model/CElementServices.h"
#include "model/CElementVisitor.h"
#include "model/CPropertyWndBase.h"
#include "model/hotspot/HotspotTargets.h"
#include "platform/gfx/DrawContext.h"
#include "platform/gfx/Geometry.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

#include "document/tour/CSceneImageHotspotType.h"

namespace gfx = platform::gfx;

namespace {

CPropertyWndBase* s_propertyWnd = nullptr;

// The kinds' target tables.
const fields::FieldTable<CSceneImageHotspot, CSceneImageHotspotType>& ImageTargets() {
    static const auto table =
        hotspot::SceneTargetFields<CSceneImageHotspot, CSceneImageHotspotType>();
    return table;
}

const fields::FieldTable<CSceneSoundHotspot, CSoundHotspotType>& SoundTargets() {
    static const auto table = hotspot::SoundFields<CSceneSoundHotspot>();
    return table;
}

const fields::FieldTable<CSceneTourHotspot, CTourHotspotType>& TourTargets() {
    static const auto table = hotspot::TourFields<CSceneTourHotspot>();
    return table;
}

const fields::FieldTable<CSceneUrlHotspot, CUrlHotspotType>& UrlTargets() {
    static const auto table = hotspot::UrlFields<CSceneUrlHotspot>();
    return table;
}

}  // namespace

// The base.

CSceneHotspot::~CSceneHotspot() = default;

void CSceneHotspot::SetPropertyWnd(CPropertyWndBase* window) { s_propertyWnd = window; }

CPropertyWndBase* CSceneHotspot::GetPropertyWnd() { return s_propertyWnd; }

void CSceneHotspot::FillProperties() {
    CPropertyWndBase* window = GetPropertyWnd();
    if (!window) return;
    window->ClearItems();
    fields::TreeBuilder tree;
    AddCommonRows(tree);
    AddTargetRows(tree);
    tree.Finish(*window);
    window->EndUpdate(*this);
}

void CSceneHotspot::ApplyProperties() {
    CPropertyWndBase* window = GetPropertyWnd();
    // The one guard for every kind: a window that shows this hotspot holds the rows its last
    // fill made, so no kind tests its own row pointers.
    if (!window || !window->IsShowing(*this)) return;
    ApplyCommonRows(*window);
    ApplyTargetRows();
}

void CSceneHotspot::Draw(gfx::DrawContext& dc) {
    gfx::DrawStateSaver saver(dc);
    dc.SetBackgroundMode(gfx::BackgroundMode::Transparent);
    if (DrawOwnPicture(dc)) return;
    constexpr int kDisc = 15;
    constexpr int kRingMargin = 2;
    // A hotspot placed at the ends of the int range draws its disc held in the range rather
    // than wrapping round to the other side of the canvas.
    const auto at = [](std::int64_t value) { return gfx::ClampCoordinate(value); };
    const std::int64_t x = std::int64_t{GetLeft()} + (std::int64_t{GetWidth()} - kDisc) / 2;
    const std::int64_t y = std::int64_t{GetTop()} + (std::int64_t{GetHeight()} - kDisc) / 2;
    const gfx::Color color = GetColor();
    dc.SetPen({color, 0, gfx::PenStyle::Solid});
    dc.SetBrush({color, gfx::BrushStyle::Solid});
    dc.Ellipse({at(x), at(y), at(x + kDisc), at(y + kDisc)});
    dc.SetBrush({0, gfx::BrushStyle::Hollow});
    dc.Ellipse({at(x - kRingMargin), at(y - kRingMargin), at(x + kDisc + kRingMargin),
                at(y + kDisc + kRingMargin)});
}

// Image hotspot.

bool CSceneImageHotspot::Accept(CElementVisitor& visitor) {
    return visitor.VisitSceneImageHotspot(this);
}

void CSceneImageHotspot::InitNew() { TakeNextNumber(); }

std::string CSceneImageHotspot::GetDisplayName() const {
    return NumberedDisplayName(res::kStrImageHotspotName);
}

std::unique_ptr<CFigure> CSceneImageHotspot::CreateAt(int x, int y) const {
    return CreateKindAt<CSceneImageHotspot>(x, y);
}

CSceneHotspotElementType CSceneImageHotspot::ExportSceneHotspot(const std::string& file) const {
    CSceneHotspotElementType element;
    auto node = hotspot::MakeNode<CSceneImageHotspotType>(*this, file);
    fields::WriteRecord(*this, node, ImageTargets(), file);
    element.AddImageHotspot(node);
    return element;
}

void CSceneImageHotspot::LoadTarget(const CSceneImageHotspotType& node, const std::string& file) {
    hotspot::RecordPaths paths(file);
    fields::ReadRecord(*this, node, ImageTargets(), paths);
}

std::string CSceneImageHotspot::GetTargetText() const {
    if (!GetHint().empty()) return GetHint();
    return CurrentElementServices().GetSceneName(m_target);
}

void CSceneImageHotspot::AddTargetRows(fields::TreeBuilder& tree) {
    hotspot::FirstSceneIfNone(m_target);
    fields::AddRows(tree, *this, ImageTargets(), KindRows());
}

void CSceneImageHotspot::ApplyTargetRows() {
    fields::ApplyRows(*this, ImageTargets(), KindRows());
    CurrentElementServices().InvalidateLinkMap();
}

// Sound hotspot.

bool CSceneSoundHotspot::Accept(CElementVisitor& visitor) {
    return visitor.VisitSceneSoundHotspot(this);
}

void CSceneSoundHotspot::InitNew() { TakeNextNumber(); }

std::string CSceneSoundHotspot::GetDisplayName() const {
    return NumberedDisplayName(res::kStrSoundHotspotName);
}

std::unique_ptr<CFigure> CSceneSoundHotspot::CreateAt(int x, int y) const {
    return CreateKindAt<CSceneSoundHotspot>(x, y);
}

CSceneHotspotElementType CSceneSoundHotspot::ExportSceneHotspot(const std::string& file) const {
    CSceneHotspotElementType element;
    auto node = hotspot::MakeNode<CSoundHotspotType>(*this, file);
    fields::WriteRecord(*this, node, SoundTargets(), file);
    element.AddSoundHotspot(node);
    return element;
}

void CSceneSoundHotspot::LoadTarget(const CSoundHotspotType& node, const std::string& file) {
    hotspot::RecordPaths paths(file);
    fields::ReadRecord(*this, node, SoundTargets(), paths);
}

std::string CSceneSoundHotspot::GetTargetText() const {
    if (!GetHint().empty()) return GetHint();
    return GetFileName(m_soundFile);
}

void CSceneSoundHotspot::AddTargetRows(fields::TreeBuilder& tree) {
    fields::AddRows(tree, *this, SoundTargets(), KindRows());
}

void CSceneSoundHotspot::ApplyTargetRows() { fields::ApplyRows(*this, SoundTargets(), KindRows()); }

// Tour hotspot.

bool CSceneTourHotspot::Accept(CElementVisitor& visitor) {
    return visitor.VisitSceneTourHotspot(this);
}

void CSceneTourHotspot::InitNew() {
    TakeNextNumber();
    m_tourPath = platform::resources::LoadString(res::kStrSlideshowPathName);
}

std::string CSceneTourHotspot::GetDisplayName() const {
    return NumberedDisplayName(res::kStrTourHotspotName);
}

std::unique_ptr<CFigure> CSceneTourHotspot::CreateAt(int x, int y) const {
    return CreateKindAt<CSceneTourHotspot>(x, y);
}

CSceneHotspotElementType CSceneTourHotspot::ExportSceneHotspot(const std::string& file) const {
    CSceneHotspotElementType element;
    auto node = hotspot::MakeNode<CTourHotspotType>(*this, file);
    fields::WriteRecord(*this, node, TourTargets(), file);
    element.AddTourHotspot(node);
    return element;
}

void CSceneTourHotspot::LoadTarget(const CTourHotspotType& node, const std::string& file) {
    hotspot::RecordPaths paths(file);
    fields::ReadRecord(*this, node, TourTargets(), paths);
}

std::string CSceneTourHotspot::GetTargetText() const {
    if (!GetHint().empty()) return GetHint();
    return m_tourPath;
}

void CSceneTourHotspot::AddTargetRows(fields::TreeBuilder& tree) {
    fields::AddRows(tree, *this, TourTargets(), KindRows());
}

void CSceneTourHotspot::ApplyTargetRows() { fields::ApplyRows(*this, TourTargets(), KindRows()); }

// URL hotspot.

bool CSceneUrlHotspot::Accept(CElementVisitor& visitor) {
    return visitor.VisitSceneUrlHotspot(this);
}

void CSceneUrlHotspot::InitNew() { TakeNextNumber(); }

std::string CSceneUrlHotspot::GetDisplayName() const {
    return NumberedDisplayName(res::kStrUrlHotspotName);
}

std::unique_ptr<CFigure> CSceneUrlHotspot::CreateAt(int x, int y) const {
    return CreateKindAt<CSceneUrlHotspot>(x, y);
}

CSceneHotspotElementType CSceneUrlHotspot::ExportSceneHotspot(const std::string& file) const {
    CSceneHotspotElementType element;
    auto node = hotspot::MakeNode<CUrlHotspotType>(*this, file);
    fields::WriteRecord(*this, node, UrlTargets(), file);
    element.AddUrlHotspot(node);
    return element;
}

void CSceneUrlHotspot::LoadTarget(const CUrlHotspotType& node, const std::string& file) {
    hotspot::RecordPaths paths(file);
    fields::ReadRecord(*this, node, UrlTargets(), paths);
}

std::string CSceneUrlHotspot::GetTargetText() const {
    if (!GetHint().empty()) return GetHint();
    return m_href;
}

void CSceneUrlHotspot::AddTargetRows(fields::TreeBuilder& tree) {
    fields::AddRows(tree, *this, UrlTargets(), KindRows());
}

void CSceneUrlHotspot::ApplyTargetRows() { fields::ApplyRows(*this, UrlTargets(), KindRows()); }
