#pragma once
// The scene hotspot page (template 200): scene list, hotspot canvas and link map. The scene
// list panel chooses the scene; until the canvas and the link map exist the page keeps the
// scene it shows, the view mode and the tool.

#include "editor/common/CEditorPage.h"
#include "editor/common/ToolKinds.h"
#include "editor/common/CSortedListPanel.h"
#include "resources/ResourceIds.h"

#include <string>

class CLinkMapDlg;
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
    // Shows the scene on the link map; nothing for a path no scene has. FIXME: without the
    // hotspot canvas the scene's hotspots are not shown.
    void LoadScene(const std::string& path) override;
    // Leaves the scene shown. FIXME: nothing to do until the hotspot canvas exists.
    void LeaveScene() override {}
    // The scene the page shows; empty for none.
    const std::string& GetShownScene() const { return m_shownPath; }

    // Lets go of the scene before it is destroyed: the page shows none afterwards.
    void ForgetScene(const CScene& scene);

    // The link map over placeholder 1174, stretched across and down by the frame's excess;
    // null before the page was created.
    CLinkMapDlg* GetLinkMapDlg() const { return m_linkMap; }
    // A node for a newly added scene, named by its image path: nodes fill rows 20 pixels apart
    // from (20, 20), a new row once the next one would come within 50 of the map's right edge.
    // The next place is kept for the run, across projects. Nothing before the page was created.
    void AddLinkMapNode(const std::string& imagePath);
    // With scenes in the project, keeps the first node (bottom up) of each scene and removes
    // every other: nodes of no scene and second nodes of one scene. Nothing without scenes.
    void PurgeLinkMapNodes();
    // The link map's links follow the scene shown: its node becomes the selected one.
    void ShowSceneOnLinkMap(const std::string& imagePath);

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
    void CreateLinkMap();
    void LayoutLinkMap(shell::FrameExcess excess);

    // The image path of the scene the page shows; empty for none.
    std::string m_shownPath;
    CSortedListPanelHolder m_listPanel;
    CLinkMapDlg* m_linkMap = nullptr;
    wxRect m_linkMapDesign;
    int m_nextNodeX = 20;
    int m_nextNodeY = 20;
    bool m_fitToWindow = true;
    shell::HotspotTool m_tool = shell::HotspotTool::Selection;
};
