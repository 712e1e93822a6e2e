/*
 * Collects load notices without repeats and moves a loaded document's content into the open one.
 */
#include "project/CProjectDocument.h"

#include "model/skin/CWindowControl.h"

#include <algorithm>

void CLoadFindings::AddNotice(int stringId, std::string path) {
    CFileNotice notice{stringId, std::move(path)};
    // Both string id and path must match, so one message may appear for several files.
    if (std::find(notices.begin(), notices.end(), notice) == notices.end()) {
        notices.push_back(std::move(notice));
    }
}

void CProjectDocument::SwapContent(CProjectDocument& loaded) {
    m_project->Swap(*loaded.m_project);
    m_windowControl->TakeWindowValues(*loaded.m_windowControl);
    std::swap(m_mapImagePath, loaded.m_mapImagePath);
    // Rows keep their addresses across the project swap, so each pointer follows its list.
    std::swap(m_slideshowPath, loaded.m_slideshowPath);
    // Copied one way, unlike the swaps around it: the loaded document keeps its own width.
    m_pathRowWidth = loaded.m_pathRowWidth;
    std::swap(m_findings, loaded.m_findings);
}
