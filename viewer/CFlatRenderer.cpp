/*
 * Draws a flat picture by turning pan, tilt and field of view into a pair of rectangles, source
 * and destination, and stretching one onto the other. SetScene fixes the source size and the hard
 * pan and tilt limits; SetOutput then derives the hard zoom limits and applies the scene's values,
 * so it must follow SetScene. Each accepted view change ends in UpdateRects, which rebuilds the
 * placement that Draw and the hotspot positions both read. Render compares the view with the last
 * one drawn and skips the work when nothing visible moved.
 */
#include "viewer/CFlatRenderer.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"
#include "viewer/CViewerScene.h"
#include "viewer/HotspotMarks.h"
#include "viewer/ViewStatus.h"

#include <algorithm>
#include <cmath>
#include <utility>

using viewer_detail::TruncToInt;

namespace {

// Cuts a requested range to the hard one, on both sides, so a request lying wholly outside
// collapses onto the nearer hard limit. With hard limits 0..1000, a request of 1200..-50 gives
// 1000..0, and an inverted request of maximum 100, minimum 300 comes out as 100..300.
template <class T>
void ApplyRange(T maximum, T minimum, T hardMax, T hardMin, T& maxInForce, T& minInForce) {
    maxInForce = std::min(maximum, hardMax);
    if (maxInForce < hardMin) maxInForce = hardMin;
    minInForce = std::max(minimum, hardMin);
    if (minInForce > hardMax) minInForce = hardMax;
    if (minInForce > maxInForce) std::swap(minInForce, maxInForce);
}

// Saturates instead of wrapping, so a product too large for int keeps its sign and stays at the
// int limit.
int Narrow(long long value) {
    return static_cast<int>(std::clamp<long long>(value, -2147483647LL - 1, 2147483647LL));
}

}  // namespace

CFlatRenderer::CFlatRenderer() = default;

CFlatRenderer::~CFlatRenderer() = default;

// For an 800 x 600 viewer and a 1000 x 1000 picture the viewer is relatively wider, so the result
// is 1000 * 800 / 600 = 1333 columns. At that width exactly the full 1000 rows fit, with
// background left and right.
float CFlatRenderer::FitFov(int viewerWidth, int viewerHeight, int imageWidth, int imageHeight,
                            int viewerOption) {
    if (viewerWidth <= 0 || viewerHeight <= 0 || imageWidth <= 0 || imageHeight <= 0) return 0.0f;
    if (viewerOption != 0) return static_cast<float>(viewerWidth);
    const double viewerAspect = static_cast<double>(viewerWidth) / viewerHeight;
    const double imageAspect = static_cast<double>(imageWidth) / imageHeight;
    if (viewerAspect < imageAspect) return static_cast<float>(imageWidth);
    return static_cast<float>(
        Narrow(static_cast<long long>(imageHeight) * viewerWidth / viewerHeight));
}

// Zeroing the source size makes the next UpdateRects produce an empty placement; until then the
// missing scene alone keeps CanDraw false.
void CFlatRenderer::ReleaseScene() {
    m_scene.reset();
    m_sourceWidth = 0;
    m_sourceHeight = 0;
}

// Takes ownership of the scene; null changes nothing. When the image path is the same, the current
// scene takes over the new one's values and the new object is destroyed, so callers must fetch the
// pointer again with GetScene.
void CFlatRenderer::SetScene(std::unique_ptr<CViewerScene> scene) {
    if (!scene) return;
    if (m_scene && m_scene->GetImagePath() == scene->GetImagePath()) {
        m_scene->UpdateFrom(*scene);
        scene.reset();
        InitScene();
        return;
    }
    ReleaseScene();
    m_scene = std::move(scene);
    if (!m_scene->GetImage()) m_scene->LoadImage();
    const CDibImage* image = m_scene->GetImage();
    if (image && image->GetBits()) {
        m_sourceWidth = image->GetWidth();
        m_sourceHeight = image->GetHeight();
        m_panHardMax = m_sourceWidth;
        m_panHardMin = 0;
        m_tiltHardMax = m_sourceHeight;
        m_tiltHardMin = 0;
    }
    InitScene();
}

void CFlatRenderer::InitScene() {
    // Keeps one position for each hotspot, so the two lists can be walked by the same index before
    // the first real computation.
    m_hotspotPositions.assign(m_scene->GetHotspots().size(), platform::gfx::Point{});
}

