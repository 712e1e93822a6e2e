#pragma once
// The common part of the cylindrical and spherical renderers: every output pixel is mapped back
// into the panorama (azimuth from the left edge of the image, elevation from its middle row),
// sampled with fixed-point bilinear interpolation and written to the output bitmap.
//
// Only the left half of each output row is projected; the right half is its mirror about the
// view's centre column (azimuth 2P - a, same source row). The source position of every output
// pixel is kept, so a pan-only change re-samples with one addition per pixel (ShiftPan)
// instead of projecting again.
//
// Units: radians in single precision. Pan runs 0..2 pi with pi at the image's centre column.
// Results are reproducible bit for bit: the viewer is compiled without contraction of floating
// point operations, and the rows, whether split over threads or not, are computed alike.
//
// An image that carries reductions is sampled from the smallest of them that still has a pixel
// for every output pixel at the view's left and right edges (where an output pixel covers the
// least of the picture), so that no part of a view is softer than drawn from the picture: a view
// far smaller than its picture then shows the picture's means rather than scattered single pixels,
// and reads a copy small enough to stay in the processor's caches. The limits, hotspots and pan
// units stay those of the picture itself.
//
// Memory beyond the scene's image: the source-column map (W x H floats), the source-row map
// (one float per projected pixel, shared by a pixel and its mirror) and the source row offsets.

#include "platform/gfx/Geometry.h"
#include "viewer/CRenderer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CPicturePyramid;
class CRowPool;

namespace viewer_detail {
struct SourceImage;
struct WarpFrame;
enum class RowMapping;
}  // namespace viewer_detail

class CPanoramaRenderer : public CRenderer {
public:
    ~CPanoramaRenderer() override;

    void ReleaseScene() override;
    void SetScene(std::unique_ptr<CViewerScene> scene) override;
    void SetOutput(platform::gfx::Bitmap* output) override;
    CViewerScene* GetScene() const override { return m_scene.get(); }
    void ReleaseResources() override { ReleaseScene(); }

    // Wrapped into 0..2 pi, then clamped to the pan limits; the change is remembered for the
    // pan-only re-sampling. Non-finite values are ignored.
    void SetPan(float pan) override;
    float GetPan() const override { return m_pan; }
    void SetMaxPan(float maxPan) override { SetPanRange(maxPan, m_panMin); }
    void SetMinPan(float minPan) override { SetPanRange(m_panMax, minPan); }
    float GetTilt() const override { return m_tilt; }
    void SetMaxTilt(float maxTilt) override { SetTiltRange(maxTilt, m_tiltMin); }
    void SetMinTilt(float minTilt) override { SetTiltRange(m_tiltMax, minTilt); }
    float GetFov() const override { return m_fov; }
    void SetMaxFov(float maxFov) override { SetFovRange(maxFov, m_fovMin); }
    void SetMinFov(float minFov) override { SetFovRange(m_fovMax, minFov); }
    // pi / 2160 radians (1/12 degree).
    float GetStep() const override { return kStep; }

    void Invalidate() override { m_dirty = true; }
    int RenderFull() override;
    int Render() override;

    void SetViewStatusListener(CViewStatusListener* listener) override { m_listener = listener; }
    void ClearViewStatusListener() override { m_listener = nullptr; }

    // Limits in force. Each range is cut to the hard limits of the image; a range whose
    // minimum ends above its maximum is swapped. Pan limits are wrapped into 0..2 pi first, so
    // a range across the image's seam becomes its complement.
    void SetPanRange(float maxPan, float minPan);
    void SetTiltRange(float maxTilt, float minTilt);
    void SetFovRange(float maxFov, float minFov);
    float GetMaxPanLimit() const { return m_panMax; }
    float GetMinPanLimit() const { return m_panMin; }
    float GetMaxTiltLimit() const { return m_tiltMax; }
    float GetMinTiltLimit() const { return m_tiltMin; }
    float GetMaxFovLimit() const { return m_fovMax; }
    float GetMinFovLimit() const { return m_fovMin; }
    float GetHardMaxTilt() const { return m_tiltHardMax; }
    float GetHardMaxFov() const { return m_fovHardMax; }
    float GetFocalLength() const { return m_focalLength; }

    // Output position (column, row from the top) of each hotspot's centre after the last
    // drawing; a hotspot behind the viewer is at (W + 10, H + 10).
    const std::vector<platform::gfx::Point>& GetHotspotPositions() const {
        return m_hotspotPositions;
    }

    // Bytes the renderer holds for its output size (the two source maps): at most two
    // output-sized 24-bit buffers, so with the output itself the view costs three.
    std::size_t GetBufferBytes() const {
        return (m_columnMap.capacity() + m_rowMap.capacity()) * sizeof(float);
    }

