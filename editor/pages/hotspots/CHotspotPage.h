#pragma once
// The scene hotspot page (template 200): scene list, hotspot canvas and link map. Until those
// exist it shows its template and keeps the current scene, the view mode and the tool.

#include "editor/common/CEditorPage.h"
#include "editor/common/ToolKinds.h"
#include "editor/common/CScenePageState.h"
#include "resources/ResourceIds.h"

class CScene;

class CHotspotPage : public CEditorPage {
public:
    explicit CHotspotPage(const CPageContext& context)
        : CEditorPage(context, res::kHotspotPageTemplate, res::kHotspotPageBanner) {}

    std::string GetCurrentScene() const { return m_scene.Current(); }
    void SelectScene(const std::string& path) { m_scene.Select(path); }
    // FIXME: the list panel and the link map are missing. Laying the map out is to set
    // CPointMarker::SetMaxPosition from its area and apply it to the project's link map
    // (CPointMarker::ApplyMaxPosition).
    void SyncSceneList() {}

    // Lets go of the scene before it is destroyed: the page shows none afterwards.
    void ForgetScene(const CScene& scene);

    // The link map's nodes: one for a newly added scene, and dropping those of scenes no
    // longer in the project. FIXME: the link map is missing; nothing is added or dropped.
    void AddLinkMapNode(const std::string& /*imagePath*/) {}
    void PurgeLinkMapNodes() {}

    void OnFitToWindow() { m_fitToWindow = true; }
    void OnActualSize() { m_fitToWindow = false; }
    bool IsFitToWindow() const { return m_fitToWindow; }

    // Makes the tool current through its own Select...Tool below.
    void SelectTool(shell::HotspotTool tool);
    void SelectSelectionTool() { m_tool = shell::HotspotTool::Selection; }
    void SelectImageHotspotTool() { m_tool = shell::HotspotTool::ImageHotspot; }
    void SelectUrlHotspotTool() { m_tool = shell::HotspotTool::UrlHotspot; }
    void SelectSoundHotspotTool() { m_tool = shell::HotspotTool::SoundHotspot; }
    void SelectTourHotspotTool() { m_tool = shell::HotspotTool::TourHotspot; }
    shell::HotspotTool CurrentTool() const { return m_tool; }

    // Figures to image coordinates and back. FIXME: the canvas is missing; nothing is scaled.
    void UnscaleFigures() {}
    void RescaleFigures() {}

private:
    CSceneChoice m_scene;
    bool m_fitToWindow = true;
    shell::HotspotTool m_tool = shell::HotspotTool::Selection;
};
