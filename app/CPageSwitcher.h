#pragma once
// The page host's switching rules: which page is shown, what the page being left commits into
// the project, and how the current scene travels between the scene list, scene settings and
// scene hotspot pages. Plain logic over CPageSet, which the page host implements with its real
// pages and tests implement with fakes.

#include "editor/common/PageNumbers.h"

#include <string>

namespace shell {

// What the switching rules use of the eight pages. The page host answers each with the page's
// own operation; the order of the steps lives in CPageSwitcher only. Scenes are named by their
// image path; an empty path means no scene.
class CPageSet {
public:
    virtual ~CPageSet() = default;

    virtual bool IsVisible(Page page) const = 0;
    virtual void HideAll() = 0;
    virtual void ShowPageWindow(Page page) = 0;

    // Scene settings page.
    virtual void StoreScene() = 0;
    virtual std::string SceneSettingsCurrentScene() const = 0;
    virtual void SceneSettingsSelectScene(const std::string& path) = 0;
    virtual void SceneSettingsSyncList() = 0;
    virtual bool GetNamesChanged() const = 0;
    virtual void SetNamesChanged(bool changed) = 0;

    // Tour-path page.
    virtual void SelectSlideshowPath() = 0;
    virtual void LoadScenesIntoViewers() = 0;
    virtual void PathSyncList() = 0;
    virtual void RebuildSlideshow() = 0;
    // The slide show built again only where it no longer agrees with the scenes.
    virtual void FollowScenesInSlideshow() = 0;
    virtual void InvalidateThumbnails() = 0;
    virtual void UpdatePathButtons() = 0;

    // Scene hotspot page.
    virtual std::string HotspotCurrentScene() const = 0;
    virtual void HotspotSelectScene(const std::string& path) = 0;
    virtual void HotspotSyncList() = 0;
    virtual void PurgeLinkMapNodes() = 0;

    // Scene list page.
    virtual std::string SceneListSelectedScene() const = 0;
    virtual void RefillSceneList() = 0;
    virtual void UpdateSceneListControls() = 0;
    virtual void SceneListSelectScene(const std::string& path) = 0;

    // Publish page.
    virtual void SavePublishOptions() = 0;
    virtual void LoadPublishOptions() = 0;

    // HTML page.
    virtual void ReleaseHtmlView() = 0;

    // Canvases of the hotspot and map pages: to image coordinates and back to the window.
    virtual void UnscaleCanvases() = 0;
    virtual void RescaleCanvases() = 0;
};

class CPageSwitcher {
public:
    // Which scene-dependent page was shown last.
    enum class ScenePage { None = 0, SceneList = 1, SceneSettings = 2, Hotspot = 3 };

    // Shows the page: commits the publish and scene settings pages when visible, releases the
    // HTML page's view when leaving it, and prepares and shows the target page. Nothing of the
    // preparing happens when the target page is on show already; the commits still do.
    void ShowPage(CPageSet& pages, Page page);

    // Stores the publish and scene settings pages into the project where they are on show, as
    // the first steps of ShowPage do.
    static void StoreShownPages(CPageSet& pages);
    // Stores the scene settings and publish pages into the project, visible or not, makes the
    // slide show agree with the scenes, and brings the canvases to image coordinates;
    // RestoreCanvases undoes the latter.
    static void CommitPages(CPageSet& pages);
    static void RestoreCanvases(CPageSet& pages);

    ScenePage LastScenePage() const { return m_lastScenePage; }

private:
    static std::string CurrentScene(const CPageSet& pages, ScenePage from);

    ScenePage m_lastScenePage = ScenePage::None;
};

// Commits the pages for the span of one save, comparison or publish.
class CPageSyncGuard {
public:
    explicit CPageSyncGuard(CPageSet& pages) : m_pages(&pages) {
        CPageSwitcher::CommitPages(pages);
    }
    ~CPageSyncGuard() { CPageSwitcher::RestoreCanvases(*m_pages); }
    CPageSyncGuard(const CPageSyncGuard&) = delete;
    CPageSyncGuard& operator=(const CPageSyncGuard&) = delete;

private:
    CPageSet* m_pages;
};

}  // namespace shell
