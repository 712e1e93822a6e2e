/*
 * Answers look-ups by walking the scene list from the front, and exchanges whole project contents.
 * The path queries share FindSceneByPath, so they agree on which scene a path means. The size
 * queries also pass through RefreshImageInfo, so they may read the disk and change the scene.
 */
#include "project/CProject.h"

#include "model/COlePicture.h"

#include <utility>

int CProject::FindSceneByPath(const std::string& path) const {
    for (std::size_t i = 0; i < m_scenes.size(); ++i) {
        if (m_scenes[i] && m_scenes[i]->GetImagePath() == path) return static_cast<int>(i);
    }
    return -1;
}

CScene* CProject::FindScene(const std::string& path) const {
    int index = FindSceneByPath(path);
    return index < 0 ? nullptr : m_scenes[static_cast<std::size_t>(index)].get();
}

std::string CProject::GetSceneName(const std::string& path) const {
    const CScene* scene = FindScene(path);
    return scene ? scene->GetName() : std::string();
}

int CProject::GetSceneKind(const std::string& path) const {
    const CScene* scene = FindScene(path);
    return scene ? scene->GetKind() : 0;
}

CScene* CProject::RefreshImageInfo(const std::string& path) {
    CScene* scene = FindScene(path);
    if (!scene) return nullptr;
    // False means the file could not be opened or its information was never taken; both need a
    // full load. The load's result is not checked here, since UpdateImageInfo records an invalid
    // picture as size 0.
    if (!scene->UpdateFileSize()) {
        COlePicture picture;
        picture.LoadFromFile(scene->GetImagePath());
        scene->UpdateImageInfo(picture);
    }
    return scene;
}

int CProject::GetSceneImageWidth(const std::string& path) {
    const CScene* scene = RefreshImageInfo(path);
    return scene ? scene->GetImageWidth() : 0;
}

int CProject::GetSceneImageHeight(const std::string& path) {
    const CScene* scene = RefreshImageInfo(path);
    return scene ? scene->GetImageHeight() : 0;
}

bool CProject::IsSceneHotspotList(const CFigureList& list) const {
    for (const auto& scene : m_scenes) {
        // Compares addresses, so a list with equal content does not match.
        if (scene && &scene->GetHotspots() == &list) return true;
    }
    return false;
}

// Exchanges member by member: a field added to the class must be added here too, or it stays
// behind with the old content.
void CProject::Swap(CProject& other) noexcept {
    using std::swap;
    swap(m_skinControls, other.m_skinControls);
    swap(m_frames, other.m_frames);
    swap(m_paths, other.m_paths);
    swap(m_linkMap, other.m_linkMap);
    swap(m_mapItems, other.m_mapItems);
    swap(m_publishSettings, other.m_publishSettings);
    swap(m_scenes, other.m_scenes);
}
