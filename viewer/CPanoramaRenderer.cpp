#include "viewer/CPanoramaRenderer.h"

#include "platform/gfx/Bitmap.h"
#include "viewer/CPicturePyramid.h"
#include "viewer/CRowPool.h"
#include "viewer/CViewerScene.h"
#include "viewer/HotspotMarks.h"
#include "viewer/OutOfMemory.h"
#include "viewer/PanoramaWarp.h"
#include "viewer/ViewStatus.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

using viewer_detail::kPi;
using viewer_detail::kTwoPi;
using viewer_detail::WrapPan;

namespace {

// Cuts a range to the hard limits and swaps it when the minimum ends above the maximum.
void ApplyRange(float maximum, float minimum, float hardMax, float hardMin, float& maxInForce,
                float& minInForce) {
    maxInForce = std::min(maximum, hardMax);
    if (maxInForce < hardMin) maxInForce = hardMin;
    minInForce = std::max(minimum, hardMin);
    if (minInForce > hardMax) minInForce = hardMax;
    if (minInForce > maxInForce) std::swap(minInForce, maxInForce);
}

}  // namespace

struct CPanoramaRenderer::WarpJob {
    viewer_detail::WarpFrame frame;
    viewer_detail::RowMapping mapping;
    float rowScale;
    int level;  // the reduction sampled; 0 for the picture itself
};

CPanoramaRenderer::CPanoramaRenderer() = default;

CPanoramaRenderer::~CPanoramaRenderer() = default;

void CPanoramaRenderer::SetRowThreads(int threads) {
    if (threads <= 1) {
        m_pool.reset();
        return;
    }
    if (m_pool && m_pool->GetThreads() == threads) return;
    m_pool = std::make_unique<CRowPool>(threads);
}

void CPanoramaRenderer::ReleaseScene() {
    m_scene.reset();
    m_sourceBits = nullptr;
    m_reductions = nullptr;
    m_rowOffsets.clear();
    m_rowOffsets.shrink_to_fit();
}

void CPanoramaRenderer::SetScene(std::unique_ptr<CViewerScene> scene) {
    if (!scene) return;
    if (m_scene && m_scene->GetImagePath() == scene->GetImagePath()) {
        m_scene->UpdateFrom(*scene);
        scene.reset();
        InitScene();
        return;
    }
    // The old picture goes before a new one is decoded; the row offsets stay for a picture of
    // the same layout, as a row of thumbnails changes between a few pictures at every frame.
    m_scene = std::move(scene);
    m_sourceBits = nullptr;
    if (!m_scene->GetImage()) m_scene->LoadImage();
    TakeImage();
    InitScene();
}

void CPanoramaRenderer::TakeImage() {
    m_sourceWidth = 0;
    m_sourceHeight = 0;
    m_sourceStride = 0;
    m_reductions = nullptr;
    // Maps made on another picture cannot be shifted over this one.
    m_maps = Maps::Missing;
    m_mapsJob.reset();
    const CDibImage* image = m_scene->GetImage();
    if (!image || !image->GetBits()) {
        TakeImageGeometry();
        return;
    }
    m_sourceWidth = image->GetWidth();
    m_sourceHeight = image->GetHeight();
    m_sourceStride = image->GetStride();
    m_pixelsPerRadian = static_cast<float>(m_sourceWidth) / kTwoPi;
    // The offsets are j * stride: the same height and second offset give the same list.
    if (m_rowOffsets.size() != static_cast<std::size_t>(m_sourceHeight) ||
        (m_sourceHeight > 1 && m_rowOffsets[1] != m_sourceStride)) {
        m_rowOffsets.resize(static_cast<std::size_t>(m_sourceHeight));
        for (int j = 0; j < m_sourceHeight; ++j)
            m_rowOffsets[static_cast<std::size_t>(j)] = j * m_sourceStride;
    }
    m_sourceBits = image->GetBits();
    m_reductions = image->GetReductions();
    TakeImageGeometry();
}

