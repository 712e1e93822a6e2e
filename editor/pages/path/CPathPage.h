#pragma once
// The tour-path page (template 170): path rows, timeline and the path viewer. The path viewer
// stands on the page's viewer area and the hidden thumbnail viewer is the page's child; Enter
// plays the slide show, the frames the project holds on row 0. The path rows and the timeline
// do not exist yet; the operations the page host and the application call are here with what
// is still missing marked.

#include "editor/common/CEditorPage.h"
#include "editor/common/CSortedListPanel.h"
#include "resources/ResourceIds.h"

#include <optional>

class CViewerBase;

class CPathPage : public CEditorPage, private CSceneListOwner {
public:
    explicit CPathPage(const CPageContext& context);
    ~CPathPage() override;

    CSortedListPanel& GetListPanel() const { return m_listPanel.Get(); }
    // Lets the list panel catch up with the project's scenes.
    void SyncSceneList() { GetListPanel().SyncWithScenes(); }
    // The scene chosen in the list panel goes into the path viewer.
    void OnSceneSelected(const std::string& imagePath) override;
    void LayoutPage(const wxRect& rect, shell::FrameExcess excess) override;

    // FIXME: path rows and the timeline are missing, so these do nothing yet
    // and the slide show is never rebuilt: it plays as the project stored it. Without its
    // panes the page registers no properties window with CFrameFigure and CPathIconElement
    // and has no frame grid or path list editor, so CAppElementServices answers for it (see
    // there).
    void SelectSlideshowPath() {}
    void RebuildSlideshow() {}
    void InvalidateThumbnails() {}
    void UpdateButtons() {}

    // Whether a tour path other than the slide show shows the scene, and removing its frames
    // from those paths. FIXME: without the frame grid no selection or clipboard is reset.
    bool IsSceneUsedInPaths(const std::string& imagePath) const;
    void RemoveFramesOfScene(const std::string& imagePath);

    // Hands every scene's record to the path viewer and to the thumbnail viewer.
    void LoadScenesIntoViewers();
    // The frames of the row with that top as the viewer's tour path; null means the path
    // viewer.
    void LoadPathIntoViewer(int rowTop, CViewerBase* viewer = nullptr);
    // Loads the slide show (row 0) into the path viewer and plays it from its start.
    void PlayCurrentPath();

    // The playback time line's x on the timeline; none when no path plays.
    // FIXME: the timeline that draws it is missing.
    void SetPlaybackPosition(std::optional<int> x) { m_playbackX = x; }
    std::optional<int> PlaybackPosition() const { return m_playbackX; }

    // How often the application asked to play the current path (Enter on the page).
    int PlayRequests() const { return m_playRequests; }

protected:
    void OnPageCreated() override;

private:
    CSortedListPanelHolder m_listPanel;
    int m_playRequests = 0;
    std::optional<int> m_playbackX;
};
