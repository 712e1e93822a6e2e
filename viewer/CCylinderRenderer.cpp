/*
 * Keeps a cylindrical panorama's view inside the picture by clamping tilt and field of view, and
 * maps picture points to angles. The picture's shape gives the steepest elevation, and that
 * together with the output's shape gives the widest field of view. SetFov settles the vertical
 * extent and then calls SetTilt, which relies on it.
 */
#include "viewer/CCylinderRenderer.h"

#include "viewer/PanoramaWarp.h"

#include <cmath>

using viewer_detail::kTwoPi;

namespace {

constexpr float kTenDegrees = 0.17453294f;

}  // namespace

void CCylinderRenderer::ApplyHardLimits() {
    m_panHardMax = kTwoPi;
    m_panHardMin = 0.0f;
    m_tiltHardMax = 0.0f;
    // Half the height over the radius is height * pi / width: 4000 x 1000 gives atan(0.785), about
    // 38 degrees. Without a picture the limit stays 0 and the division is skipped.
    if (m_sourceWidth > 0) {
        // The elevation of the image's top edge.
        m_tiltHardMax = static_cast<float>(
            std::atan(static_cast<double>(m_sourceHeight) * M_PI / m_sourceWidth));
    }
    m_tiltHardMin = -m_tiltHardMax;
    m_fovHardMin = kTenDegrees;
    // Reads m_tiltHardMax, so it has to follow the lines that set it.
    UpdateFovHardMax();
}

void CCylinderRenderer::OnOutput(bool /*sizeChanged*/) { UpdateFovHardMax(); }

void CCylinderRenderer::UpdateFovHardMax() {
    if (m_width <= 0 || m_height <= 0) return;
    // The horizontal field of view whose vertical extent is the panorama's full height.
    m_fovHardMax = static_cast<float>(
        2.0 * std::atan(std::tan(static_cast<double>(m_tiltHardMax)) * m_width / m_height));
}

void CCylinderRenderer::SetTilt(float tilt) {
    // NaN would pass every comparison below and end up in the tilt, its sine and its cosine.
    if (!std::isfinite(tilt)) return;
    if (tilt > m_tiltMax) {
        tilt = m_tiltMax;
    } else if (tilt < m_tiltMin) {
        tilt = m_tiltMin;
    }
    // With a hard limit of 38 degrees and a half extent of 30, the tilt stays within -8 to 8.
    if (tilt + m_halfVerticalFov > m_tiltHardMax) tilt = m_tiltHardMax - m_halfVerticalFov;
    if (tilt - m_halfVerticalFov < m_tiltHardMin) tilt = m_tiltHardMin + m_halfVerticalFov;
    m_tilt = tilt;
    m_cosTilt = static_cast<float>(std::cos(static_cast<double>(tilt)));
    m_sinTilt = static_cast<float>(std::sin(static_cast<double>(tilt)));
}

void CCylinderRenderer::SetFov(float fov) {
    if (!std::isfinite(fov)) return;
    if (fov > m_fovMax) {
        fov = m_fovMax;
    } else if (fov < m_fovMin) {
        fov = m_fovMin;
    }
    m_halfFov = fov / 2.0f;
    if (m_width > 0 && m_height > 0) {
        m_halfVerticalFov = static_cast<float>(
            std::atan(std::tan(static_cast<double>(m_halfFov)) * m_height / m_width));
        // A view taller than the picture is cut to its height, and the horizontal angle is worked
        // back from that to keep the output's shape.
        if (m_halfVerticalFov > m_tiltHardMax) {
            m_halfVerticalFov = m_tiltHardMax;
            m_halfFov = static_cast<float>(
                std::atan(std::tan(static_cast<double>(m_halfVerticalFov)) * m_width / m_height));
            fov = 2.0f * m_halfFov;
        }
    }
    m_fov = fov;
    m_halfFov = fov / 2.0f;
    m_focalLength = static_cast<float>(static_cast<double>(m_halfWidth) /
                                       std::tan(static_cast<double>(m_halfFov)));
    // The old tilt may no longer fit the new extent.
    SetTilt(m_tilt);
}

viewer_detail::RowMapping CCylinderRenderer::Mapping() const {
    return viewer_detail::RowMapping::Tangent;
}

float CCylinderRenderer::RowScale() const { return m_pixelsPerRadian; }

void CCylinderRenderer::HotspotAngles(int hx, int hy, float& azimuth, float& elevation) const {
    const float ws = static_cast<float>(m_sourceWidth);
    const float hs = static_cast<float>(m_sourceHeight);
    azimuth = (static_cast<float>(hx) - ws / 2.0f) / ws * kTwoPi;
    elevation = static_cast<float>(
        std::atan2(static_cast<double>((hs / 2.0f - static_cast<float>(hy)) * kTwoPi),
                   static_cast<double>(ws)));
}
