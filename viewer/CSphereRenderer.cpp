/*
 * Supplies the geometry of a spherical panorama: how many radians the image covers, how far the
 * view may turn and zoom, and where hotspots lie. The image is taken to span a full turn
 * horizontally, and its height follows from the aspect ratio. On an image that is not a full
 * sphere, tilt and field of view depend on each other, so SetFov calls SetTilt again to keep the
 * view inside the picture.
 */
#include "viewer/CSphereRenderer.h"

#include "viewer/PanoramaWarp.h"

#include <cmath>

using viewer_detail::kPi;
using viewer_detail::kTwoPi;

namespace {

constexpr float kTenDegrees = 0.17453294f;

}  // namespace

bool CSphereRenderer::IsFullSphere() const { return std::fabs(m_verticalExtent - kPi) <= 0.00001f; }

void CSphereRenderer::TakeImageGeometry() {
    if (m_sourceWidth <= 0) {
        m_horizontalExtent = 0.0f;
        m_verticalExtent = 0.0f;
        m_verticalPixelsPerRadian = 0.0f;
        return;
    }
    m_horizontalExtent = kTwoPi;
    // Assumes equal angles per pixel both ways: 4000 x 1000 covers 2 pi * 1000 / 4000 = pi / 2
    // vertically. More than pi is impossible on a sphere and is capped below.
    m_verticalExtent =
        m_horizontalExtent * static_cast<float>(m_sourceHeight) / static_cast<float>(m_sourceWidth);
    if (m_verticalExtent > kPi) m_verticalExtent = kPi;
    m_verticalPixelsPerRadian = static_cast<float>(m_sourceHeight - 1) / m_verticalExtent;
}

void CSphereRenderer::ApplyHardLimits() {
    m_panHardMax = m_horizontalExtent;
    m_panHardMin = 0.0f;
    m_tiltHardMax = m_verticalExtent / 2.0f;
    m_tiltHardMin = -m_tiltHardMax;
    m_fovHardMax = m_verticalExtent;
    m_fovHardMin = kTenDegrees;
}

void CSphereRenderer::OnOutput(bool sizeChanged) {
    if (!sizeChanged) return;
    // The distance in pixels at which half the output width spans half the field of view: 400
    // pixels at 45 degrees give 400.
    m_focalLength = static_cast<float>(static_cast<double>(m_halfWidth) /
                                       std::tan(static_cast<double>(m_halfFov)));
    m_cosTilt = static_cast<float>(std::cos(static_cast<double>(m_tilt)));
    m_sinTilt = static_cast<float>(std::sin(static_cast<double>(m_tilt)));
}

void CSphereRenderer::SetTilt(float tilt) {
    // NaN would pass both comparisons below unclamped and spoil the sine and cosine.
    if (!std::isfinite(tilt)) return;
    if (tilt > m_tiltMax) {
        tilt = m_tiltMax;
    } else if (tilt < m_tiltMin) {
        tilt = m_tiltMin;
    }
    if (!IsFullSphere()) {
        // Keeps the view's edges, not just its centre, on the picture: with a hard limit of 0.785
        // and a half view of 0.3, tilt stops at 0.485.
        if (tilt + m_halfVerticalFov > m_tiltHardMax) tilt = m_tiltHardMax - m_halfVerticalFov;
        if (tilt - m_halfVerticalFov < m_tiltHardMin) tilt = m_tiltHardMin + m_halfVerticalFov;
    }
    m_tilt = tilt;
    m_cosTilt = static_cast<float>(std::cos(static_cast<double>(tilt)));
    m_sinTilt = static_cast<float>(std::sin(static_cast<double>(tilt)));
}

void CSphereRenderer::SetFov(float fov) {
    if (!std::isfinite(fov)) return;
    if (fov > m_fovMax) {
        fov = m_fovMax;
    } else if (fov < m_fovMin) {
        fov = m_fovMin;
    }
    m_halfFov = fov / 2.0f;
    if (!IsFullSphere() && m_width > 0 && m_height > 0) {
        // The tangents of the half angles relate as the output's sides: 45 degrees across at 800 x
        // 600 gives atan(0.75), about 36.9 degrees.
        m_halfVerticalFov = static_cast<float>(
            std::atan(std::tan(static_cast<double>(m_halfFov)) * m_height / m_width));
        // A view taller than the picture is narrowed to its full height, and the horizontal angle
        // is worked back from that so the proportions hold.
        if (m_halfVerticalFov > m_tiltHardMax) {
            m_halfVerticalFov = m_tiltHardMax;
            m_halfFov = static_cast<float>(
                std::atan(std::tan(static_cast<double>(m_halfVerticalFov)) * m_width / m_height));
            fov = 2.0f * m_halfFov;
        }
        // A wider view leaves less room to tilt, so the current tilt is clamped again with the new
        // half angle.
        SetTilt(m_tilt);
    }
    m_fov = fov;
    m_focalLength = static_cast<float>(static_cast<double>(m_halfWidth) /
                                       std::tan(static_cast<double>(m_halfFov)));
}

viewer_detail::RowMapping CSphereRenderer::Mapping() const {
    return viewer_detail::RowMapping::Angle;
}

float CSphereRenderer::RowScale() const { return m_verticalPixelsPerRadian; }

void CSphereRenderer::HotspotAngles(int hx, int hy, float& azimuth, float& elevation) const {
    const float ws = static_cast<float>(m_sourceWidth);
    const float hs = static_cast<float>(m_sourceHeight);
    // Measured from the image centre, with elevation positive upwards as hy grows downwards. In a
    // 4000 x 1000 image, the point 3000, 250 gives azimuth pi / 2 and elevation pi / 8.
    azimuth = (static_cast<float>(hx) - ws / 2.0f) / ws * m_horizontalExtent;
    elevation = (hs / 2.0f - static_cast<float>(hy)) / hs * m_verticalExtent;
}