    // Splits the rows of each projection and re-sampling over this many threads (1, the
    // default, computes on the calling thread only). The frames are the same for any count.
    void SetRowThreads(int threads);

    // The reduction the last projection sampled (0: the picture itself).
    int GetSampledLevel() const { return m_sampledLevel; }

    static constexpr float kStep = 0.0014544411f;

protected:
    CPanoramaRenderer();

    // What the twins differ in.
    // The image was taken (Ws, Hs, row offsets set; Ws is 0 when the scene has no image):
    // derive the image's angular extents.
    virtual void TakeImageGeometry() = 0;
    // Hard pan, tilt and field-of-view limits of the held image.
    virtual void ApplyHardLimits() = 0;
    // Called on every SetOutput after the output size is known, before the field-of-view
    // limits of the scene are applied; `sizeChanged` when the maps were just reallocated.
    virtual void OnOutput(bool sizeChanged) = 0;
    // How a warp turns the tangent of a pixel's elevation into its source row, and the rows
    // per unit of that mapping.
    virtual viewer_detail::RowMapping Mapping() const = 0;
    virtual float RowScale() const = 0;
    // Azimuth and elevation (radians, 0 at the image's centre) of a source position.
    virtual void HotspotAngles(int hx, int hy, float& azimuth, float& elevation) const = 0;

    bool HasSource() const { return m_sourceBits != nullptr; }
    viewer_detail::SourceImage SourceView() const;
    bool CanDraw() const;
    // Full projection of every row, then the hotspot positions.
    void Warp();
    // Re-samples after a pan-only change.
    void ShiftPan();
    void ComputeHotspotPositions();
    void NotifyView();
    void DrawHotspots();

    // Source image (not owned: the scene's image owns the pixels).
    const std::uint8_t* m_sourceBits = nullptr;
    int m_sourceWidth = 0;   // Ws
    int m_sourceHeight = 0;  // Hs
    int m_sourceStride = 0;
    std::vector<int> m_rowOffsets;

    // Output (not owned).
    platform::gfx::Bitmap* m_output = nullptr;
    std::uint8_t* m_outputBits = nullptr;
    int m_outputStride = 0;
    int m_width = 0;   // W
    int m_height = 0;  // H
    int m_halfColumns = 0;
    float m_halfWidth = 0.0f;
    float m_halfHeight = 0.0f;
    std::vector<float> m_columnMap;  // W per row
    std::vector<float> m_rowMap;     // half columns per row

    float m_fov = 0.0f;
    float m_fovMax = 0.0f;
    float m_fovHardMax = 0.0f;
    float m_fovMin = 0.0f;
    float m_fovHardMin = 0.0f;
    float m_pan = 0.0f;
    float m_panMax = 0.0f;
    float m_panHardMax = 0.0f;
    float m_panMin = 0.0f;
    float m_panHardMin = 0.0f;
    float m_tilt = 0.0f;
    float m_tiltMax = 0.0f;
    float m_tiltHardMax = 0.0f;
    float m_tiltMin = 0.0f;
    float m_tiltHardMin = 0.0f;
    float m_lastTilt = 10.0f;
    float m_lastFov = 10.0f;
    float m_panChange = 0.0f;
    float m_halfFov = 0.0f;
    float m_halfVerticalFov = 0.0f;
    float m_focalLength = 0.0f;
    float m_cosTilt = 0.0f;
    float m_sinTilt = 0.0f;
    float m_pixelsPerRadian = 0.0f;  // R (cylinder) and Rh (sphere): Ws / 2 pi
    bool m_dirty = false;

private:
    struct WarpJob;
    enum class Maps { Missing, Pending, Current };

    // The per-frame values of a full projection, from the reduction the view's size asks for.
    WarpJob MakeWarpJob();
    viewer_detail::WarpFrame MakeFullFrame();
    int LevelForView() const;
    void RunWarp(const WarpJob& job);
    void InitScene();
    void TakeImage();
    void FreeMaps();
    void ShiftRows(int begin, int end, float dx);

    CViewStatusListener* m_listener = nullptr;
    std::unique_ptr<CViewerScene> m_scene;
    std::vector<platform::gfx::Point> m_hotspotPositions;
    std::unique_ptr<CRowPool> m_pool;
    // The source maps are written only when a pan shift needs them: a full projection draws the
    // frame and keeps what it was projected with, and the first pan shift after it projects the
    // maps from that before moving them. Every frame therefore shows exactly what drawing and
    // storing together would have, without writing the maps of frames that are never shifted.
    Maps m_maps = Maps::Missing;
    // The projection the maps come from (pending or written); a pan shift samples the same
    // reduction with it.
    std::unique_ptr<WarpJob> m_mapsJob;
    // The image's reductions (not owned), or null.
    const CPicturePyramid* m_reductions = nullptr;
    int m_sampledLevel = 0;
};
