/*
 * Holds its own scene records and builds a fresh scene from one on each request. Records enter
 * through SetScenes as deep copies, which do not depend on the originals afterwards, or through
 * Add by ownership. Lookups by index and by keyframe path both end in MakeScene. Decoding an image
 * file is separate: it uses the member picture and touches no record.
 */
#include "viewer/CViewerSceneLoader.h"

#include "core/Exception.h"
#include "core/ViewerRecords.h"
#include "viewer/CPathPlayer.h"
#include "viewer/CViewerScene.h"

#include <new>

namespace {

// Values other than 3 and 4 pass unchanged, so applying this to an already converted kind changes
// nothing.
int SceneKindOf(int recordKind) {
    if (recordKind == 3) return CViewerScene::kCylindrical;
    if (recordKind == 4) return CViewerScene::kSpherical;
    return recordKind;
}

std::unique_ptr<CViewerSceneInfo> CopyOf(const CViewerSceneInfo& record) {
    auto copy = std::make_unique<CViewerSceneInfo>();
    copy->imagePath = record.imagePath;
    copy->kind = SceneKindOf(record.kind);
    copy->initialPan = record.initialPan;
    copy->initialTilt = record.initialTilt;
    copy->initialFov = record.initialFov;
    copy->maxPan = record.maxPan;
    copy->minPan = record.minPan;
    copy->maxTilt = record.maxTilt;
    copy->minTilt = record.minTilt;
    copy->maxFov = record.maxFov;
    copy->minFov = record.minFov;
    copy->loadingMode = record.loadingMode;
    copy->viewerOption = record.viewerOption;
    copy->speed = record.speed;
    for (const auto& hotspot : record.hotspots) {
        // Null entries are dropped, so a hotspot's index in the copy can be lower than in the
        // source record.
        if (!hotspot) continue;
        auto hotspotCopy = std::make_unique<CViewerHotspotInfo>();
        hotspotCopy->x = hotspot->x;
        hotspotCopy->y = hotspot->y;
        hotspotCopy->label = hotspot->label;
        copy->hotspots.push_back(std::move(hotspotCopy));
    }
    return copy;
}

}  // namespace

CViewerSceneLoader::CViewerSceneLoader() = default;

CViewerSceneLoader::~CViewerSceneLoader() = default;

void CViewerSceneLoader::SetScenes(const std::vector<const CViewerSceneInfo*>& scenes) {
    // Clearing destroys the held records before any copying, so the pointers passed in must not
    // come from this loader's GetAt.
    m_records.clear();
    for (const CViewerSceneInfo* record : scenes) {
        if (record) m_records.push_back(CopyOf(*record));
    }
}

const CViewerSceneInfo* CViewerSceneLoader::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return m_records[static_cast<std::size_t>(index)].get();
}

void CViewerSceneLoader::Add(std::unique_ptr<CViewerSceneInfo> record) {
    // Null is refused here and in SetScenes, which lets FindScene dereference entries unchecked.
    // The record keeps its kind as given.
    if (record) m_records.push_back(std::move(record));
}

std::unique_ptr<CViewerScene> CViewerSceneLoader::MakeScene(const CViewerSceneInfo* record) {
    if (!record) return nullptr;
    auto scene = std::make_unique<CViewerScene>();
    scene->SetImagePath(record->imagePath);
    // Converted here as well, because records from Add or passed in directly may still carry 3 or
    // 4.
    scene->SetKind(SceneKindOf(record->kind));
    // Modes 0, 1 and 2 become 20, 21 and 22: fade, zoom and strips. Other modes are passed on
    // unchecked.
    scene->SetTransitionEffect(record->loadingMode + 20);
    scene->SetPan(static_cast<float>(record->initialPan));
    scene->SetMaxPan(static_cast<float>(record->maxPan));
    scene->SetMinPan(static_cast<float>(record->minPan));
    scene->SetTilt(static_cast<float>(record->initialTilt));
    scene->SetMaxTilt(static_cast<float>(record->maxTilt));
    scene->SetMinTilt(static_cast<float>(record->minTilt));
    scene->SetFov(static_cast<float>(record->initialFov));
    scene->SetMaxFov(static_cast<float>(record->maxFov));
    scene->SetMinFov(static_cast<float>(record->minFov));
    std::vector<CViewerScene::Hotspot> hotspots;
    hotspots.reserve(record->hotspots.size());
    for (const auto& hotspot : record->hotspots) {
        if (hotspot) hotspots.push_back({hotspot->x, hotspot->y, hotspot->label});
    }
    scene->SetHotspots(std::move(hotspots));
    return scene;
}

std::unique_ptr<CViewerScene> CViewerSceneLoader::MakeSceneAt(int index) const {
    return MakeScene(GetAt(index));
}

std::unique_ptr<CViewerScene> CViewerSceneLoader::FindScene(const CPathKeyframe& keyframe) const {
    for (const auto& record : m_records) {
        if (record->imagePath == keyframe.GetScenePath()) return MakeScene(record.get());
    }
    return nullptr;
}

std::unique_ptr<CDibImage> CViewerSceneLoader::LoadImageFile(const std::string& path) {
    std::unique_ptr<platform::gfx::Bitmap> bitmap;
    if (m_picture.LoadFromFile(path)) {
        std::uint8_t* bits = nullptr;
        BitmapInfoHeader header;
        bitmap = m_picture.TakeBmpData(bits, header);
    }
    // Must follow TakeBmpData, which takes its bitmap from the loaded picture. It also runs when
    // loading returned false.
    m_picture.Release();
    if (!bitmap || bitmap->IsEmpty()) throw FIOException("CViewerSceneLoader.LoadImageFile");
    try {
        return std::make_unique<CDibImage>(std::move(*bitmap));
    } catch (const std::bad_alloc&) {
        // A failed allocation of the image object surfaces as the project's own exception type.
        throw OutOfMemoryException("Out of memory, Load img from file");
    }
}