// The output is borrowed and must outlive its use here. Hard zoom limits come first because
// SetFovRange cuts the scene's limits to them, and the ranges precede the values because the
// setters clamp to the ranges in force.
void CFlatRenderer::SetOutput(platform::gfx::Bitmap* output) {
    m_output = output;
    m_width = output ? output->Width() : 0;
    m_height = output ? output->Height() : 0;
    if (m_width <= 0 || m_height <= 0) {
        m_fovHardMax = 0.0f;
    } else if (m_width >= m_sourceWidth && m_height >= m_sourceHeight) {
        m_fovHardMax = static_cast<float>(m_width);  // at most the natural size
    } else {
        // A released scene has a source size of 0 x 0, which takes the branch above, so it does
        // not reach this division.
        const float imageAspect =
            static_cast<float>(m_sourceWidth) / static_cast<float>(m_sourceHeight);
        const float outputAspect = static_cast<float>(m_width) / static_cast<float>(m_height);
        // On an 800 x 600 output, a 2000 x 1000 picture gives 2000, its full width; a 1000 x 2000
        // picture gives 2000 * 1.333 cut to 2666, the width at which its full height fits.
        m_fovHardMax = imageAspect > outputAspect
                           ? static_cast<float>(m_sourceWidth)
                           : std::trunc(static_cast<float>(m_sourceHeight) * outputAspect);
    }
    m_fovHardMin = static_cast<float>(m_width / 9);  // at most nine-fold magnification
    if (!m_scene) {
        UpdateRects();
        return;
    }
    SetPanRange(TruncToInt(m_scene->GetMaxPan()), TruncToInt(m_scene->GetMinPan()));
    SetPan(m_scene->GetPan());
    SetTiltRange(TruncToInt(m_scene->GetMaxTilt()), TruncToInt(m_scene->GetMinTilt()));
    SetTilt(m_scene->GetTilt());
    SetFovRange(m_scene->GetMaxFov(), m_scene->GetMinFov());
    SetFov(m_scene->GetFov());
}

void CFlatRenderer::SetPanRange(int maxPan, int minPan) {
    ApplyRange(maxPan, minPan, m_panHardMax, m_panHardMin, m_panMax, m_panMin);
}

void CFlatRenderer::SetTiltRange(int maxTilt, int minTilt) {
    ApplyRange(maxTilt, minTilt, m_tiltHardMax, m_tiltHardMin, m_tiltMax, m_tiltMin);
}

void CFlatRenderer::SetFovRange(float maxFov, float minFov) {
    // NaN compares false with everything and would slip through the clamps, so a non-finite limit
    // leaves the old range in force.
    if (!std::isfinite(maxFov) || !std::isfinite(minFov)) return;
    ApplyRange(maxFov, minFov, m_fovHardMax, m_fovHardMin, m_fovMax, m_fovMin);
}

void CFlatRenderer::SetMaxPan(float maxPan) { SetPanRange(TruncToInt(maxPan), m_panMin); }
void CFlatRenderer::SetMinPan(float minPan) { SetPanRange(m_panMax, TruncToInt(minPan)); }
void CFlatRenderer::SetMaxTilt(float maxTilt) { SetTiltRange(TruncToInt(maxTilt), m_tiltMin); }
void CFlatRenderer::SetMinTilt(float minTilt) { SetTiltRange(m_tiltMax, TruncToInt(minTilt)); }

// After the clamp to the limits, UpdateRects may move the pan again to keep the visible part
// inside the picture. GetPan can therefore differ from the value passed in, depending on the field
// of view at that moment.
void CFlatRenderer::SetPan(float pan) {
    if (!std::isfinite(pan)) return;
    if (pan > static_cast<float>(m_panMax)) pan = static_cast<float>(m_panMax);
    if (pan < static_cast<float>(m_panMin)) pan = static_cast<float>(m_panMin);
    m_pan = pan;
    m_panColumn = TruncToInt(pan);
    UpdateRects();
}

void CFlatRenderer::SetTilt(float tilt) {
    if (!std::isfinite(tilt)) return;
    if (tilt > static_cast<float>(m_tiltMax)) tilt = static_cast<float>(m_tiltMax);
    if (tilt < static_cast<float>(m_tiltMin)) tilt = static_cast<float>(m_tiltMin);
    m_tilt = tilt;
    m_tiltRow = TruncToInt(tilt);
    UpdateRects();
}

void CFlatRenderer::SetFov(float fov) {
    if (!std::isfinite(fov)) return;
    if (fov > m_fovMax) fov = m_fovMax;
    if (fov < m_fovMin) fov = m_fovMin;
    m_fov = std::trunc(fov);
    UpdateRects();
}

