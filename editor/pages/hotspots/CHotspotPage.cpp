#include "editor/pages/hotspots/CHotspotPage.h"

#include "project/CScene.h"

void CHotspotPage::ForgetScene(const CScene& scene) {
    if (scene.GetImagePath() == m_scene.Current()) {
        m_scene.Select(std::string());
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
