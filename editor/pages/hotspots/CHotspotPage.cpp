#include "editor/pages/hotspots/CHotspotPage.h"

#include "editor/common/CBannerStatic.h"
#include "project/CProject.h"
#include "project/CScene.h"

CHotspotPage::CHotspotPage(const CPageContext& context)
    : CEditorPage(context, res::kHotspotPageTemplate, res::kHotspotPageBanner),
      m_listPanel(context.Project(), *this, CSortedListPanel::OwnerMode::Hotspot) {}

void CHotspotPage::OnPageCreated() {
    CBannerStatic::Subclass(*this, res::kHotspotLinkMapHeading);
    m_listPanel.CreateOver(*this, res::kHotspotListPlaceholder);
}

void CHotspotPage::LayoutPage(const wxRect& rect, shell::FrameExcess excess) {
    CEditorPage::LayoutPage(rect, excess);
    m_listPanel.Layout(excess);
}

void CHotspotPage::LoadScene(const std::string& path) {
    if (Context().Project().HasScene(path)) {
        m_shownPath = path;
    }
}

void CHotspotPage::ForgetScene(const CScene& scene) {
    if (scene.GetImagePath() == m_shownPath) {
        m_shownPath.clear();
    }
}

void CHotspotPage::SelectTool(shell::HotspotTool tool) {
    switch (tool) {
        case shell::HotspotTool::Selection:
            SelectSelectionTool();
            return;
        case shell::HotspotTool::ImageHotspot:
            SelectImageHotspotTool();
            return;
        case shell::HotspotTool::UrlHotspot:
            SelectUrlHotspotTool();
            return;
        case shell::HotspotTool::SoundHotspot:
            SelectSoundHotspotTool();
            return;
        case shell::HotspotTool::TourHotspot:
            SelectTourHotspotTool();
            return;
    }
}
