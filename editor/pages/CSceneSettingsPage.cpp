#include "editor/pages/CSceneSettingsPage.h"

#include "core/CViewerBase.h"
#include "platform/wx/WxResources.h"

CSceneSettingsPage::~CSceneSettingsPage() {
    // The viewer outlives the page; its window goes with the page.
    Context().SceneViewer().Destroy();
}

void CSceneSettingsPage::OnPageCreated() {
    wxWindow& area = bvwx::Control(*this, res::kSceneSettingsViewerArea);
    // The area only marks the place; the viewer's window covers it.
    area.Hide();
    const wxPoint place = area.GetPosition();
    int width = 0;
    int height = 0;
    GetViewerSize(width, height);
    Context().SceneViewer().Create(this, {place.x, place.y, place.x + width, place.y + height});
}

void CSceneSettingsPage::SelectScene(const std::string& path) {
    m_scene.Select(path);
    Context().Shell().ShowSceneInViewer(path, Context().SceneViewer());
}

void CSceneSettingsPage::GetViewerSize(int& width, int& height) const {
    const wxSize size =
        bvwx::Control(const_cast<CSceneSettingsPage&>(*this), res::kSceneSettingsViewerArea)
            .GetSize();
    width = size.x;
    height = size.y;
}
