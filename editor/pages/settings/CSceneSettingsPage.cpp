#include "editor/pages/settings/CSceneSettingsPage.h"

#include "core/CViewerBase.h"
#include "editor/common/SceneViewLimits.h"
#include "editor/pages/settings/CSliderPanelDlg.h"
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

CSceneSettingsPage::CSceneSettingsPage(const CPageContext& context)
    : CEditorPage(context, res::kSceneSettingsPageTemplate, res::kSceneSettingsPageBanner),
      m_listPanel(context.Project(), *this, CSortedListPanel::OwnerMode::SceneSettings) {}

CSceneSettingsPage::~CSceneSettingsPage() {
    // The viewer outlives the page; its window goes with the page.
    Context().SceneViewer().Destroy();
}

void CSceneSettingsPage::OnPageCreated() {
    wxWindow& area = bvwx::Control(*this, res::kSceneSettingsViewerArea);
    // The area only marks the place; the viewer's window covers it.
    area.Hide();
    Context().SceneViewer().Create(this, platform::gfx::FromWxRect(area.GetRect()));
    m_listPanel.CreateOver(*this, res::kSceneSettingsListPlaceholder);
    wxWindow& sliders = bvwx::Control(*this, res::kSceneSettingsSliderPlaceholder);
    sliders.Hide();
    m_sliderPanel = new CSliderPanelDlg(this, sliders.GetRect(), Context(),
                                        [this] { return GetScenePath(); });
    m_sliderPanel->Hide();
}

void CSceneSettingsPage::LayoutPage(const wxRect& rect, shell::FrameExcess excess) {
    CEditorPage::LayoutPage(rect, excess);
    m_listPanel.Layout(excess);
}

void CSceneSettingsPage::LoadScene(const std::string& path) {
    CScene* scene = Context().Project().FindScene(path);
    if (!scene) {
        return;
    }
    m_shownPath = path;
    Context().Shell().ShowSceneInViewer(path, Context().SceneViewer());
    if (!m_sliderPanel) {
        return;
    }
    if (scene->IsFlat()) {
        FillSliderPanel(*scene);
        m_sliderPanel->Show();
    } else {
        m_sliderPanel->Hide();
    }
}

void CSceneSettingsPage::FillSliderPanel(CScene& scene) {
    int viewerWidth = 0;
    int viewerHeight = 0;
    GetViewerSize(viewerWidth, viewerHeight);
    CProject& project = Context().Project();
    const std::string& path = scene.GetImagePath();
    const scenes::FlatSliderRange pan = scenes::FlatSliderRangeFor(
        project.GetSceneImageWidth(path), viewerWidth, static_cast<int>(scene.GetInitialPan()));
    const scenes::FlatSliderRange tilt = scenes::FlatSliderRangeFor(
        project.GetSceneImageHeight(path), viewerHeight,
        static_cast<int>(scene.GetInitialTilt()));
    // FIXME: until combo 1248 exists the enabling follows the stored viewer option.
    m_sliderPanel->Fill(viewerWidth, viewerHeight, pan, tilt, scene.GetViewerOption() != 0);
}

void CSceneSettingsPage::StoreScene() {
    CScene* scene = Context().Project().FindScene(m_shownPath);
    if (!scene || !scene->IsFlat() || !m_sliderPanel) {
        return;
    }
    scene->SetInitialPan(static_cast<float>(scenes::LeadingInteger(m_sliderPanel->PanText())));
    scene->SetInitialTilt(static_cast<float>(scenes::LeadingInteger(m_sliderPanel->TiltText())));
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
    if (scene.GetImagePath() != m_shownPath) {
        return;
    }
    m_shownPath.clear();
    if (m_sliderPanel) {
        m_sliderPanel->Hide();
    }
}
