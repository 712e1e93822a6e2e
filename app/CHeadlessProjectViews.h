#pragma once
// The project views of a program without windows (the test driver) and of the lifecycle's
// tests: no pages to commit or refresh, the title and status text kept as text, the start
// dialog answered by a choice given beforehand, and the shut-down recorded.

#include "app/CProjectViews.h"

#include <optional>
#include <string>

namespace shell {

class CHeadlessProjectViews final : public CProjectViews {
public:
    // The answer of the next start dialog; nullopt (the default) cancels it.
    void SetStartChoice(std::optional<StartChoice> choice) { m_startChoice = std::move(choice); }

    const std::string& Title() const { return m_title; }
    const std::string& StatusText() const { return m_status; }
    std::optional<Page> ShownPage() const { return m_shownPage; }
    bool IsClosed() const { return m_closed; }
    // How often the start dialog ran, and whether it last offered Cancel.
    int StartDialogRuns() const { return m_startDialogRuns; }
    StartDialogWayOut LastWayOut() const { return m_lastWayOut; }
    // How often content was let go of before a swap, and refreshed after one.
    int ProjectReleases() const { return m_projectReleases; }
    int ProjectRefreshes() const { return m_projectRefreshes; }
    int SkinReleases() const { return m_skinReleases; }
    int SkinRefreshes() const { return m_skinRefreshes; }

    CPageSet& Pages() override { return m_pages; }
    void ShowPage(Page page) override { m_shownPage = page; }
    void ReleaseProjectContent() override { ++m_projectReleases; }
    void ReleaseSkinContent() override { ++m_skinReleases; }
    void RefreshAfterProjectLoad() override { ++m_projectRefreshes; }
    void RefreshAfterSkinLoad() override { ++m_skinRefreshes; }
    void SetStatusText(const std::string& text) override { m_status = text; }
    void SetTitle(const std::string& fileName) override { m_title = fileName; }
    void CloseMainWindow() override { m_closed = true; }
    std::optional<StartChoice> RunStartDialog(StartDialogWayOut wayOut) override;

private:
    // Pages that hold nothing: every commit and refresh is empty.
    class CNoPages final : public CPageSet {
    public:
        bool IsVisible(Page) const override { return false; }
        void HideAll() override {}
        void ShowPageWindow(Page) override {}
        void StoreScene() override {}
        std::string SceneSettingsCurrentScene() const override { return {}; }
        void SceneSettingsSelectScene(const std::string&) override {}
        void SceneSettingsSyncList() override {}
        bool GetNamesChanged() const override { return false; }
        void SetNamesChanged(bool) override {}
        void SelectSlideshowPath() override {}
        void LoadScenesIntoViewers() override {}
        void PathSyncList() override {}
        void RebuildSlideshow() override {}
        void FollowScenesInSlideshow() override {}
        void InvalidateThumbnails() override {}
        void UpdatePathButtons() override {}
        std::string HotspotCurrentScene() const override { return {}; }
        void HotspotSelectScene(const std::string&) override {}
        void HotspotSyncList() override {}
        void PurgeLinkMapNodes() override {}
        std::string SceneListSelectedScene() const override { return {}; }
        void RefillSceneList() override {}
        void UpdateSceneListControls() override {}
        void SceneListSelectScene(const std::string&) override {}
        void SavePublishOptions() override {}
        void LoadPublishOptions() override {}
        void ReleaseHtmlView() override {}
        void UnscaleCanvases() override {}
        void RescaleCanvases() override {}
    };

    CNoPages m_pages;
    std::optional<StartChoice> m_startChoice;
    std::string m_title;
    std::string m_status;
    std::optional<Page> m_shownPage;
    bool m_closed = false;
    int m_startDialogRuns = 0;
    StartDialogWayOut m_lastWayOut = StartDialogWayOut::Exit;
    int m_projectReleases = 0;
    int m_projectRefreshes = 0;
    int m_skinReleases = 0;
    int m_skinRefreshes = 0;
};

}  // namespace shell
