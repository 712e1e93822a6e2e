#pragma once
// The map page (template 194): the floor-plan picture with map hotspots and compasses. Until
// the canvas exists it shows its template and keeps the picture path, view mode and tool.

#include "editor/CEditorPage.h"
#include "editor/ToolKinds.h"
#include "resources/ResourceIds.h"

#include <optional>
#include <string>

class CMapPage : public CEditorPage {
public:
    explicit CMapPage(const CPageContext& context)
        : CEditorPage(context, res::kMapPageTemplate, res::kMapPageBanner) {}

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
    void SetMapImage(const std::string& path) { m_mapImage = path; }

    void OnFitToWindow() { m_fitToWindow = true; }
    void OnActualSize() { m_fitToWindow = false; }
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

    // Figures to image coordinates and back. FIXME: the canvas is missing; nothing is scaled.
    void UnscaleFigures() {}
    void RescaleFigures() {}

private:
    std::string m_mapImage;
    bool m_fitToWindow = true;
    shell::MapTool m_tool = shell::MapTool::Selection;
};
