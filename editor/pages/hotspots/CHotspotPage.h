#pragma once
// The scene hotspot page (template 200): the scene list panel chooses the scene; the zoomable
// canvas dialog over placeholder 1173 shows its picture (stretched, on white) with the scene's
// hotspot list as drawing, edited in place by the hotspot editor and tools; the toolbar over
// 1169 sends the view-mode and tool commands; the properties window over 1017 shows the first
// selected hotspot or, with none, the picture's surface; the link map over 1174 draws the
// current scene's jumps, red for one selected on the canvas.
//
// Hotspots are stored in image pixels. While the canvas fits the picture to its window the
// shown scene's hotspots are held scaled by the fit scale; LeaveScene, UnscaleFigures and a
// frame resize bring them back. Until the page is created from its template there are no
// windows; the scene, view mode and tool are kept all the same. UI thread only.

#include "editor/common/CEditorPage.h"
#include "editor/common/CSortedListPanel.h"
#include "editor/common/ToolKinds.h"
#include "editor/framework/CBackgroundElement.h"
#include "editor/framework/CCanvasWnd.h"
#include "editor/pages/hotspots/CHotspotCreationTool.h"
#include "editor/pages/hotspots/CHotspotEditor.h"
#include "editor/pages/hotspots/CHotspotSelectionTool.h"
#include "model/CFigureList.h"
#include "model/hotspot/CSceneHotspot.h"
#include "resources/ResourceIds.h"

#include <string>

class CBannerStatic;
class CCanvasDlg;
class CLinkMapDlg;
class CPropertyWnd;
class CScene;
class wxToolBar;

class CHotspotPage : public CEditorPage, private CSceneListOwner {
public:
    static constexpr int kToolImageSize = 26;

    explicit CHotspotPage(const CPageContext& context);
    ~CHotspotPage() override;

    // The scene chosen in the list panel; empty for none.
    std::string GetCurrentScene() const { return GetListPanel().GetSelectedScenePath(); }
    // Chooses the scene in the list panel, which leaves the scene shown and loads this one.
    void SelectScene(const std::string& path) { GetListPanel().SelectByPath(path); }
    // Lets the list panel catch up with the project's scenes.
    void SyncSceneList() { GetListPanel().SyncWithScenes(); }
    CSortedListPanel& GetListPanel() const { return m_listPanel.Get(); }
    // Shows the scene: a new path becomes the canvas's; when a scene has it, its hotspots
    // become the drawing, nothing selected, and its picture the background (another path keeps
    // the drawing). Then its node on the link map, the layout of the current mode, the
    // properties window refilled.
    void LoadScene(const std::string& path) override;
    // The shown scene's hotspots back to image pixels (only while fitted); nothing when the
    // path names no scene.
    void LeaveScene() override;
    // The image path the canvas shows; empty for none.
    const std::string& GetShownScene() const { return m_shownPath; }

    // Lets go of the scene before it is destroyed: when the page shows it or draws its hotspots,
    // the canvas shows nothing (no drawing, no picture), nothing is selected, the tools forget
    // what they copied or moved, and the properties window shows the surface.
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

    // Each acts only when the other mode is current (a second fit would scale twice), then the
    // properties window shows the rescaled rows.
    void OnFitToWindow();
    void OnActualSize();
    bool IsFitToWindow() const { return m_fitToWindow; }

    // Makes the tool current through its own Select...Tool below.
    void SelectTool(shell::HotspotTool tool);
    // The selection tool becomes the editor's tool and refreshes the properties window.
    void SelectSelectionTool();
    // The creation tool with the kind's prototype becomes the editor's tool.
    void SelectImageHotspotTool() {
        SelectCreationTool(shell::HotspotTool::ImageHotspot, m_imageProto);
    }
    void SelectUrlHotspotTool() { SelectCreationTool(shell::HotspotTool::UrlHotspot, m_urlProto); }
    void SelectSoundHotspotTool() {
        SelectCreationTool(shell::HotspotTool::SoundHotspot, m_soundProto);
    }
    void SelectTourHotspotTool() {
        SelectCreationTool(shell::HotspotTool::TourHotspot, m_tourProto);
    }
    shell::HotspotTool CurrentTool() const { return m_tool; }

    // While fitted, the shown scene's hotspots to image pixels and back; nothing at actual
    // size, without a scene or before the page was created.
    void UnscaleFigures();
    void RescaleFigures();

    CHotspotEditor& GetEditor() { return m_editor; }
    CHotspotSelectionTool& GetSelectionTool() { return m_selectionTool; }
    CHotspotCreationTool& GetCreationTool() { return m_creationTool; }
    CBackgroundElement& GetSurface() { return m_surface; }
    CCanvasWnd& GetCanvasWindow() { return m_window; }
    // The canvas dialog, the properties window and the toolbar; null before the page was
    // created (the toolbar also when toolbar 204 could not be read).
    CCanvasDlg* GetCanvasDlg() const { return m_canvasDlg; }
    CPropertyWnd* GetPropertyWnd() const { return m_propertyWnd; }
    wxToolBar* GetToolBar() const { return m_toolBar; }

    void LayoutPage(const wxRect& rect, shell::FrameExcess excess) override;

protected:
    void OnPageCreated() override;

private:
    void CreateCanvas();
    void CreateLinkMap();
    void CreatePropertyWnd();
    bool CreateToolBar();
    void LayoutLinkMap(shell::FrameExcess excess);
    void SelectCreationTool(shell::HotspotTool tool, CFigure& prototype);
    // The list the canvas, the editor and both tools work on.
    void ShowDrawing(CFigureList* drawing);
    bool ShowsScene() const;

    CSortedListPanelHolder m_listPanel;
    CLinkMapDlg* m_linkMap = nullptr;
    wxRect m_linkMapDesign;
    CBannerStatic* m_linkMapHeading = nullptr;
    wxRect m_linkMapHeadingDesign;
    CSceneImageHotspot m_imageProto;
    CSceneUrlHotspot m_urlProto;
    CSceneSoundHotspot m_soundProto;
    CSceneTourHotspot m_tourProto;
    wxToolBar* m_toolBar = nullptr;
    wxRect m_toolBarDesign;
    CHotspotSelectionTool m_selectionTool;
    CHotspotCreationTool m_creationTool{[this] { SelectSelectionTool(); }};
    CBackgroundElement m_surface;
    CCanvasWnd m_window;
    CHotspotEditor m_editor;
    // What the canvas draws while it shows no scene: empty, and no scene's.
    CFigureList m_noScene;
    CCanvasDlg* m_canvasDlg = nullptr;
    wxRect m_canvasDesign;
    CPropertyWnd* m_propertyWnd = nullptr;
    wxRect m_propertyWndDesign;
    // The image path of the scene the page shows; empty for none.
    std::string m_shownPath;
    int m_nextNodeX = 20;
    int m_nextNodeY = 20;
    bool m_fitToWindow = true;
    shell::HotspotTool m_tool = shell::HotspotTool::Selection;
};
