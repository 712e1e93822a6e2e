#pragma once
// What the application and the pages see of a panorama viewer. The viewer copies whatever it
// needs from the records passed in, so callers keep and free them. Called on the UI thread.

#include "platform/gfx/Geometry.h"
#include "platform/ui/ModalServices.h"

#include <memory>
#include <string>
#include <vector>

class CViewStatusListener;
class CPlaybackListener;
class CViewerSceneInfo;
class CPathFrameInfo;

class CViewerBase {
public:
    // Releases an earlier back buffer, creates the viewer window over the rectangle (parent
    // client coordinates), its back buffer and animation timer, shows it and registers it as
    // the owner of owned message boxes.
    virtual void Create(platform::ui::WindowHandle parent, const platform::gfx::Rect& rect) = 0;
    // Destroys the window; false when there is none.
    virtual bool Destroy() = 0;
    // Null before Create and after Destroy.
    virtual platform::ui::WindowHandle GetHwnd() const = 0;
    // Whether the navigation strip is drawn; true by default.
    virtual void SetNavigationStripVisible(bool visible) = 0;
    // Whether mouse input is ignored; false by default.
    virtual void SetIgnoreMouse(bool ignore) = 0;
    virtual double GetPan() const = 0;
    virtual double GetTilt() const = 0;
    virtual double GetFov() const = 0;
    // Image path of the scene on show.
    virtual std::string GetScenePath() const = 0;
    virtual void RebuildBackBuffer() = 0;
    virtual void SetStatusListener(CViewStatusListener* listener) = 0;
    virtual void RemoveStatusListener() = 0;
    virtual void SetPlaybackListener(CPlaybackListener* listener) = 0;
    virtual void RemovePlaybackListener() = 0;
    // Shows the scene; the record is read during the call only.
    virtual void ShowScene(const CViewerSceneInfo& scene) = 0;
    // Replaces the scene list by copies of the records.
    virtual void SetScenes(const std::vector<const CViewerSceneInfo*>& scenes) = 0;
    // Replaces the tour path by copies of the frames, in this order.
    virtual void SetPathFrames(const std::vector<const CPathFrameInfo*>& frames) = 0;
    // Focuses the viewer and plays the path from its start when it holds scenes and frames;
    // otherwise playback stops.
    virtual void PlayPath() = 0;
    // Stops playback and shows the path's view at that time (whole seconds) when it lies within.
    virtual void GoToPathTime(int seconds) = 0;
    virtual ~CViewerBase() = default;
};
