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
class CPathPageCore;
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

    // The tour-path page: its core answers once attached. Before that (the driver, a shell
    // without pages) there is no marker and no editor, nothing is visible on the timeline, and
    // what would widen or mark it changes nothing. A frame's thumbnail is its row loaded into
    // the viewer host's viewer and rendered at its time there; none while no host is attached.
    CTimeMarker* GetTimeMarker() override;
    CDrawingEditorBase* GetFrameGridEditor() override;
    CDrawingEditorBase* GetPathListEditor() override;
    void RefreshPathListNames() override;
    int GetVisibleLeft() const override;
    int GetVisibleRight() const override;
    void EnsureTimelineWidth(int x) override;
    void ShowMarkerTime(int x) override;
    void SetRulerMarkerPos(int x) override;
    int GetScreenHeight() const override { return m_screenHeight; }
    std::optional<platform::gfx::Bitmap> RenderFrameThumbnail(int rowTop, int time) override;

    // The hidden viewer that renders frame thumbnails (borrowed); null detaches it.
    void SetViewerHost(CViewerHost* host) { m_viewerHost = host; }
    // The tour-path page's core (borrowed); null detaches it before the page goes.
    void SetPathPage(CPathPageCore* page) { m_pathPage = page; }
    // The shell measures the screen at start-up; 0 before.
    void SetScreenHeight(int height) { m_screenHeight = height; }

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
    CPathPageCore* m_pathPage = nullptr;
    std::function<void()> m_linkMapRepaint;
    CSkinDesign* m_skinSurface = nullptr;
    CViewerHost* m_viewerHost = nullptr;
};

}  // namespace shell
