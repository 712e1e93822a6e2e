/*
 * Decides the order of steps when the editor changes page or commits its data, working on the
 * pages only through CPageSet. ShowPage first stores what is on show, then notes the current
 * scene, then hides the old page and prepares the new one while nothing is visible. The one thing
 * remembered between calls is the scene page shown last, so the current scene survives a detour
 * over pages that have none. CommitPages and RestoreCanvases form a pair around a save, comparison
 * or publish.
 */
#include "app/CPageSwitcher.h"

namespace shell {

// None counts as the scene list, which covers the time before any scene page has been opened.
std::string CPageSwitcher::CurrentScene(const CPageSet& pages, ScenePage from) {
    switch (from) {
        case ScenePage::SceneSettings:
            return pages.SceneSettingsCurrentScene();
        case ScenePage::Hotspot:
            return pages.HotspotCurrentScene();
        case ScenePage::SceneList:
        case ScenePage::None:
            return pages.SceneListSelectedScene();
    }
    return pages.SceneListSelectedScene();
}

void CPageSwitcher::ShowPage(CPageSet& pages, Page page) {
    const bool sceneListVisible = pages.IsVisible(Page::SceneList);
    const bool hotspotVisible = pages.IsVisible(Page::Hotspot);
    const bool sceneSettingsVisible = pages.IsVisible(Page::SceneSettings);

    // Must run before HideAll, because visibility decides what is stored.
    StoreShownPages(pages);
    if (page != Page::Html && pages.IsVisible(Page::Html)) {
        pages.ReleaseHtmlView();
    }

    // A visible scene page wins; otherwise the last one counts. Going from hotspots to the map and
    // on to scene settings, m_lastScenePage is still Hotspot, so settings opens on the scene
    // selected there.
    ScenePage from = m_lastScenePage;
    if (sceneListVisible) {
        from = ScenePage::SceneList;
    } else if (sceneSettingsVisible) {
        from = ScenePage::SceneSettings;
    } else if (hotspotVisible) {
        from = ScenePage::Hotspot;
    }
    // Read before the lists are synchronised or refilled below, since that may disturb the
    // selection it comes from.
    const std::string currentScene = CurrentScene(pages, from);

    if (pages.IsVisible(page)) {
        return;
    }
    switch (page) {
        case Page::SceneSettings:
            pages.HideAll();
            // Starts afresh for this visit; the flag is next consulted when the scene list opens.
            pages.SetNamesChanged(false);
            pages.SceneSettingsSyncList();
            pages.SceneSettingsSelectScene(currentScene);
            m_lastScenePage = ScenePage::SceneSettings;
            pages.ShowPageWindow(page);
            return;
        // Leaves m_lastScenePage alone, as do the publish, map, HTML and skin cases.
        case Page::Path:
            pages.HideAll();
            pages.SelectSlideshowPath();
            pages.LoadScenesIntoViewers();
            pages.PathSyncList();
            pages.RebuildSlideshow();
            pages.InvalidateThumbnails();
            pages.ShowPageWindow(page);
            pages.UpdatePathButtons();
            return;
        case Page::Hotspot:
            pages.HideAll();
            pages.HotspotSyncList();
            pages.PurgeLinkMapNodes();
            pages.HotspotSelectScene(currentScene);
            m_lastScenePage = ScenePage::Hotspot;
            pages.ShowPageWindow(page);
            return;
        case Page::Publish:
            pages.HideAll();
            pages.LoadPublishOptions();
            pages.ShowPageWindow(page);
            return;
        case Page::SceneList:
            pages.HideAll();
            if (pages.GetNamesChanged()) {
                pages.RefillSceneList();
                pages.SetNamesChanged(false);
            }
            pages.UpdateSceneListControls();
            pages.SceneListSelectScene(currentScene);
            m_lastScenePage = ScenePage::SceneList;
            pages.ShowPageWindow(page);
            return;
        case Page::Map:
        case Page::Html:
        case Page::Skin:
            pages.HideAll();
            pages.ShowPageWindow(page);
            return;
    }
}

void CPageSwitcher::StoreShownPages(CPageSet& pages) {
    if (pages.IsVisible(Page::Publish)) {
        pages.SavePublishOptions();
    }
    if (pages.IsVisible(Page::SceneSettings)) {
        pages.StoreScene();
    }
}

void CPageSwitcher::CommitPages(CPageSet& pages) {
    // The scene goes into the project before the slide show is compared with the scenes, or the
    // comparison would use the values from before the last edit.
    pages.StoreScene();
    // What is saved, compared or published holds the slide show a preview would build: a
    // file that was written with another one (by hand, or by a build that let the scenes'
    // views run ahead of it) would otherwise read as changed after the next preview.
    pages.FollowScenesInSlideshow();
    pages.SavePublishOptions();
    // Nothing here counts calls, so each commit needs exactly one RestoreCanvases; CPageSyncGuard
    // ties the two to a scope.
    pages.UnscaleCanvases();
}

void CPageSwitcher::RestoreCanvases(CPageSet& pages) { pages.RescaleCanvases(); }

}  // namespace shell
