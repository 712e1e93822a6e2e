#pragma once
// The editor area: a child panel (res::kPageHostTemplate) that owns the eight pages, shows one at a
// time and switches between them by the rules of CPageSwitcher. The client view makes it the
// first time it is asked for; start-up asks as soon as the frame is on the screen.

#include "app/CPageSwitcher.h"
#include "editor/common/FrameExcess.h"

#include <wx/panel.h>

#include <array>

class CEditorPage;
class CPageContext;
class CHotspotPage;
class CHtmlPreviewPage;
class CMapPage;
class CPathPage;
class CPublishPage;
class CSceneSettingsPage;
class CScenePage;
class CSkinPage;

class CPageHostDlg : public wxPanel, public shell::CPageSet {
public:
    // Creates the host from its template and its pages, each with the context, in the order
    // skin, scene settings, tour path, map, scene hotspots, HTML, publish, scene list; the skin
    // page is shown. Throws bvwx::MissingResource when a template is missing.
    CPageHostDlg(wxWindow* parent, const CPageContext& pages);

    void ShowPage(shell::Page page);
    void ShowSceneSettingsPage() { ShowPage(shell::Page::SceneSettings); }
    void ShowPathPage() { ShowPage(shell::Page::Path); }
    void ShowHotspotPage() { ShowPage(shell::Page::Hotspot); }
    void ShowMapPage() { ShowPage(shell::Page::Map); }
    void ShowHtmlPage() { ShowPage(shell::Page::Html); }
    void ShowPublishPage() { ShowPage(shell::Page::Publish); }
    void ShowScenePage() { ShowPage(shell::Page::SceneList); }
    void ShowSkinPage() { ShowPage(shell::Page::Skin); }

    void CommitPages() { shell::CPageSwitcher::CommitPages(*this); }
    void RestoreCanvases() { shell::CPageSwitcher::RestoreCanvases(*this); }

    // Places the host and its pages for the frame's excess over the design size: the page on
    // show at once, a hidden one when it is next shown.
    void LayoutForExcess(shell::FrameExcess excess);
    // Position and size the template gives the host.
    wxRect DesignRect() const { return m_designRect; }

    CSkinPage& GetSkinPage() { return *m_skin; }
    CSceneSettingsPage& GetSceneSettingsPage() { return *m_sceneSettings; }
    CPathPage& GetPathPage() { return *m_path; }
    CMapPage& GetMapPage() { return *m_map; }
    CHotspotPage& GetHotspotPage() { return *m_hotspot; }
    CHtmlPreviewPage& GetHtmlPage() { return *m_html; }
    CPublishPage& GetPublishPage() { return *m_publish; }
    CScenePage& GetScenePage() { return *m_sceneList; }
    // The page with the number, for the tests of the shell.
    CEditorPage& PageWindow(shell::Page page);

    // CPageSet
    bool IsVisible(shell::Page page) const override;
    void HideAll() override;
    void ShowPageWindow(shell::Page page) override;
    void StoreScene() override;
    std::string SceneSettingsCurrentScene() const override;
    void SceneSettingsSelectScene(const std::string& path) override;
    void SceneSettingsSyncList() override;
    bool GetNamesChanged() const override;
    void SetNamesChanged(bool changed) override;
    void SelectSlideshowPath() override;
    void LoadScenesIntoViewers() override;
    void PathSyncList() override;
    void RebuildSlideshow() override;
    void FollowScenesInSlideshow() override;
    void InvalidateThumbnails() override;
    void UpdatePathButtons() override;
    std::string HotspotCurrentScene() const override;
    void HotspotSelectScene(const std::string& path) override;
    void HotspotSyncList() override;
    void PurgeLinkMapNodes() override;
    std::string SceneListSelectedScene() const override;
    void RefillSceneList() override;
    void UpdateSceneListControls() override;
    void SceneListSelectScene(const std::string& path) override;
    void SavePublishOptions() override;
    void LoadPublishOptions() override;
    void ReleaseHtmlView() override;
    void UnscaleCanvases() override;
    void RescaleCanvases() override;

private:
    const CEditorPage& PageWindow(shell::Page page) const;
    // Lays the page out for the current excess unless it already is.
    void PlacePage(shell::Page page);

    shell::CPageSwitcher m_switcher;
    wxRect m_designRect;
    wxRect m_pageRect;
    shell::FrameExcess m_excess;
    // By page number less one: laid out for m_excess.
    std::array<bool, shell::kPageCount> m_placed{};
    CSkinPage* m_skin = nullptr;
    CSceneSettingsPage* m_sceneSettings = nullptr;
    CPathPage* m_path = nullptr;
    CMapPage* m_map = nullptr;
    CHotspotPage* m_hotspot = nullptr;
    CHtmlPreviewPage* m_html = nullptr;
    CPublishPage* m_publish = nullptr;
    CScenePage* m_sceneList = nullptr;
};
