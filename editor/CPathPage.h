#pragma once
// The tour-path page (template 170): path rows, timeline and the path viewer. Until those
// exist it shows its template; the operations the page host and the application call are
// here with what is still missing marked.

#include "editor/CEditorPage.h"

class CPathPage : public CEditorPage {
public:
    CPathPage() : CEditorPage(170, 1203) {}

    // FIXME: path rows, the timeline, the list panel and the path viewer hand-over are
    // missing; these do nothing yet.
    void SelectSlideshowPath() {}
    void LoadScenesIntoViewers() {}
    void SyncSceneList() {}
    void RebuildSlideshow() {}
    void InvalidateThumbnails() {}
    void UpdateButtons() {}
    void PlayCurrentPath() { ++m_playRequests; }

    // How often the application asked to play the current path (Enter on the page).
    int PlayRequests() const { return m_playRequests; }

private:
    int m_playRequests = 0;
};
