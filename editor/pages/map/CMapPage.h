#pragma once
// The map page (template 194): the floor-plan picture with map hotspots and compasses. The page
// holds the zoomable canvas dialog over its placeholder 1165, stretched by the frame's excess,
// showing the map picture (stretched over the canvas window) with the project's map items, the
// background element as its surface and the selection tool current. Until the page is created
// from its template there is no dialog; the picture path, view mode and tool are kept all the
// same.
//
// The properties window over placeholder 1017 follows the selection: the map items and the
// compass fill it (registered program-wide for them), the background with nothing selected.
//
// The toolbox over placeholder 1169 sends the map commands; a hotspot or compass tool gives the
// creation tool its prototype, and once a figure was placed the selection tool is current
// again.

#include "editor/common/CEditorPage.h"
#include "editor/common/ToolKinds.h"
#include "editor/framework/CBackgroundElement.h"
#include "editor/framework/CCanvasWnd.h"
#include "editor/framework/CDrawingEditor.h"
#include "editor/pages/map/CMapCreationTool.h"
#include "editor/pages/map/CMapEditor.h"
#include "editor/pages/map/CMapSelectionTool.h"
#include "model/hotspot/CCompass.h"
#include "model/hotspot/CMapHotspot.h"
#include "resources/ResourceIds.h"

#include <optional>

#include <string>

class CCanvasDlg;
class CMapToolbox;
class CPropertyWnd;

class CMapPage : public CEditorPage {
public:
    explicit CMapPage(const CPageContext& context);
    ~CMapPage() override;

    // Asks before replacing a map (caption 62807, text 62806, Yes/No) whenever the map holds a
    // picture path, also one that did not load, or any item; then lets the user pick a .jpg,
    // .bmp or .gif picture (previewed, title 62628) starting in the settings' image folder. The
    // chosen file is tried first: one that is no picture shows box 62667/62668 and keeps the
    // map as it was. On a picture the project's map items are removed, the picture becomes the
    // map picture, its folder becomes the image folder, and the picture is returned. Nullopt
    // when the user says No or cancels or the file is no picture; nothing has changed then.
    std::optional<std::string> OnOpenMapImage();
    // Asks (caption 62756, text 62755, OK/Cancel) and on OK clears the map picture and removes
    // every map item of the project; true then.
    bool OnRemoveMap();

    bool HasMapImage() const { return !m_mapImage.empty(); }
    const std::string& MapImage() const { return m_mapImage; }
    // The map picture: the canvas's background, and the layout follows it. A path that does not
    // load as a picture leaves the map without one (MapImage empty, the items kept); the page
    // still remembers that a path was asked for, so that replacing it asks first.
    void SetMapImage(const std::string& path);
    // Before the project's map items are freed: nothing selected, and the selection tool forgets
    // what it copied, moved or pasted. The next SetMapImage refills the properties window.
    void ReleaseFigures();

    // Each acts only when the other layout is current.
    void OnFitToWindow();
    void OnActualSize();
    bool IsFitToWindow() const { return m_fitToWindow; }

    // Makes the tool current through its own Select...Tool below.
    void SelectTool(shell::MapTool tool);
    // The selection tool becomes the editor's tool and refreshes the properties window.
    void SelectSelectionTool();
    // The creation tool with the kind's prototype becomes the editor's tool.
    void SelectImageHotspotTool() {
        SelectCreationTool(shell::MapTool::ImageHotspot, m_imageProto);
    }
    void SelectUrlHotspotTool() { SelectCreationTool(shell::MapTool::UrlHotspot, m_urlProto); }
    void SelectSoundHotspotTool() {
        SelectCreationTool(shell::MapTool::SoundHotspot, m_soundProto);
    }
    void SelectTourHotspotTool() { SelectCreationTool(shell::MapTool::TourHotspot, m_tourProto); }
    void SelectCompassTool() { SelectCreationTool(shell::MapTool::Compass, m_compassProto); }
    shell::MapTool CurrentTool() const { return m_tool; }
    CMapCreationTool& GetCreationTool() { return m_creationTool; }
    CMapSelectionTool& GetSelectionTool() { return m_selectionTool; }
    // The toolbox; null before the page was created.
    CMapToolbox* GetToolbox() const { return m_toolbox; }

    // While fitted, the map items to picture coordinates and back; nothing at actual size or
    // before the page was created.
    void UnscaleFigures();
    void RescaleFigures();

    CDrawingEditor& GetEditor() { return m_editor; }
    // The page's canvas dialog; null before the page was created.
    CCanvasDlg* GetCanvasDlg() const { return m_canvasDlg; }

    // The properties window; null before the page was created.
    CPropertyWnd* GetPropertyWnd() const { return m_propertyWnd; }

    void LayoutPage(const wxRect& rect, shell::FrameExcess excess) override;

protected:
    void OnPageCreated() override;

private:
    void ShowPicture();
    void CreatePropertyWnd();
    void SelectCreationTool(shell::MapTool tool, CFigure& prototype);
    // Empties the map: no picture path, no background, no items, nothing selected.
    void ClearMap();
    // After a figure was placed: the selection tool pressed and current.
    void OnFigurePlaced();

    CBackgroundElement m_surface;
    CCanvasWnd m_window;
    CMapEditor m_editor;
    CMapSelectionTool m_selectionTool;
    CMapImageHotspot m_imageProto;
    CMapUrlHotspot m_urlProto;
    CMapSoundHotspot m_soundProto;
    CMapTourHotspot m_tourProto;
    CCompass m_compassProto;
    CMapCreationTool m_creationTool{[this] { OnFigurePlaced(); }};
    CCanvasDlg* m_canvasDlg = nullptr;
    CMapToolbox* m_toolbox = nullptr;
    wxRect m_toolboxDesign;
    CPropertyWnd* m_propertyWnd = nullptr;
    wxRect m_propertyWndDesign;
    wxRect m_canvasDesign;
    std::string m_mapImage;
    // The path last given to SetMapImage, also when it did not load.
    std::string m_askedImage;
    bool m_fitToWindow = true;
    // The rows' fill or apply brought the fitted figures to picture coordinates.
    bool m_rowsUnscaled = false;
    shell::MapTool m_tool = shell::MapTool::Selection;
};
