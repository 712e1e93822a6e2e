#pragma once
// The scene hotspot page (template 200): scene list, hotspot canvas and link map. The scene
// list panel chooses the scene; until the canvas and the link map exist the page keeps the
// scene it shows, the view mode and the tool.

#include "editor/common/CEditorPage.h"
#include "editor/common/ToolKinds.h"
#include "editor/common/CSortedListPanel.h"
#include "resources/ResourceIds.h"

class CScene;

class CHotspotPage : public CEditorPage, private CSceneListOwner {
public:
    explicit CHotspotPage(const CPageContext& context);

    // The scene chosen in the list panel; empty for none.
    std::string GetCurrentScene() const { return GetListPanel().GetSelectedScenePath(); }
    // Chooses the scene in the list panel, which leaves the scene shown and loads this one.
    void SelectScene(const std::string& path) { GetListPanel().SelectByPath(path); }
    // Lets the list panel catch up with the project's scenes.
    void SyncSceneList() { GetListPanel().SyncWithScenes(); }
    CSortedListPanel& GetListPanel() const { return m_listPanel.Get(); }
    // Shows the scene; nothing for a path no scene has. FIXME: without the hotspot canvas
    // only the path is kept.
    void LoadScene(const std::string& path) override;
    // Leaves the scene shown. FIXME: nothing to do until the hotspot canvas exists.
    void LeaveScene() override {}
    // The scene the page shows; empty for none.
    const std::string& GetShownScene() const { return m_shownPath; }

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

    void LayoutPage(const wxRect& rect, shell::FrameExcess excess) override;

protected:
    void OnPageCreated() override;

private:
    // The image path of the scene the page shows; empty for none.
    std::string m_shownPath;
    CSortedListPanelHolder m_listPanel;
    bool m_fitToWindow = true;
    shell::HotspotTool m_tool = shell::HotspotTool::Selection;
};
