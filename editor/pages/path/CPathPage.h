#pragma once
// The tour-path page (template 170): the path list, the frame grid under the timeline ruler,
// the scene list panel, the properties window, the path viewer and the buttons, bars and time
// text around them. What the page does lives in its core (CPathPageCore); this class makes the
// windows, turns their events into the core's calls and shows what the core reports. Enter and
// Escape never close it.
//
// The core exists from the page's creation on; before that (a page never created) the page
// host's calls do nothing. UI thread only.

#include "editor/common/CEditorPage.h"
#include "editor/common/CSortedListPanel.h"
#include "editor/pages/path/CPathPageCore.h"
#include "resources/ResourceIds.h"

#include <memory>
#include <utility>
#include <vector>

class CFrameGridPane;
class CPathListPane;
class CPropertyWnd;
class CTimelineRulerPane;
class CViewerBase;
class wxBitmapButton;
class wxScrollBar;
class wxScrollEvent;
class wxStaticText;

class CPathPage : public CEditorPage, private CSceneListOwner, private CPathPagePorts {
public:
    explicit CPathPage(const CPageContext& context);
    ~CPathPage() override;

    CSortedListPanel& GetListPanel() const { return m_listPanel.Get(); }
    // Lets the list panel catch up with the project's scenes.
    void SyncSceneList() { GetListPanel().SyncWithScenes(); }
    // The scene chosen in the list panel goes into the path viewer.
    void OnSceneSelected(const std::string& imagePath) override;
    void LayoutPage(const wxRect& rect, shell::FrameExcess excess) override;

    // The page's core; null until the page is created.
    CPathPageCore* GetCore() const { return m_core.get(); }
    CPropertyWnd* GetPropertyWnd() const { return m_propertyWnd; }
    CFrameGridPane* GetFrameGridPane() const { return m_gridPane; }
    CTimelineRulerPane* GetTimelineRulerPane() const { return m_rulerPane; }
    CPathListPane* GetPathListPane() const { return m_pathListPane; }
    // Whether a key released in the window reaches the frame tool, which plays on Enter itself.
    bool IsFrameGridWindow(const wxWindow* window) const;

    // What the page host and the application call; nothing before creation.
    void SelectSlideshowPath();
    void RebuildSlideshow();
    // The slide show built again where a scene's view, limits, kind or place no longer agree
    // with it; nothing changes where they do.
    void FollowScenes();
    void InvalidateThumbnails();
    void UpdateButtons();
    // Whether a tour path other than the slide show shows the scene, and removing its frames
    // from those paths (selections and clipboards forget them).
    bool IsSceneUsedInPaths(const std::string& imagePath) const;
    void RemoveFramesOfScene(const std::string& imagePath);
    // Hands every scene's record to the path viewer and to the thumbnail viewer.
    void LoadScenesIntoViewers();
    // The frames of the row with that top as the viewer's tour path; null means the path
    // viewer.
    void LoadPathIntoViewer(int rowTop, CViewerBase* viewer = nullptr);
    // Plays the selected path in the path viewer from the timeline's start.
    void PlayCurrentPath();
    // How many playbacks the page started (the PLAYPATH button, Enter).
    int PlaybackCount() const { return m_core ? m_core->GetPlaybackCount() : m_playbacks; }
    // The width of a path row: the path list pane's less 1; the document's default before the
    // page is created.
    int GetPathRowWidth() const;

protected:
    void OnPageCreated() override;

private:
    // CPathPagePorts.
    void SetHScrollBar(int range, int position) override;
    void SetVScrollBar(int range, bool enabled) override;
    void SetMarkerTimeText(const std::string& text) override;
    void EnableButtons(const PathButtonStates& states) override;
    std::vector<platform::ui::MenuItem> LoadMenu(unsigned menuId) override;
    void LoadPathIntoViewer(int rowTop, CViewerBase& viewer) override;

    void CreateButtons();
    void CreateScrollBars();
    void OnScaleMenu();
    void OnScroll(wxScrollEvent& event, wxOrientation bar);
    void PlacePathViewer(const wxRect& rect);
    void PlaceChildren(shell::FrameExcess excess);

    CSortedListPanelHolder m_listPanel;
    std::unique_ptr<CPathPageCore> m_core;
    CFrameGridPane* m_gridPane = nullptr;
    CTimelineRulerPane* m_rulerPane = nullptr;
    CPathListPane* m_pathListPane = nullptr;
    CPropertyWnd* m_propertyWnd = nullptr;
    wxScrollBar* m_hBar = nullptr;
    wxScrollBar* m_vBar = nullptr;
    wxStaticText* m_markerTime = nullptr;
    wxBitmapButton* m_newFrame = nullptr;
    wxBitmapButton* m_deleteFrame = nullptr;
    wxBitmapButton* m_deletePath = nullptr;
    wxBitmapButton* m_scaleButton = nullptr;
    // The template rectangles of what the layout moves or stretches.
    std::vector<std::pair<wxWindow*, wxRect>> m_designs;
    // Playbacks started before the page was created.
    int m_playbacks = 0;
};