void CPanoramaRenderer::InitScene() {
    ApplyHardLimits();
    SetPanRange(m_scene->GetMaxPan(), m_scene->GetMinPan());
    SetTiltRange(m_scene->GetMaxTilt(), m_scene->GetMinTilt());
    SetPan(m_scene->GetPan());
    SetTilt(m_scene->GetTilt());
    m_hotspotPositions.assign(m_scene->GetHotspots().size(), platform::gfx::Point{});
}

void CPanoramaRenderer::FreeMaps() {
    m_maps = Maps::Missing;
    m_mapsJob.reset();
    m_columnMap.clear();
    m_columnMap.shrink_to_fit();
    m_rowMap.clear();
    m_rowMap.shrink_to_fit();
}

void CPanoramaRenderer::SetOutput(platform::gfx::Bitmap* output) {
    const int w = output ? output->Width() : 0;
    const int h = output ? output->Height() : 0;
    const bool sizeChanged = w != m_width || h != m_height;
    if (sizeChanged) {
        FreeMaps();
        m_width = w;
        m_height = h;
        m_halfWidth = static_cast<float>(w) / 2.0f;
        m_halfHeight = static_cast<float>(h) / 2.0f;
        m_outputStride = platform::gfx::Bitmap::StrideFor(w);
        m_halfColumns = static_cast<int>(m_halfWidth + 0.5f);
        try {
            m_columnMap.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            m_rowMap.resize(static_cast<std::size_t>(m_halfColumns) * static_cast<std::size_t>(h));
        } catch (const std::bad_alloc&) {
            FreeMaps();
            viewer_detail::ShowOutOfMemoryBox();
        }
    }
    OnOutput(sizeChanged);
    if (m_scene) {
        SetFovRange(m_scene->GetMaxFov(), m_scene->GetMinFov());
        SetFov(m_scene->GetFov());
    }
    m_output = output;
    m_outputBits = output && !output->IsEmpty() ? output->Bits() : nullptr;
}

void CPanoramaRenderer::SetPan(float pan) {
    if (!std::isfinite(pan)) return;
    pan = WrapPan(pan);
    if (pan > m_panMax) {
        pan = m_panMax;
    } else if (pan < m_panMin) {
        pan = m_panMin;
    }
    m_panChange += pan - m_pan;
    m_pan = pan;
}

void CPanoramaRenderer::SetPanRange(float maxPan, float minPan) {
    if (!std::isfinite(maxPan) || !std::isfinite(minPan)) return;
    ApplyRange(WrapPan(maxPan), WrapPan(minPan), m_panHardMax, m_panHardMin, m_panMax, m_panMin);
}

void CPanoramaRenderer::SetTiltRange(float maxTilt, float minTilt) {
    if (!std::isfinite(maxTilt) || !std::isfinite(minTilt)) return;
    ApplyRange(maxTilt, minTilt, m_tiltHardMax, m_tiltHardMin, m_tiltMax, m_tiltMin);
}

void CPanoramaRenderer::SetFovRange(float maxFov, float minFov) {
    if (!std::isfinite(maxFov) || !std::isfinite(minFov)) return;
    ApplyRange(maxFov, minFov, m_fovHardMax, m_fovHardMin, m_fovMax, m_fovMin);
}

bool CPanoramaRenderer::CanDraw() const {
    return m_sourceBits && m_outputBits && !m_columnMap.empty() && !m_rowMap.empty();
}

void CPanoramaRenderer::RunWarp(const WarpJob& job) {
    auto rows = [&job](int begin, int end) {
        viewer_detail::WarpRows(job.frame, begin, end, job.mapping, job.rowScale);
    };
    if (m_pool) {
        m_pool->Run(m_height, rows);
    } else {
        rows(0, m_height);
    }
}

void CPanoramaRenderer::Warp() {
    if (!CanDraw()) return;
    auto job = std::make_unique<WarpJob>(MakeWarpJob());
    job->frame.output = viewer_detail::WarpOutput::Pixels;
    RunWarp(*job);
    job->frame.output = viewer_detail::WarpOutput::Maps;
    m_mapsJob = std::move(job);
    m_maps = Maps::Pending;
    ComputeHotspotPositions();
}

