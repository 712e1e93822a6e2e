#include "editor/pages/hotspots/CHotspotPage.h"

#include "editor/common/CBannerStatic.h"
#include "editor/common/FrameExcess.h"
#include "editor/pages/hotspots/CLinkMap.h"
#include "model/CFigureList.h"
#include "model/tourpath/CPointMarker.h"
#include "platform/wx/WxGeometry.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "project/CScene.h"

#include <set>

CHotspotPage::CHotspotPage(const CPageContext& context)
    : CEditorPage(context, res::kHotspotPageTemplate, res::kHotspotPageBanner),
      m_listPanel(context.Project(), *this, CSortedListPanel::OwnerMode::Hotspot) {}

void CHotspotPage::OnPageCreated() {
    CBannerStatic::Subclass(*this, res::kHotspotLinkMapHeading);
    m_listPanel.CreateOver(*this, res::kHotspotListPlaceholder);
    CreateLinkMap();
}

void CHotspotPage::LoadScene(const std::string& path) {
    if (!Context().Project().HasScene(path)) return;
    m_shownPath = path;
    ShowSceneOnLinkMap(path);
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

void CHotspotPage::LayoutPage(const wxRect& rect, shell::FrameExcess excess) {
    CEditorPage::LayoutPage(rect, excess);
    m_listPanel.Layout(excess);
    LayoutLinkMap(excess);
}

void CHotspotPage::CreateLinkMap() {
    wxWindow& marker = bvwx::Control(*this, res::kHotspotPageLinkMapPlaceholder);
    m_linkMapDesign = marker.GetRect();
    marker.Hide();
    m_linkMap = new CLinkMapDlg(Context());
    // A double click on a node chooses its scene in the list panel.
    m_linkMap->GetTool().SetSelectScene([this](const std::string& path) { SelectScene(path); });
    m_linkMap->Create(this, m_linkMapDesign);
    m_linkMap->Show();
}

void CHotspotPage::LayoutLinkMap(shell::FrameExcess excess) {
    if (!m_linkMap) return;
    // Wider with the frame and moved down by its extra height.
    m_linkMap->Place(platform::gfx::ToWxRect(shell::OffsetRectByFrameExcess(
        shell::StretchRectByFrameExcess(platform::gfx::FromWxRect(m_linkMapDesign), excess,
                                        shell::Axes::Across),
        excess, shell::Axes::Down)));
}

void CHotspotPage::AddLinkMapNode(const std::string& imagePath) {
    if (!m_linkMap) return;
    CPointMarker prototype;
    std::unique_ptr<CFigure> node = prototype.CreateAt(m_nextNodeX, m_nextNodeY);
    static_cast<CPointMarker&>(*node).SetName(imagePath);
    m_linkMap->GetEditor().AddFigure(std::move(node));
    m_nextNodeX += CPointMarker::kSize;
    if (m_linkMap->GetClientSize().x < m_nextNodeX + 50) {
        m_nextNodeX = 20;
        m_nextNodeY += CPointMarker::kSize;
    }
}

void CHotspotPage::PurgeLinkMapNodes() {
    CProject& project = Context().Project();
    if (project.GetScenes().empty()) return;
    CFigureList& nodes = project.GetLinkMap();
    std::set<std::string> seen;
    std::vector<const CFigure*> stale;
    for (int i = 0; i < nodes.GetCount(); ++i) {
        const auto* node = dynamic_cast<const CPointMarker*>(nodes.GetAt(i));
        if (!node) continue;
        if (project.HasScene(node->GetName()) && seen.insert(node->GetName()).second) continue;
        stale.push_back(node);
    }
    if (stale.empty()) return;
    if (m_linkMap) {
        m_linkMap->GetEditor().ClearSelection();
        m_linkMap->GetTool().Reset();
    }
    for (const CFigure* node : stale) nodes.Remove(*node);
    if (m_linkMap) m_linkMap->GetEditor().Invalidate();
}

void CHotspotPage::ShowSceneOnLinkMap(const std::string& imagePath) {
    if (m_linkMap) m_linkMap->SelectSceneNode(imagePath);
}
