#pragma once
// The tour-path page (template 170): path rows, timeline and the path viewer. Until those
// exist it shows its template; the operations the page host and the application call are
// here with what is still missing marked.

#include "editor/CEditorPage.h"
#include "resources/ResourceIds.h"

#include <optional>

class CPathPage : public CEditorPage {
public:
    explicit CPathPage(const CPageContext& context)
        : CEditorPage(context, res::kPathPageTemplate, res::kPathPageBanner) {}

    // FIXME: path rows, the timeline, the list panel and the path viewer hand-over are
    // missing; these do nothing yet. Without its panes the page registers no properties window
    // with CFrameFigure and CPathIconElement and has no frame grid or path list editor, so
    // CAppElementServices answers for it (see there).
    void SelectSlideshowPath() {}
    void LoadScenesIntoViewers() {}
    void SyncSceneList() {}
    void RebuildSlideshow() {}
    void InvalidateThumbnails() {}
    void UpdateButtons() {}
    void PlayCurrentPath() { ++m_playRequests; }

    // The playback time line's x on the timeline; none when no path plays.
    // FIXME: the timeline that draws it is missing.
    void SetPlaybackPosition(std::optional<int> x) { m_playbackX = x; }
    std::optional<int> PlaybackPosition() const { return m_playbackX; }

    // How often the application asked to play the current path (Enter on the page).
    int PlayRequests() const { return m_playRequests; }

private:
    int m_playRequests = 0;
    std::optional<int> m_playbackX;
};