void CPanoramaRenderer::ShiftPan() {
    if (!(std::fabs(m_panChange) > 0.00001f) || !CanDraw()) return;
    if (m_maps == Maps::Missing) {
        // No projection since the maps were made: nothing to move yet, so project in full.
        m_mapsJob = std::make_unique<WarpJob>(MakeWarpJob());
        m_mapsJob->frame.output = viewer_detail::WarpOutput::PixelsAndMaps;
        RunWarp(*m_mapsJob);
        m_maps = Maps::Current;
        ComputeHotspotPositions();
        return;
    }
    if (m_maps == Maps::Pending) {
        RunWarp(*m_mapsJob);
        m_maps = Maps::Current;
    }
    // The maps hold positions on the reduction they were projected on.
    const float change = WrapPan(m_panChange);
    const float dx = static_cast<float>(m_mapsJob->frame.src.width) * change / kTwoPi;
    if (m_pool) {
        m_pool->Run(m_height, [this, dx](int begin, int end) { ShiftRows(begin, end, dx); });
    } else {
        ShiftRows(0, m_height, dx);
    }
    ComputeHotspotPositions();
}

void CPanoramaRenderer::ShiftRows(int begin, int end, float dx) {
    const viewer_detail::ShiftFrame frame{
        m_mapsJob->frame.src, m_outputBits,       m_outputStride,  m_width,
        m_halfColumns,        m_columnMap.data(), m_rowMap.data(), dx};
    viewer_detail::ShiftRows(frame, begin, end);
}

viewer_detail::SourceImage CPanoramaRenderer::SourceView() const {
    return {m_sourceBits,
            m_rowOffsets.data(),
            m_sourceWidth,
            m_sourceHeight,
            m_sourceStride,
            m_scene && m_scene->GetImage() ? m_scene->GetImage()->GetBitmap().ByteSize() : 0};
}

int CPanoramaRenderer::LevelForView() const {
    if (!m_reductions || !(m_focalLength > 0.0f)) return 0;
    // Source pixels per output pixel where the view's footprint is narrowest: at its left and
    // right edges, where a column turns the least azimuth (R f / (f^2 + x^2)) and a row the
    // least elevation (rows per unit / sqrt(f^2 + x^2)), x being half the width. Chosen at the
    // centre, a wide view would take a reduction too coarse for its sides and come out softer
    // there than drawn from the picture itself.
    const float f = m_focalLength;
    const float distance2 = f * f + m_halfWidth * m_halfWidth;
    float spread = std::min(m_pixelsPerRadian * f / distance2, RowScale() / std::sqrt(distance2));
    int level = 0;
    while (level < m_reductions->GetCount() && spread >= 2.0f) {
        spread /= 2.0f;
        ++level;
    }
    return level;
}

CPanoramaRenderer::WarpJob CPanoramaRenderer::MakeWarpJob() {
    WarpJob job{MakeFullFrame(), Mapping(), RowScale(), LevelForView()};
    m_sampledLevel = job.level;
    if (job.level == 0) return job;
    // Positions on the picture become positions on the reduction, pixel centre to pixel
    // centre: x on the picture is (x + 0.5) * scale - 0.5 there. The columns scale so that the
    // seam stays at the reduction's own width; the shift of half a pixel is carried by the pan,
    // which both a column and its mirror are measured from.
    const CPicturePyramid::Level& level = m_reductions->GetLevel(job.level);
    const platform::gfx::Bitmap& pixels = level.pixels;
    const float columns = static_cast<float>(pixels.Width()) / static_cast<float>(m_sourceWidth);
    const float rows = static_cast<float>(pixels.Height()) / static_cast<float>(m_sourceHeight);
    viewer_detail::WarpFrame& frame = job.frame;
    frame.src = {pixels.Bits(),   level.rowOffsets.data(), pixels.Width(),
                 pixels.Height(), pixels.Stride(),         pixels.ByteSize()};
    frame.columnScale = m_pixelsPerRadian * columns;
    frame.pan = WrapPan(m_pan - 0.5f * (1.0f - columns) / frame.columnScale);
    frame.middleRow = (frame.middleRow + 0.5f) * rows - 0.5f;
    job.rowScale *= rows;
    return job;
}

