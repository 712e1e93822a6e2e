#pragma once
// The renderer interface the panorama viewer drives, and the arctangent table the panoramic
// renderers share.
//
// A renderer holds one viewer scene (it owns it) and draws the current view of that scene into
// the viewer's output bitmap for a pan, a tilt and a field of view. The panoramic renderers
// work in radians (pan 0..2 pi, pi at the panorama's centre column); the flat renderer in
// source pixels. Expected calling order: SetScene, SetOutput (every time, because it applies
// the scene's field-of-view values), SetPan/SetTilt/SetFov with the scene's initial view,
// Invalidate, then Render on every animation step.
//
// The arctangent table (100001 floats, entry k = atan(k / 100000)) is built by the first
// renderer constructed and freed when the last one is destroyed. If it cannot be allocated the
// "EM300: Out of Memory!" box is shown and the process ends with status 1.
//
// Not thread-safe: renderers are made, used and destroyed on the UI thread.

#include <cstddef>
#include <memory>

namespace platform::gfx {
class Bitmap;
}

class CViewerScene;
class CViewStatusListener;

class CRenderer {
public:
    CRenderer();
    virtual ~CRenderer();
    CRenderer(const CRenderer&) = delete;
    CRenderer& operator=(const CRenderer&) = delete;

    // Deletes the held scene and forgets its image and everything derived from it.
    virtual void ReleaseScene() = 0;
    // Takes a scene to show; null is ignored. A scene with the held scene's image path updates
    // the held one (which keeps its image) and is deleted.
    virtual void SetScene(std::unique_ptr<CViewerScene> scene) = 0;
    // The output bitmap (not owned; null means none). Must follow SetScene.
    virtual void SetOutput(platform::gfx::Bitmap* output) = 0;
    virtual CViewerScene* GetScene() const = 0;
    virtual void ReleaseResources() = 0;

    virtual void SetPan(float pan) = 0;
    virtual float GetPan() const = 0;
    virtual void SetMaxPan(float maxPan) = 0;
    virtual void SetMinPan(float minPan) = 0;
    virtual void SetTilt(float tilt) = 0;
    virtual float GetTilt() const = 0;
    virtual void SetMaxTilt(float maxTilt) = 0;
    virtual void SetMinTilt(float minTilt) = 0;
    virtual void SetFov(float fov) = 0;
    virtual float GetFov() const = 0;
    virtual void SetMaxFov(float maxFov) = 0;
    virtual void SetMinFov(float minFov) = 0;
    // The unit of animated motion the viewer derives its speeds from.
    virtual float GetStep() const = 0;

    // The next Render draws in full.
    virtual void Invalidate() = 0;
    // Draws the view unconditionally, without hotspots and without notifying; returns 1.
    virtual int RenderFull() = 0;
    // Draws when anything changed since the last drawing (or after Invalidate), then the
    // hotspots, and reports the view to the status listener. Returns the frames drawn, 0 or 1.
    virtual int Render() = 0;

    // The receiver of the view after each drawing; not owned.
    virtual void SetViewStatusListener(CViewStatusListener* listener) = 0;
    virtual void ClearViewStatusListener() = 0;

    // The shared table: null while no renderer exists.
    static const float* ArctanTable();
    // Number of living renderers.
    static int ArctanTableUsers();

    // Tests replace the table's allocation to see the out-of-memory path; null restores the
    // normal allocation. The function returns storage for `count` floats or null.
    using TableAllocator = float* (*)(std::size_t count);
    static void SetTableAllocatorForTesting(TableAllocator allocator);
};
