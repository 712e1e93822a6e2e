#pragma once
// The renderer of spherical panoramas (scene kinds 0 and 4) stored as equirectangular images:
// the width covers 360 degrees of azimuth and the height covers elevations at the same number
// of pixels per radian, up to 180 degrees. The viewer's first renderer.
//
// A full sphere (a 2:1 image or a taller one) may be viewed past its poles: its tilt is held
// only by the scene's limits. A partial sphere keeps the view inside the image's height.

#include "viewer/CPanoramaRenderer.h"

class CSphereRenderer final : public CPanoramaRenderer {
public:
    CSphereRenderer() = default;

    void SetTilt(float tilt) override;
    void SetFov(float fov) override;

    // Elevation range covered by the image height: 2 pi * Hs / Ws, at most pi.
    float GetVerticalExtent() const { return m_verticalExtent; }
    bool IsFullSphere() const;

private:
    void TakeImageGeometry() override;
    void ApplyHardLimits() override;
    void OnOutput(bool sizeChanged) override;
    viewer_detail::RowMapping Mapping() const override;
    float RowScale() const override;
    void HotspotAngles(int hx, int hy, float& azimuth, float& elevation) const override;

    float m_horizontalExtent = 0.0f;
    float m_verticalExtent = 0.0f;
    float m_verticalPixelsPerRadian = 0.0f;  // Rv: (Hs - 1) / vertical extent
};
