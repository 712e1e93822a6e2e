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
// FIXME: the creation tools of the map items are missing.

#include "editor/framework/CBackgroundElement.h"
#include "editor/framework/CCanvasWnd.h"
#include "editor/framework/CDrawingEditor.h"
#include "editor/common/CEditorPage.h"
#include "editor/pages/map/CMapSelectionTool.h"
#include "editor/common/ToolKinds.h"
#include "resources/ResourceIds.h"

#include <optional>

class CCanvasDlg;
class CPropertyWnd;
#include <string>

class CMapPage : public CEditorPage {
public:
    explicit CMapPage(const CPageContext& context);
    ~CMapPage() override;

    // Asks before replacing a map picture (caption 62807, text 62806, Yes/No) and lets the user
    // pick a .jpg, .bmp or .gif picture starting in the settings' image folder. On a choice the
    // project's map items are removed, the picture becomes the map picture, its folder becomes
    // the image folder, and the picture is returned. Nullopt when the user says No or cancels;
    // nothing has changed then.
    std::optional<std::string> OnOpenMapImage();
    // Asks (caption 62756, text 62755, OK/Cancel) and on OK clears the map picture and removes
    // every map item of the project; true then.
    bool OnRemoveMap();

    bool HasMapImage() const { return !m_mapImage.empty(); }
    const std::string& MapImage() const { return m_mapImage; }
    // The map picture: the canvas's background, and the layout follows it.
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
    void SelectSelectionTool() { m_tool = shell::MapTool::Selection; }
    void SelectImageHotspotTool() { m_tool = shell::MapTool::ImageHotspot; }
    void SelectUrlHotspotTool() { m_tool = shell::MapTool::UrlHotspot; }
    void SelectSoundHotspotTool() { m_tool = shell::MapTool::SoundHotspot; }
    void SelectTourHotspotTool() { m_tool = shell::MapTool::TourHotspot; }
    void SelectCompassTool() { m_tool = shell::MapTool::Compass; }
    shell::MapTool CurrentTool() const { return m_tool; }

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

    CBackgroundElement m_surface;
    CCanvasWnd m_window;
    CHandleCursorEditor m_editor;
    CMapSelectionTool m_selectionTool;
    CCanvasDlg* m_canvasDlg = nullptr;
    CPropertyWnd* m_propertyWnd = nullptr;
    wxRect m_propertyWndDesign;
    wxRect m_canvasDesign;
    std::string m_mapImage;
    bool m_fitToWindow = true;
    shell::MapTool m_tool = shell::MapTool::Selection;
};