viewer_detail::WarpFrame CPanoramaRenderer::MakeFullFrame() {
    return {SourceView(),
            CRenderer::ArctanTable(),
            m_outputBits,
            m_outputStride,
            m_width,
            m_halfColumns,
            m_halfWidth,
            m_halfHeight,
            m_focalLength,
            m_pan,
            m_sinTilt,
            m_cosTilt,
            m_pixelsPerRadian,
            static_cast<float>(m_sourceHeight / 2),
            m_columnMap.data(),
            m_rowMap.data(),
            viewer_detail::WarpOutput::PixelsAndMaps};
}

int CPanoramaRenderer::Render() {
    int count = 0;
    if (CanDraw()) {
        const double change =
            std::fabs(static_cast<double>(m_fov) - static_cast<double>(m_lastFov)) +
            std::fabs(static_cast<double>(m_tilt) - static_cast<double>(m_lastTilt));
        if (m_dirty || change > 0.00001) {
            Warp();
            m_lastFov = m_fov;
            m_lastTilt = m_tilt;
            m_panChange = 0.0f;
            m_dirty = false;
            count = 1;
            NotifyView();
        } else if (std::fabs(m_panChange) > 0.00001f) {
            ShiftPan();
            m_panChange = 0.0f;
            count = 1;
            NotifyView();
        }
    }
    if (count > 0) DrawHotspots();
    return count;
}

int CPanoramaRenderer::RenderFull() {
    Warp();
    m_panChange = 0.0f;
    return 1;
}

void CPanoramaRenderer::ComputeHotspotPositions() {
    const std::vector<CViewerScene::Hotspot>& hotspots = m_scene->GetHotspots();
    if (hotspots.empty()) return;
    m_hotspotPositions.resize(hotspots.size());
    const float panOffset = m_pan - kPi;
    float tilt = m_tilt;
    // Exactly at a pole the projection below divides by cos T = 0.
    if (std::fabs(tilt - 1.5707964f) < 0.00001f) {
        tilt = 1.5707860f;
    } else if (std::fabs(tilt + 1.5707964f) < 0.00001f) {
        tilt = -1.5707860f;
    }
    const float cosP = static_cast<float>(std::cos(panOffset));
    const float sinP = static_cast<float>(std::sin(panOffset));
    const float cosT = static_cast<float>(std::cos(tilt));
    const float sinT = static_cast<float>(std::sin(tilt));
    const float f = m_focalLength;
    for (std::size_t i = 0; i < hotspots.size(); ++i) {
        float a = 0.0f;
        float b = 0.0f;
        HotspotAngles(hotspots[i].x, hotspots[i].y, a, b);
        const float cosA = static_cast<float>(std::cos(a));
        const float sinA = static_cast<float>(std::sin(a));
        const float cosB = static_cast<float>(std::cos(b));
        const float sinB = static_cast<float>(std::sin(b));
        const float z = cosP * cosT * cosA * cosB + sinP * cosT * sinA * cosB + sinT * sinB;
        platform::gfx::Point& position = m_hotspotPositions[i];
        if (!(z > 0.0f)) {
            position = {m_width + 10, m_height + 10};  // behind the viewer: off the bitmap
            continue;
        }
        const float k = f / z;
        const float sinAP = static_cast<float>(std::sin(a - panOffset));
        const float column = sinAP * k * cosB + static_cast<float>(m_width) / 2.0f;
        const float lift = std::trunc((k * sinB - f * sinT) / cosT);
        const float row = static_cast<float>(m_height) / 2.0f - lift;
        position = {viewer_detail::TruncToInt(column), viewer_detail::TruncToInt(row)};
    }
}

void CPanoramaRenderer::NotifyView() {
    if (!m_listener) return;
    viewer_detail::ReportView(m_listener, (m_pan - kPi) * 180.0f / kPi + 0.5f,
                              m_tilt * 180.0f / kPi + 0.5f, m_fov * 180.0f / kPi + 0.5f);
}

void CPanoramaRenderer::DrawHotspots() {
    if (!m_output || m_hotspotPositions.empty()) return;
    viewer_detail::DrawHotspotMarks(*m_output, m_scene->GetHotspots(), m_hotspotPositions);
}
