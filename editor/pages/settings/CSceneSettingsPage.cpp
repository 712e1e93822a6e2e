#include "editor/pages/settings/CSceneSettingsPage.h"

#include "core/CViewerBase.h"
#include "editor/common/SceneViewLimits.h"
#include "model/CElementVisitor.h"
#include "model/CFigureList.h"
#include "platform/wx/WxGeometry.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "project/CScene.h"

namespace {

// True for the viewer control alone among the skin controls (the scene hotspots, which no skin
// holds, keep the base's answer).
class CViewerControlVisitor final : public CElementVisitorTrue {
public:
    bool VisitThumbnailControl(CThumbnailControl*) override { return false; }
    bool VisitTextLinkControl(CTextLinkControl*) override { return false; }
    bool VisitStatusbarControl(CStatusbarControl*) override { return false; }
    bool VisitSceneDescriptionControl(CSceneDescriptionControl*) override { return false; }
    bool VisitMapControl(CMapControl*) override { return false; }
    bool VisitListboxControl(CListboxControl*) override { return false; }
    bool VisitLabelControl(CLabelControl*) override { return false; }
    bool VisitImageControl(CImageControl*) override { return false; }
    bool VisitComboboxControl(CComboboxControl*) override { return false; }
    bool VisitWindowControl(CWindowControl*) override { return false; }
    bool VisitButtonControl(CButtonControl*) override { return false; }
    bool VisitAgentInfoControl(CAgentInfoControl*) override { return false; }
};

}  // namespace

CSceneSettingsPage::~CSceneSettingsPage() {
    // The viewer outlives the page; its window goes with the page.
    Context().SceneViewer().Destroy();
}

void CSceneSettingsPage::OnPageCreated() {
    wxWindow& area = bvwx::Control(*this, res::kSceneSettingsViewerArea);
    // The area only marks the place; the viewer's window covers it.
    area.Hide();
    Context().SceneViewer().Create(this, platform::gfx::FromWxRect(area.GetRect()));
}

void CSceneSettingsPage::SelectScene(const std::string& path) {
    m_scene.Select(path);
    Context().Shell().ShowSceneInViewer(path, Context().SceneViewer());
}

void CSceneSettingsPage::GetViewerAreaSize(int& width, int& height) const {
    const wxSize size =
        bvwx::Control(const_cast<CSceneSettingsPage&>(*this), res::kSceneSettingsViewerArea)
            .GetSize();
    width = size.x;
    height = size.y;
}

void CSceneSettingsPage::GetViewerSize(int& width, int& height) const {
    GetViewerAreaSize(width, height);
    CViewerControlVisitor viewer;
    const CFigureList& controls = Context().Project().GetSkinControls();
    for (int i = 0; i < controls.GetCount(); ++i) {
        CFigure* control = controls.GetAt(i);
        if (control->Accept(viewer)) {
            width = control->GetWidth();
            height = control->GetHeight();
            return;
        }
    }
}

int CSceneSettingsPage::GetViewerWidth() const {
    int width = 0;
    int height = 0;
    GetViewerSize(width, height);
    return width;
}

int CSceneSettingsPage::GetViewerHeight() const {
    int width = 0;
    int height = 0;
    GetViewerSize(width, height);
    return height;
}

double CSceneSettingsPage::GetCylinderTiltLimit(const std::string& imagePath) {
    CProject& project = Context().Project();
    return scenes::CylinderTiltLimit(project.GetSceneImageWidth(imagePath),
                                     project.GetSceneImageHeight(imagePath));
}

double CSceneSettingsPage::GetCylinderMaxFov(const std::string& imagePath) {
    CProject& project = Context().Project();
    int viewerWidth = 0;
    int viewerHeight = 0;
    GetViewerSize(viewerWidth, viewerHeight);
    return scenes::CylinderMaxFov(project.GetSceneImageWidth(imagePath),
                                  project.GetSceneImageHeight(imagePath), viewerWidth,
                                  viewerHeight);
}

void CSceneSettingsPage::ForgetScene(const CScene& scene) {
    if (scene.GetImagePath() == m_scene.Current()) {
        m_scene.Select(std::string());
    }
}
