#pragma once
// The renderer of cylindrical panoramas (scene kinds 1 and 3): the image covers 360 degrees
// across its width and is a cylinder of radius Ws / 2 pi pixels, so a row h pixels from the
// middle row shows the elevation whose tangent is h divided by that radius.
//
// Limits: the tilt keeps the view inside the image's height; the largest field of view is the
// one whose vertical extent is the image's full height at the current output shape. That
// maximum is recomputed on every SetScene and SetOutput, so a tall panorama shown after a wide
// one can zoom out fully.

#include "viewer/CPanoramaRenderer.h"

class CCylinderRenderer final : public CPanoramaRenderer {
public:
    CCylinderRenderer() = default;

    // Clamped to the tilt limits, then lowered or raised until the view's vertical extent lies
    // inside the image.
    void SetTilt(float tilt) override;
    // Clamped to the limits and then to the largest field of view whose vertical extent fits
    // the image; the tilt is re-applied for the new extent.
    void SetFov(float fov) override;

private:
    void TakeImageGeometry() override {}
    void ApplyHardLimits() override;
    void OnOutput(bool sizeChanged) override;
    viewer_detail::RowMapping Mapping() const override;
    float RowScale() const override;
    void HotspotAngles(int hx, int hy, float& azimuth, float& elevation) const override;
    void UpdateFovHardMax();
};
