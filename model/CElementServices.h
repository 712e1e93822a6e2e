#pragma once
// How elements reach the application: the open project's scenes and figure lists, the default
// text font and colour of new text controls, and the skin's window control and canvas. One
// implementation is installed for the whole process (the shell's, or a test's fake); elements ask
// CurrentElementServices(). UI thread only; installing is thread-safe.

#include "core/CFontInfo.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Geometry.h"

#include <optional>
#include <string>

class CCanvasBase;
class CDrawingEditorBase;
class CFigureList;
class CTimeMarker;
class CWindowControl;

class CElementServices {
public:
    virtual ~CElementServices() = default;

    // The display name of the scene with exactly this image path; empty when none has it.
    virtual std::string GetSceneName(const std::string& imagePath) const = 0;
    // The panorama kind of that scene (0 and 4 spherical, 1 and 3 cylindrical, 2 flat); 0 when
    // no scene has the path.
    virtual int GetSceneKind(const std::string& imagePath) const = 0;
    // The image path of the first scene in project order; none without scenes.
    virtual std::optional<std::string> GetFirstScenePath() const = 0;
    // The project's tour paths (one row element per path, in row order) and tour-path frames.
    virtual CFigureList& GetPaths() = 0;
    virtual CFigureList& GetFrames() = 0;
    // The default font and text colour new text skin controls start with; the property grid
    // sets them after the font and colour dialogs.
    virtual CFontInfo GetDefaultFont() const = 0;
    virtual void SetDefaultFont(const CFontInfo& font) = 0;
    virtual platform::gfx::Color GetDefaultFontColor() const = 0;
    virtual void SetDefaultFontColor(platform::gfx::Color color) = 0;

    // The tour-path page, for its frames, path rows and time marker (positions in frame-grid
    // pixels). The time marker standing in the frame list, which every walk over the frames
    // skips; null when the list has none.
    virtual CTimeMarker* GetTimeMarker() = 0;
    // The drawing editors of the frame grid and of the path list pane (their selections, and
    // the editors the properties grid applies through); null while the page has none.
    virtual CDrawingEditorBase* GetFrameGridEditor() = 0;
    virtual CDrawingEditorBase* GetPathListEditor() = 0;
    // The path list's tool refreshes the properties window's list of object names (a path was
    // renamed).
    virtual void RefreshPathListNames() = 0;
    // The drawn range of the timeline, both ends included; frames outside it render no
    // thumbnail.
    virtual int GetVisibleLeft() const = 0;
    virtual int GetVisibleRight() const = 0;
    // Widens the timeline so that it reaches x.
    virtual void EnsureTimelineWidth(int x) = 0;
    // The page's time display shows the second at x; the timeline ruler marks x.
    virtual void ShowMarkerTime(int x) = 0;
    virtual void SetRulerMarkerPos(int x) = 0;
    // The screen height in pixels, the least the time marker's line reaches down.
    virtual int GetScreenHeight() const = 0;
    // The hidden viewer's 33 x 33 view at the time (seconds from 1) of the path in the row at
    // rowTop, which it loads first; none when there is no viewer to render it.
    virtual std::optional<platform::gfx::Bitmap> RenderFrameThumbnail(int rowTop, int time) = 0;

    // Hotspots.
    // Repaints the hotspot page's link map, whose lines follow the image hotspots' targets.
    virtual void InvalidateLinkMap() = 0;
    // Skin window and canvas: the skin's one window control (its size, scroll bars and title
    // are what the previews of other controls follow) and the canvas that paints the skin's
    // controls over its background.
    virtual CWindowControl& GetWindowControl() = 0;
    virtual CCanvasBase& GetSkinCanvas() = 0;
};

// The installed services. Asking before one is installed is a programmer error: there is no
// silent stand-in.
CElementServices& CurrentElementServices();
// Installs the services (not owned; they must outlive their use); null removes them.
void SetCurrentElementServices(CElementServices* services);
// The installed services, null when none are.
CElementServices* InstalledElementServices();

// Installs services for its lifetime and restores the ones installed before.
class ScopedElementServices {
public:
    explicit ScopedElementServices(CElementServices& services)
        : m_previous(InstalledElementServices()) {
        SetCurrentElementServices(&services);
    }
    ~ScopedElementServices() { SetCurrentElementServices(m_previous); }
    ScopedElementServices(const ScopedElementServices&) = delete;
    ScopedElementServices& operator=(const ScopedElementServices&) = delete;

private:
    CElementServices* m_previous;
};
