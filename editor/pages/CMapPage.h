#pragma once
// The map page (template 194): the floor-plan picture with map hotspots and compasses. Until
// the canvas exists it shows its template and keeps the picture path, view mode and tool.

#include "editor/CEditorPage.h"

#include <optional>
#include <string>

class CMapPage : public CEditorPage {
public:
    enum class Tool { Selection, ImageHotspot, UrlHotspot, SoundHotspot, TourHotspot, Compass };

    CMapPage() : CEditorPage(194, 1204) {}

    // Asks before replacing a map picture (caption 62807, text 62806, Yes/No) and lets the user
    // pick a .jpg, .bmp or .gif picture starting in the folder. The chosen file becomes the map
    // picture and is returned; the caller removes the map items and remembers the folder.
    // Nullopt when the user says No or cancels.
    std::optional<std::string> OnOpenMapImage(const std::string& initialFolder);
    // Asks (caption 62756, text 62755, OK/Cancel) and on OK clears the map picture; true then,
    // and the caller removes every map item.
    bool OnRemoveMap();

    bool HasMapImage() const { return !m_mapImage.empty(); }
    const std::string& MapImage() const { return m_mapImage; }
    void SetMapImage(const std::string& path) { m_mapImage = path; }

    void OnFitToWindow() { m_fitToWindow = true; }
    void OnActualSize() { m_fitToWindow = false; }
    bool IsFitToWindow() const { return m_fitToWindow; }

    void SelectSelectionTool() { m_tool = Tool::Selection; }
    void SelectImageHotspotTool() { m_tool = Tool::ImageHotspot; }
    void SelectUrlHotspotTool() { m_tool = Tool::UrlHotspot; }
    void SelectSoundHotspotTool() { m_tool = Tool::SoundHotspot; }
    void SelectTourHotspotTool() { m_tool = Tool::TourHotspot; }
    void SelectCompassTool() { m_tool = Tool::Compass; }
    Tool CurrentTool() const { return m_tool; }

    // Figures to image coordinates and back. FIXME: the canvas is missing; nothing is scaled.
    void UnscaleFigures() {}
    void RescaleFigures() {}

private:
    std::string m_mapImage;
    bool m_fitToWindow = true;
    Tool m_tool = Tool::Selection;
};