// Besides building the placement, this writes corrected values back into pan and tilt. With an 800
// x 600 output, a 1000 x 1000 source and a field of view of 400, the visible part is 400 x 300; a
// pan of 100 is raised to 200, so that the source starts at column 0.
void CFlatRenderer::UpdateRects() {
    const int fovWidth = TruncToInt(m_fov);
    if (m_width <= 0 || m_height <= 0 || fovWidth <= 0 || m_sourceWidth <= 0 ||
        m_sourceHeight <= 0) {
        m_placement = {};
        return;
    }
    Placement p;
    int sw = fovWidth;
    int sh = Narrow(static_cast<long long>(m_height) * sw / m_width);
    if (sw < m_sourceWidth) {
        // Half is rounded up so that an odd width still stays inside: 401 columns give 201, and
        // the rightmost centre in a 1000 column picture is 799, covering columns 598 to 998.
        const int half = (sw + 1) / 2;
        if (m_panColumn < half) {
            m_panColumn = half;
            m_pan = static_cast<float>(m_panColumn);
        } else if (m_panColumn + half > m_sourceWidth) {
            m_panColumn = m_sourceWidth - half;
            m_pan = static_cast<float>(m_panColumn);
        }
        p.sourceX = m_panColumn - half;
        p.destX = 0;
        p.destWidth = m_width;
    } else {
        // The whole width is visible.
        m_panColumn = (m_sourceWidth + 1) / 2;
        m_pan = static_cast<float>(m_panColumn);
        // The source is cut to the real picture and the destination shrinks in proportion: 400
        // columns seen with a field of view of 800 on an 800 pixel output become 400 pixels,
        // starting at 200.
        sw = m_sourceWidth;
        p.sourceX = 0;
        p.destWidth = Narrow(static_cast<long long>(m_sourceWidth) * m_width / fovWidth);
        p.destX = (m_width - p.destWidth) / 2;
    }
    if (sh < m_sourceHeight) {
        const int half = (sh + 1) / 2;
        if (m_tiltRow < half) {
            m_tiltRow = half;
            m_tilt = static_cast<float>(m_tiltRow);
        } else if (m_tiltRow + half > m_sourceHeight) {
            m_tiltRow = m_sourceHeight - half;
            m_tilt = static_cast<float>(m_tiltRow);
        }
        p.sourceY = m_tiltRow - half;
        p.destY = 0;
        p.destHeight = m_height;
    } else {
        m_tiltRow = (m_sourceHeight + 1) / 2;
        m_tilt = static_cast<float>(m_tiltRow);
        sh = m_sourceHeight;
        p.sourceY = 0;
        // The product as an integer, divided by the float fov.
        p.destHeight = TruncToInt(
            static_cast<float>(Narrow(static_cast<long long>(m_sourceHeight) * m_width)) / m_fov);
        p.destY = (m_height - p.destHeight) / 2;
    }
    p.sourceWidth = sw;
    p.sourceHeight = sh;
    m_placement = p;
}

bool CFlatRenderer::CanDraw() const {
    return !m_resourcesReleased && m_scene && m_scene->GetImage() &&
           m_scene->GetImage()->GetBits() && m_output && !m_output->IsEmpty() &&
           m_placement.sourceWidth > 0;
}

// Callers must have checked CanDraw, since the output and the image are used unchecked. The
// background goes first because the stretched picture may cover just part of the output.
void CFlatRenderer::Draw() {
    const Placement& p = m_placement;
    platform::gfx::DrawContext dc(*m_output);
    dc.FillRect({0, 0, m_width, m_height}, kBackground);
    dc.StretchBlt({p.destX, p.destY, p.destX + p.destWidth, p.destY + p.destHeight},
                  m_scene->GetImage()->GetBitmap(),
                  {p.sourceX, p.sourceY, p.sourceX + p.sourceWidth, p.sourceY + p.sourceHeight});
}

int CFlatRenderer::Render() {
    if (!CanDraw()) return 0;
    // The last values change only when a frame is drawn, so small moves add up: four steps of 0.3
    // make 1.2 and trigger a redraw.
    const bool changed =
        std::fabs(m_lastPan - m_pan) >= 1.0f || std::fabs(m_lastTilt - m_tilt) >= 1.0f ||
        std::fabs(static_cast<double>(m_lastFov) - static_cast<double>(m_fov)) >= 0.000001;
    if (!changed && !m_dirty) return 0;
    m_lastPan = m_pan;
    m_lastTilt = m_tilt;
    m_lastFov = m_fov;
    m_dirty = false;
    Draw();
    ComputeHotspotPositions();
    viewer_detail::DrawHotspotMarks(*m_output, m_scene->GetHotspots(), m_hotspotPositions);
    if (m_listener) {
        viewer_detail::ReportView(m_listener, static_cast<float>(m_panColumn),
                                  static_cast<float>(m_tiltRow), m_fov);
    }
    return 1;
}

// Redraws the picture without hotspot marks or a report to the listener, and leaves the change
// tracking alone. The result is 1 even when nothing could be drawn.
int CFlatRenderer::RenderFull() {
    if (CanDraw()) Draw();
    return 1;
}

// Maps source pixels to output pixels with the ratio of the two rectangles. With a source starting
// at 200, 400 columns wide, drawn 800 pixels wide from 0, a hotspot at 300 lands at 200.
void CFlatRenderer::ComputeHotspotPositions() {
    const std::vector<CViewerScene::Hotspot>& hotspots = m_scene->GetHotspots();
    m_hotspotPositions.resize(hotspots.size());
    const Placement& p = m_placement;
    for (std::size_t i = 0; i < hotspots.size(); ++i) {
        if (p.sourceWidth <= 0 || p.sourceHeight <= 0) {
            // Without a visible part the mark is parked beyond the bottom-right corner, outside
            // the output.
            m_hotspotPositions[i] = {m_width + 10, m_height + 10};
            continue;
        }
        const long long column = p.destX - static_cast<long long>(p.sourceX - hotspots[i].x) *
                                               p.destWidth / p.sourceWidth;
        const long long row = p.destY - static_cast<long long>(p.sourceY - hotspots[i].y) *
                                            p.destHeight / p.sourceHeight;
        m_hotspotPositions[i] = {Narrow(column), Narrow(row)};
    }
}
