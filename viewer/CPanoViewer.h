#pragma once
// The tool's own panorama viewer: shows a scene of the project in a perspective view, moves it
// by mouse drag and the navigation strip, plays a tour path with its scene changes and reports
// the view and the playback time. It draws into a back buffer that one of three renderers
// fills (spherical, cylindrical or flat by the scene's kind) and presents it on a surface of
// the platform's ui seam, whose clock and 20 ms timer drive motion and playback.
//
// A scene change with a duration (only during playback) blocks: a zoom into the old view, or
// a cross-fade or strip transition, painted directly between sleeps of the seam's clock. It
// lasts at most kMaxBlockingMs of that clock; the reported playback times still run over the
// whole duration and the path's clock moves on by it afterwards.
//
// Without a back buffer (it could not be made, or the rectangle is empty) nothing is rendered,
// the surface shows the background colour, CaptureView answers none and scene changes skip
// their transition. Boxes are owned by the viewer's top-level window; motion and playback stop
// before the viewer shows one, and no animation step runs while a box or a transition does.
//
// UI thread only.

#include "core/CViewerBase.h"
#include "platform/gfx/Bitmap.h"
#include "platform/ui/Surface.h"
#include "viewer/CCylinderRenderer.h"
#include "viewer/CFadeTransition.h"
#include "viewer/CFlatRenderer.h"
#include "viewer/CPathPlayer.h"
#include "viewer/CPictureCache.h"
#include "viewer/CSphereRenderer.h"
#include "viewer/CStripTransition.h"
#include "viewer/CViewerScene.h"
#include "viewer/CViewerSceneLoader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CPanoViewer : public CViewerBase {
public:
    static constexpr int kTimerId = 1;
    static constexpr int kTimerMs = 20;
    static constexpr int kStripWidth = 192;
    // The size the viewer draws at for a window of the given size: the window's own, bounded
    // like every picture (no side over the pictures' largest side, and no more bytes for its
    // buffers than a decoded picture may take), shrunk keeping its proportions. A larger
    // window shows the view at its top-left corner.
    static platform::gfx::Size DrawnSize(int width, int height);
    static constexpr int kStripHeight = 24;
    static constexpr int kMaxBlockingMs = 5000;
    // Red 198, green 195, blue 198: shown where there is no back buffer.
    static constexpr platform::gfx::Color kBackground = platform::gfx::Rgb(198, 195, 198);

    CPanoViewer();
    ~CPanoViewer() override;
    CPanoViewer(const CPanoViewer&) = delete;
    CPanoViewer& operator=(const CPanoViewer&) = delete;

    // CViewerBase.
    void Create(platform::ui::WindowHandle parent, const platform::gfx::Rect& rect) override;
    bool Destroy() override;
    platform::ui::WindowHandle GetHwnd() const override;
    void SetNavigationStripVisible(bool visible) override { m_stripShown = visible; }
    void SetIgnoreMouse(bool ignore) override { m_mouseLocked = ignore; }
    // Degrees (-180..180 for panoramas), or source pixels for a flat picture.
    double GetPan() const override;
    double GetTilt() const override;
    double GetFov() const override;
    std::string GetScenePath() const override { return m_requestedPath; }
    // A cleared back buffer of the current size (the box when it cannot be made).
    void RebuildBackBuffer() override;
    void SetStatusListener(CViewStatusListener* listener) override;
    void RemoveStatusListener() override;
    void SetPlaybackListener(CPlaybackListener* listener) override { m_playback = listener; }
    void RemovePlaybackListener() override { m_playback = nullptr; }
    void ShowScene(const CViewerSceneInfo& scene) override;
    void SetScenes(const std::vector<const CViewerSceneInfo*>& scenes) override;
    void SetPathFrames(const std::vector<const CPathFrameInfo*>& frames) override;
    void PlayPath() override;
    void GoToPathTime(int seconds) override;

    // The current view rendered in full into a new bitmap of the viewer's size; none (after
    // the box) without a back buffer.
    std::optional<platform::gfx::Bitmap> CaptureView();

    // Loads bitmap 331 of the current language library as the navigation strip; false when
    // the library lacks it (the strip is then not drawn).
    bool LoadNavigationBitmap();
    bool HasNavigationBitmap() const { return !m_navigation.IsEmpty(); }
    void ReleaseNavigationBitmap() { m_navigation = {}; }
    void ReleaseBackBuffer() { m_backBuffer.reset(); }

    float GetRendererPan() const { return m_renderer->GetPan(); }
    float GetRendererTilt() const { return m_renderer->GetTilt(); }
    float GetRendererFov() const { return m_renderer->GetFov(); }
    void ChangeScene(std::unique_ptr<CViewerScene> scene, float pan, float tilt, float fov) {
        ChangeSceneTimed(std::move(scene), pan, tilt, fov, 0);
    }
    // Angles in renderer units; a positive duration (ms) runs the blocking transition.
    void ChangeSceneTimed(std::unique_ptr<CViewerScene> scene, float pan, float tilt, float fov,
                          int durationMs);
    void SetAnimationEnabled(bool enabled) { m_animationEnabled = enabled; }
    void SetMoving(bool moving) { m_moving = moving; }
    // Per second; kept per millisecond.
    void SetSpeeds(float pan, float tilt, float zoom);
    void SetPlaying(bool playing);
    void StopPlayback();
    // Reports -1 while still playing, then stops and rewinds.
    void EndPlayback();
    void StopAll();
    void StartMotion(float pan, float tilt, float zoom);
    void PanLeft() { StartMotion(-m_buttonPan, 0, 0); }
    void PanRight() { StartMotion(m_buttonPan, 0, 0); }
    void TiltUp() { StartMotion(0, m_buttonTilt, 0); }
    void TiltDown() { StartMotion(0, -m_buttonTilt, 0); }
    void ZoomIn() { StartMotion(0, 0, -m_buttonZoom); }
    void ZoomOut() { StartMotion(0, 0, m_buttonZoom); }
    void ResetView();

    // Mouse with Windows key flags, client coordinates.
    void OnLButtonDown(unsigned flags, int x, int y);
    void OnMouseMove(unsigned flags, int x, int y);
    void OnLButtonUp(unsigned flags, int x, int y);
    // One animation step for timer 1.
    void OnTimer(int timerId);
    // Presents the back buffer (with the strip drawn into it) or the background colour.
    void OnPaint(platform::ui::PresentMode mode = platform::ui::PresentMode::Now);

    // Row threads of the panoramic renderers (the visible viewers use min(cores, 4)).
    void SetRowThreads(int threads);
    static int DefaultRowThreads();
    // Scene pictures are taken from and kept in the cache (not owned; none by default, when
    // each scene change decodes its picture).
    void SetPictureCache(CPictureCache* cache) { m_pictureCache = cache; }

    bool IsMoving() const { return m_moving; }
    bool IsPlaying() const { return m_playing; }
    bool IsNavigationStripVisible() const { return m_stripShown; }
    bool IsIgnoringMouse() const { return m_mouseLocked; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetCurrentKind() const { return m_kind; }
    // The scene the current renderer holds, or null.
    const CViewerScene* GetCurrentScene() const { return m_scene; }
    // The back buffer, or null when there is none.
    const platform::gfx::Bitmap* GetBackBuffer() const { return m_backBuffer.get(); }
    platform::ui::Surface* GetSurface() const { return m_surface.get(); }
    const CPathPlayer& GetPathPlayer() const { return m_player; }

private:
    class Events;
    // Holds animation steps off while a box or a transition runs.
    struct Busy;

    CRenderer* RendererFor(int kind);
    void ShowBox(unsigned flags, const std::string& text, const std::string& caption);
    void ShowBufferBox();
    bool LoadQuietly(CViewerScene& scene);
    bool MakeBackBuffer();
    platform::gfx::Bitmap* Output() { return m_backBuffer.get(); }
    void FlatFit(CViewerScene& scene, const CDibImage* image, int viewerOption) const;
    void SetViewFrom(const CPathKeyframe& keyframe, int kind);
    void TimedLoop(int durationMs, int offsetMs, const std::function<void(int percent)>& step);
    void RunTransition(int effect, int durationMs);
    void NotifyPlaybackTime(int timeMs);
    void Animate();
    const CPathKeyframe* PlaybackStep();
    bool InStrip(int x, int y) const;
    std::uint32_t Now() const;

    std::unique_ptr<Events> m_events;
    std::unique_ptr<platform::ui::Surface> m_surface;
    platform::ui::WindowHandle m_parent = nullptr;
    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<platform::gfx::Bitmap> m_backBuffer;
    platform::gfx::Bitmap m_navigation;
    bool m_pressedOnStrip = false;
    bool m_stripShown = true;
    bool m_mouseLocked = false;
    float m_buttonPan = 0.0f;
    float m_buttonTilt = 0.0f;
    float m_buttonZoom = 0.0f;
    float m_dragScaleX = 0.7853982f;
    float m_dragScaleY = 0.7853982f;
    float m_tiltSpeed = 0.0f;
    float m_panSpeed = 0.0f;
    float m_zoomSpeed = 0.0f;
    CViewerScene* m_scene = nullptr;
    std::string m_shownPath;
    std::string m_requestedPath;
    int m_kind = 0;
    CViewerSceneLoader m_loader;
    CPictureCache* m_pictureCache = nullptr;
    CPathPlayer m_player;
    CSphereRenderer m_sphere;
    CCylinderRenderer m_cylinder;
    CFlatRenderer m_flat;
    CRenderer* m_renderer = &m_sphere;
    CFadeTransition m_fade;
    CStripTransition m_strips;
    CPlaybackListener* m_playback = nullptr;
    bool m_animationEnabled = true;
    bool m_moving = false;
    bool m_playing = false;
    int m_busy = 0;
    std::int64_t m_lastMotionTick = -1;
    int m_dragOriginX = 0;
    int m_dragOriginY = 0;
    int m_transitionOffset = 0;
    int m_lastReported = -1;
    CPathKeyframe m_current;
};
