#pragma once
// The scene hotspot page's link map: one node per scene (the project's link-map list of
// CPointMarkers, each named by its scene's image path) that the author arranges freely, with
// lines from the selected node to the nodes of the scenes its scene's jump hotspots lead to.
//
// CLinkMapCanvas paints it: white background, the lines (red for a hotspot selected on the
// page's hotspot canvas, black otherwise) below the nodes, then the first selected node drawn
// highlighted; no handles or selection frames. CLinkMapTool is its selection tool: the hovered
// node's scene name as a tip 20 pixels below the pointer, a double click on a node selects its
// scene. CLinkMapDlg (template 207) holds canvas window, canvas, editor and tool over its
// placeholder 1175. UI thread only.

#include "editor/framework/CCanvas.h"
#include "editor/framework/CCanvasWnd.h"
#include "editor/framework/CDrawingEditor.h"
#include "editor/framework/CSelectionTool.h"

#include <wx/panel.h>

#include <functional>
#include <string>

class CFigure;
class CPageContext;
class CProject;

class CLinkMapCanvas : public CCanvas {
public:
    // Whether a hotspot is selected on the page's hotspot canvas; none answers no.
    using HotspotSelected = std::function<bool(const CFigure& hotspot)>;

    explicit CLinkMapCanvas(CProject& project) : m_project(&project) {}
    void SetHotspotSelected(HotspotSelected selected) { m_hotspotSelected = std::move(selected); }

    void Draw(platform::gfx::DrawContext& dc) override;

private:
    void DrawLinks(platform::gfx::DrawContext& dc, const CFigure& node) const;

    CProject* m_project;
    HotspotSelected m_hotspotSelected;
};

class CLinkMapTool : public CSelectionTool {
public:
    // The double click's scene: the page selects it in its scene list.
    using SelectScene = std::function<void(const std::string& imagePath)>;

    explicit CLinkMapTool(CProject& project) : m_project(&project) {}
    void SetSelectScene(SelectScene select) { m_selectScene = std::move(select); }

    void OnMouseOver(int x, int y) override;
    void OnFigureDblClk(int x, int y, CFigure* node) override;

    static constexpr int kTipOffset = 20;

private:
    CProject* m_project;
    SelectScene m_selectScene;
};

class CLinkMapDlg : public wxPanel {
public:
    static constexpr int kNodeMargin = 20;

    explicit CLinkMapDlg(const CPageContext& context);

    // Creates the panel from template 207 as a child of the parent at the rectangle, with the
    // canvas window over the whole panel. Throws bvwx::MissingResource without the template.
    void Create(wxWindow* parent, const wxRect& rect);
    // Places the panel; the canvas window and the node limits follow its size, the nodes'
    // stored positions stay.
    void Place(const wxRect& rect);

    // The first node (bottom to top) named by the path becomes the only selected one, so that
    // the map draws that scene's links; without such a node the selection stays. Repaints.
    void SelectSceneNode(const std::string& imagePath);

    CDrawingEditor& GetEditor() { return m_editor; }
    CLinkMapCanvas& GetCanvas() { return m_canvas; }
    CLinkMapTool& GetTool() { return m_tool; }
    CCanvasWnd& GetSurface() { return m_window; }
    CFigureList& GetDrawing() { return *m_drawing; }

private:
    // Nodes show where a whole node shows: 1 .. width - 20 across, 1 .. height - 20 down.
    void SetNodeLimits(const wxSize& size);

    CCanvasWnd m_window;
    CLinkMapCanvas m_canvas;
    CFigureList* m_drawing;
    CDrawingEditor m_editor;
    CLinkMapTool m_tool;
};
