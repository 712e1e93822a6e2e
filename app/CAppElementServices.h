#pragma once
// The shell's answers to what elements ask (CElementServices): scenes and figure lists from
// the open project, the default font and text colour from the program settings, which keep
// them in last.ini, and the skin's window control and canvas from the skin page's surface. The
// application installs one before it creates the main frame and removes it at shut-down. Borrows
// the project and the settings, which must outlive it. UI thread only.

#include "model/CElementServices.h"

#include <functional>

class CProgramSettings;
class CProject;
class CSkinDesign;
class CViewerHost;

namespace shell {

class CAppElementServices : public CElementServices {
public:
    CAppElementServices(CProject& project, CProgramSettings& settings)
        : m_project(&project),
          m_settings(&settings) {}

    std::string GetSceneName(const std::string& imagePath) const override;
    int GetSceneKind(const std::string& imagePath) const override;
    std::optional<std::string> GetFirstScenePath() const override;
    CFigureList& GetPaths() override;
    CFigureList& GetFrames() override;
    CFontInfo GetDefaultFont() const override;
    void SetDefaultFont(const CFontInfo& font) override;
    platform::gfx::Color GetDefaultFontColor() const override;
    void SetDefaultFontColor(platform::gfx::Color color) override;

    // The tour-path page. FIXME: the page is a stand-in without its panes, so these stand in
    // for it: the time marker is the first one the frame list holds (a loaded list may have
    // one), there are no editors, renames refresh nothing, the visible range is unbounded,
    // and the timeline's reach and the marker's position are only stored. A frame's thumbnail
    // is its row loaded into the viewer host's viewer and rendered at its time there; none
    // while no host is attached.
    CTimeMarker* GetTimeMarker() override;
    CDrawingEditorBase* GetFrameGridEditor() override { return nullptr; }
    CDrawingEditorBase* GetPathListEditor() override { return nullptr; }
    void RefreshPathListNames() override {}
    int GetVisibleLeft() const override;
    int GetVisibleRight() const override;
    void EnsureTimelineWidth(int x) override;
    void ShowMarkerTime(int x) override { m_markerTime = x; }
    void SetRulerMarkerPos(int x) override { m_rulerMarkerPos = x; }
    int GetScreenHeight() const override { return m_screenHeight; }
    std::optional<platform::gfx::Bitmap> RenderFrameThumbnail(int rowTop, int time) override;

    // The hidden viewer that renders frame thumbnails (borrowed); null detaches it.
    void SetViewerHost(CViewerHost* host) { m_viewerHost = host; }
    // The shell measures the screen at start-up; 0 before.
    void SetScreenHeight(int height) { m_screenHeight = height; }
    // What the stand-ins above stored: the furthest x the timeline was asked to reach, and the
    // time marker's position as last reported to the time display and the ruler.
    int TimelineReach() const { return m_timelineReach; }
    int MarkerTime() const { return m_markerTime; }
    int RulerMarkerPos() const { return m_rulerMarkerPos; }

    // Hotspots: the link map repaints through what the shell hands over (nothing without).
    void InvalidateLinkMap() override;
    void SetLinkMapRepaint(std::function<void()> repaint) { m_linkMapRepaint = std::move(repaint); }
    // Skin window and canvas, from the skin page's canvas dialog. Asking while no surface is
    // attached is a programmer error.
    CWindowControl& GetWindowControl() override;
    CCanvasBase& GetSkinCanvas() override;
    // The skin's design surface (the skin page's canvas dialog, or one without windows),
    // borrowed; null detaches it before the page goes.
    void SetSkinSurface(CSkinDesign* surface) { m_skinSurface = surface; }

private:
    CSkinDesign& SkinSurface() const;

    CProject* m_project;
    CProgramSettings* m_settings;
    int m_screenHeight = 0;
    int m_timelineReach = 0;
    int m_markerTime = 0;
    int m_rulerMarkerPos = 0;
    std::function<void()> m_linkMapRepaint;
    CSkinDesign* m_skinSurface = nullptr;
    CViewerHost* m_viewerHost = nullptr;
};

}  // namespace shell
