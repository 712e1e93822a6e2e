#pragma once
// The renderer of flat pictures (scene kind 2): shows a rectangular part of the image scaled to
// the output width, on a background of RGB 212, 208, 200 where the image does not cover the
// output, with the hotspot marks on top.
//
// View values are source pixels: pan and tilt are the column and row (from the top) of the
// centre of the visible part, the field of view is its width (smaller zooms in). Scale is the
// same both ways, W / fov output pixels per source pixel; an image smaller than the view is
// centred on the background in that direction.
//
// A zero output width or height, or a zero field of view, draws nothing.

#include "platform/gfx/Geometry.h"
#include "viewer/CRenderer.h"

#include <memory>
#include <vector>

class CFlatRenderer final : public CRenderer {
public:
    // Where the visible part of the image is drawn: source rectangle (y from the top) and
    // destination rectangle in the output, both as (x, y, width, height).
    struct Placement {
        int sourceX = 0;
        int sourceY = 0;
        int sourceWidth = 0;
        int sourceHeight = 0;
        int destX = 0;
        int destY = 0;
        int destWidth = 0;
        int destHeight = 0;
        friend bool operator==(const Placement&, const Placement&) = default;
    };

    static constexpr platform::gfx::Color kBackground = platform::gfx::Rgb(212, 208, 200);

    CFlatRenderer();
    ~CFlatRenderer() override;

    void ReleaseScene() override;
    void SetScene(std::unique_ptr<CViewerScene> scene) override;
    // Applies the scene's pan, tilt and field-of-view limits and values (taken as pixels).
    void SetOutput(platform::gfx::Bitmap* output) override;
    CViewerScene* GetScene() const override { return m_scene.get(); }
    // Gives up the drawing resources: Render and RenderFull draw nothing from then on.
    void ReleaseResources() override { m_resourcesReleased = true; }

    void SetPan(float pan) override;
    float GetPan() const override { return m_pan; }
    void SetMaxPan(float maxPan) override;
    void SetMinPan(float minPan) override;
    void SetTilt(float tilt) override;
    float GetTilt() const override { return m_tilt; }
    void SetMaxTilt(float maxTilt) override;
    void SetMinTilt(float minTilt) override;
    // Clamped to the limits, then truncated to whole pixels.
    void SetFov(float fov) override;
    float GetFov() const override { return m_fov; }
    void SetMaxFov(float maxFov) override { SetFovRange(maxFov, m_fovMin); }
    void SetMinFov(float minFov) override { SetFovRange(m_fovMax, minFov); }
    // 2 source pixels.
    float GetStep() const override { return 2.0f; }

    void Invalidate() override { m_dirty = true; }
    int RenderFull() override;
    // Draws when the pan or tilt moved by a whole pixel or more, the fov changed, or after
    // Invalidate.
    int Render() override;

    void SetViewStatusListener(CViewStatusListener* listener) override { m_listener = listener; }
    void ClearViewStatusListener() override { m_listener = nullptr; }

    // Limits: cut to the hard limits (0..Ws, 0..Hs, W/9..fit width), swapped when inverted.
    void SetPanRange(int maxPan, int minPan);
    void SetTiltRange(int maxTilt, int minTilt);
    void SetFovRange(float maxFov, float minFov);
    int GetMaxPanLimit() const { return m_panMax; }
    int GetMinPanLimit() const { return m_panMin; }
    int GetMaxTiltLimit() const { return m_tiltMax; }
    int GetMinTiltLimit() const { return m_tiltMin; }
    float GetMaxFovLimit() const { return m_fovMax; }
    float GetMinFovLimit() const { return m_fovMin; }
    float GetHardMaxFov() const { return m_fovHardMax; }
    float GetHardMinFov() const { return m_fovHardMin; }

    // The visible part and where it goes; all zero while nothing can be drawn.
    const Placement& GetPlacement() const { return m_placement; }
    const std::vector<platform::gfx::Point>& GetHotspotPositions() const {
        return m_hotspotPositions;
    }

    // The initial field of view that fits a flat picture into a viewer: with viewer option 0
    // the whole width (when the picture is relatively wider than the viewer) or the whole
    // height shows; with any other option one picture pixel per viewer pixel. Zero sizes give
    // 0, which draws nothing.
    static float FitFov(int viewerWidth, int viewerHeight, int imageWidth, int imageHeight,
                        int viewerOption);

private:
    void InitScene();
    void UpdateRects();
    void Draw();
    void ComputeHotspotPositions();
    bool CanDraw() const;

    CViewStatusListener* m_listener = nullptr;
    std::unique_ptr<CViewerScene> m_scene;
    platform::gfx::Bitmap* m_output = nullptr;
    int m_sourceWidth = 0;
    int m_sourceHeight = 0;
    int m_width = 0;
    int m_height = 0;
    int m_panColumn = 0;
    int m_panMax = 0;
    int m_panHardMax = 0;
    int m_panMin = 0;
    int m_panHardMin = 0;
    int m_tiltRow = 0;
    int m_tiltMax = 0;
    int m_tiltHardMax = 0;
    int m_tiltMin = 0;
    int m_tiltHardMin = 0;
    float m_fov = 0.0f;
    float m_fovMax = 0.0f;
    float m_fovHardMax = 0.0f;
    float m_fovMin = 0.0f;
    float m_fovHardMin = 0.0f;
    float m_pan = 0.0f;
    float m_tilt = 0.0f;
    float m_lastPan = -1.0f;
    float m_lastTilt = -1.0f;
    float m_lastFov = -1.0f;
    Placement m_placement;
    std::vector<platform::gfx::Point> m_hotspotPositions;
    bool m_dirty = false;
    bool m_resourcesReleased = false;
};
