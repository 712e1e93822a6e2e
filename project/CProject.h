#pragma once
// The one open project: five figure lists (skin controls, tour-path frames, tour paths,
// link-map markers, map items), the publish settings and the scenes in project order. The
// application holds one for the whole run; a project load empties and refills it in place.
// Scenes are identified by their image path, compared exactly (case-sensitive); every look-up
// answers with the first scene in project order. UI thread only.

#include "model/CFigureList.h"
#include "project/CPublishSettings.h"
#include "project/CScene.h"

#include <memory>
#include <string>
#include <vector>

class CProject {
public:
    using SceneArray = std::vector<std::unique_ptr<CScene>>;

    CProject() = default;
    CProject(const CProject&) = delete;
    CProject& operator=(const CProject&) = delete;
    virtual ~CProject() = default;

    CFigureList& GetSkinControls() { return m_skinControls; }
    CFigureList& GetFrames() { return m_frames; }
    CFigureList& GetPaths() { return m_paths; }
    CFigureList& GetLinkMap() { return m_linkMap; }
    CFigureList& GetMapItems() { return m_mapItems; }
    CPublishSettings& GetPublishSettings() { return m_publishSettings; }
    const CPublishSettings& GetPublishSettings() const { return m_publishSettings; }
    // Callers add, remove and reorder scenes in it directly; it holds no null scene.
    SceneArray& GetScenes() { return m_scenes; }
    const SceneArray& GetScenes() const { return m_scenes; }

    // Exchanges every record with the other project: a load fills a fresh project and swaps it
    // in only when it succeeded. Figures keep their addresses; whoever points into the content
    // swapped out must have let go of it before the other project is destroyed.
    void Swap(CProject& other) noexcept;

    // Index of the first scene with exactly this image path, -1 when none.
    int FindSceneByPath(const std::string& path) const;
    bool HasScene(const std::string& path) const { return FindSceneByPath(path) >= 0; }
    // The scene with this image path, null when none.
    CScene* FindScene(const std::string& path) const;
    // The scene's name; empty when no scene has the path.
    std::string GetSceneName(const std::string& path) const;
    // The scene's kind; 0 when no scene has the path (the same as a spherical scene: ask
    // HasScene to tell them apart).
    int GetSceneKind(const std::string& path) const;
    // The image's pixel size, refreshed first: the picture is loaded only while its file cannot
    // be opened or its information was never taken. 0 when no scene has the path.
    int GetSceneImageWidth(const std::string& path);
    int GetSceneImageHeight(const std::string& path);
    // True when the list is the hotspot list of one of the scenes (by identity).
    bool IsSceneHotspotList(const CFigureList& list) const;

private:
    CScene* RefreshImageInfo(const std::string& path);

    // Destruction runs bottom up: scenes in index order, then the settings and the lists.
    CFigureList m_skinControls;
    CFigureList m_frames;
    CFigureList m_paths;
    CFigureList m_linkMap;
    CFigureList m_mapItems;
    CPublishSettings m_publishSettings;
    SceneArray m_scenes;
};
