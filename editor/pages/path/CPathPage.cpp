#include "editor/pages/path/CPathPage.h"

#include "core/CViewerBase.h"
#include "editor/pages/path/PathSceneFrames.h"
#include "project/CProject.h"
#include "platform/wx/WxGeometry.h"
#include "platform/wx/WxResources.h"
#include "viewer/CViewerHost.h"
#include "viewer/PathFrames.h"

CPathPage::CPathPage(const CPageContext& context)
    : CEditorPage(context, res::kPathPageTemplate, res::kPathPageBanner),
      m_listPanel(context.Project(), *this, CSortedListPanel::OwnerMode::Path) {}

void CPathPage::OnSceneSelected(const std::string& imagePath) {
    Context().Shell().ShowSceneInViewer(imagePath, Context().PathViewer());
}

void CPathPage::LayoutPage(const wxRect& rect, shell::FrameExcess excess) {
    CEditorPage::LayoutPage(rect, excess);
    m_listPanel.Layout(excess);
}

CPathPage::~CPathPage() {
    // The viewers outlive the page; their windows go with it.
    Context().PathViewer().Destroy();
    Context().ThumbnailViewer().Destroy();
}

void CPathPage::OnPageCreated() {
    wxWindow& area = bvwx::Control(*this, res::kPathPageViewerArea);
    // The area only marks the place; the viewer's window covers it.
    area.Hide();
    Context().PathViewer().Create(this, platform::gfx::FromWxRect(area.GetRect()));
    // The thumbnail viewer renders off screen: created hidden, as the viewer host does.
    CViewerBase& thumbnails = Context().ThumbnailViewer();
    thumbnails.Create(this, {0, 0, CViewerHost::kSize, CViewerHost::kSize});
    if (auto* window = static_cast<wxWindow*>(thumbnails.GetHwnd())) {
        window->Hide();
    }
    m_listPanel.CreateOver(*this, res::kPathListPlaceholder);
}

bool CPathPage::IsSceneUsedInPaths(const std::string& imagePath) const {
    return IsSceneInPathFrames(Context().Project().GetFrames(), imagePath);
}

void CPathPage::RemoveFramesOfScene(const std::string& imagePath) {
    RemovePathFramesOfScene(Context().Project().GetFrames(), imagePath);
}

void CPathPage::LoadScenesIntoViewers() {
    Context().Shell().LoadScenesIntoViewer(Context().PathViewer());
    Context().Shell().LoadScenesIntoViewer(Context().ThumbnailViewer());
}

void CPathPage::LoadPathIntoViewer(int rowTop, CViewerBase* viewer) {
    ::LoadPathIntoViewer(Context().Project(), rowTop, viewer ? *viewer : Context().PathViewer());
}

void CPathPage::PlayCurrentPath() {
    ++m_playRequests;
    // The slide show is the one path until the path rows exist.
    LoadPathIntoViewer(0);
    Context().PathViewer().PlayPath();
}
