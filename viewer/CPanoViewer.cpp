/*
 * Runs the panorama window: it owns one renderer for each scene kind, draws through the current
 * one into a back buffer and presents that on a surface. A timer drives Animate, which applies
 * either the motion speeds set by mouse and buttons or the next step of a keyframe path, then
 * renders and paints if something changed. Scene changes pass through ChangeSceneTimed, which
 * swaps renderers and may block while a transition plays. The renderer owns the shown scene, so
 * m_scene is a borrowed pointer to be fetched again after each SetScene. Loads, message boxes and
 * scene changes hold a busy count that keeps the timer out.
 */
#include "viewer/CPanoViewer.h"

#include "core/Listeners.h"
#include "core/MessageBoxes.h"
#include "core/UserPaths.h"
#include "core/ViewerRecords.h"
#include "platform/fs/FileSystem.h"
#include "platform/imaging/Image.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"
#include "viewer/CViewerScene.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <thread>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kQuarterPi = 0.7853982f;
constexpr float kZoomTarget = 0.7854f;

// Panoramic renderers take their view in radians, the flat one in source pixels; this test decides
// which conversion a value needs.
bool IsPanoramic(int kind) {
    return kind == CViewerScene::kSpherical || kind == CViewerScene::kCylindrical;
}

}  // namespace

// Turns the surface's events into the viewer's handlers.
class CPanoViewer::Events final : public platform::ui::SurfaceClient {
public:
    explicit Events(CPanoViewer& viewer) : m_viewer(viewer) {}
    void OnPaint(platform::ui::Surface&) override {
        m_viewer.OnPaint(platform::ui::PresentMode::Later);
    }
    void OnLButtonDown(const platform::ui::MouseEvent& e) override {
        m_viewer.OnLButtonDown(e.keyFlags, e.x, e.y);
    }
    void OnLButtonUp(const platform::ui::MouseEvent& e) override {
        m_viewer.OnLButtonUp(e.keyFlags, e.x, e.y);
    }
    void OnMouseMove(const platform::ui::MouseEvent& e) override {
        m_viewer.OnMouseMove(e.keyFlags, e.x, e.y);
    }
    void OnTimer(int id) override { m_viewer.OnTimer(id); }
    void OnFocusLost() override { m_viewer.StopAll(); }

private:
    CPanoViewer& m_viewer;
};

// A count, not a flag, because the guards nest: a scene change may load a picture, and that may
// show a box. OnTimer does nothing until the outermost guard is gone, and the destructor lowers
// the count on early returns and exceptions too.
struct CPanoViewer::Busy {
    explicit Busy(CPanoViewer& viewer) : viewer(viewer) { ++viewer.m_busy; }
    ~Busy() { --viewer.m_busy; }
    CPanoViewer& viewer;
};

CPanoViewer::CPanoViewer()
    : m_events(std::make_unique<Events>(*this)),
      m_player([] { return platform::ui::CurrentClock().TickCount(); }) {
    // Speeds are given per second, so one renderer step per timer period is step * 1000 /
    // kTimerMs.
    m_buttonPan = m_buttonTilt = m_buttonZoom = m_renderer->GetStep() * 1000.0f / kTimerMs;
    SetRowThreads(DefaultRowThreads());
}

CPanoViewer::~CPanoViewer() {
    // The viewer's own transitions are members and end with it, so one that is still selected has
    // to be released first. A transition that is not this viewer's is left alone.
    if (CurrentTransition() == &m_fade || CurrentTransition() == &m_strips) {
        ReleaseTransition();
    }
    Destroy();
}

// The core count may be reported as 0 when it is unknown, which becomes one thread; 16 cores are
// cut to 4.
int CPanoViewer::DefaultRowThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1u, 4u));
}

void CPanoViewer::SetRowThreads(int threads) {
    m_sphere.SetRowThreads(threads);
    m_cylinder.SetRowThreads(threads);
}

std::uint32_t CPanoViewer::Now() const { return platform::ui::CurrentClock().TickCount(); }

// Picks the size to draw at for a window of the given size: never larger than the window, within
// the side and memory bounds, and at least one pixel each way unless a side is zero or negative,
// which gives 0 x 0. Doubles keep the byte product from overflowing.
platform::gfx::Size CPanoViewer::DrawnSize(int width, int height) {
    double w = std::max(width, 0);
    double h = std::max(height, 0);
    if (w == 0 || h == 0) return {0, 0};
    const double side = platform::imaging::kMaxSide;
    double scale = std::min({1.0, side / w, side / h});
    // What the viewer holds for each pixel it draws: the back buffer's three bytes (a row
    // padded to four), the renderer's column and row maps (six), and the frame the window keeps
    // (three). Together they stay within what one decoded picture may take.
    const auto bytes = [](double cw, double ch) { return (cw * 3 + 3) * ch * 4; };
    const double limit = static_cast<double>(platform::imaging::kMaxDecodedBytes);
    if (bytes(w * scale, h * scale) > limit) {
        // Memory grows with the square of the scale, hence the root: a frame needing four times
        // the limit has its sides halved.
        scale *= std::sqrt(limit / bytes(w * scale, h * scale));
    }
    int drawnWidth = std::max(1, static_cast<int>(w * scale));
    int drawnHeight = std::max(1, static_cast<int>(h * scale));
    // Rounding up for the one-pixel floor may not cross the bound again.
    while (bytes(drawnWidth, drawnHeight) > limit) {
        drawnWidth > drawnHeight ? --drawnWidth : --drawnHeight;
    }
    return {drawnWidth, drawnHeight};
}

void CPanoViewer::Create(platform::ui::WindowHandle parent, const platform::gfx::Rect& rect) {
    ReleaseBackBuffer();
    m_parent = parent;
    const platform::gfx::Size drawn = DrawnSize(rect.Width(), rect.Height());
    m_width = drawn.width;
    m_height = drawn.height;
    m_surface = platform::ui::CreateSurface(parent, rect, *m_events);
    if (!m_surface) {
        return;
    }
    // The owner is set before the back buffer is made, because a failed allocation shows a message
    // box.
    SetMessageBoxOwner(m_surface->GetTopLevelHandle());
    if (MakeBackBuffer()) {
        m_renderer->SetOutput(Output());
    }
    m_surface->StartTimer(kTimerId, kTimerMs);
    m_surface->Show();
    OnPaint(platform::ui::PresentMode::Later);
}

// Stops the timer before the surface goes, then frees the back buffer. Returns false when there
// was no surface, so a second call is harmless.
bool CPanoViewer::Destroy() {
    if (!m_surface) {
        return false;
    }
    m_surface->StopTimer(kTimerId);
    m_surface.reset();
    ReleaseBackBuffer();
    return true;
}

platform::ui::WindowHandle CPanoViewer::GetHwnd() const {
    return m_surface ? m_surface->GetHandle() : nullptr;
}

// A zero size ends the same way as a failed allocation: no buffer, the error box and false.
bool CPanoViewer::MakeBackBuffer() {
    m_backBuffer.reset();
    if (m_width > 0 && m_height > 0) {
        try {
            m_backBuffer = std::make_unique<platform::gfx::Bitmap>(m_width, m_height);
        } catch (const std::bad_alloc&) {
            m_backBuffer.reset();
        }
    }
    if (!m_backBuffer) {
        ShowBufferBox();
        return false;
    }
    return true;
}

void CPanoViewer::RebuildBackBuffer() {
    if (m_surface) {
        const platform::gfx::Rect rect = m_surface->GetRect();
        const platform::gfx::Size drawn = DrawnSize(rect.Width(), rect.Height());
        m_width = drawn.width;
        m_height = drawn.height;
    }
    MakeBackBuffer();
    // This runs even when no buffer could be made, because the old bitmap is already freed and the
    // renderer must not go on using its pointer.
    m_renderer->SetOutput(Output());
    m_renderer->Invalidate();
}

void CPanoViewer::ShowBox(unsigned flags, const std::string& text, const std::string& caption) {
    // The box's own event loop would run the timer: nothing may move or play behind it.
    StopAll();
    Busy busy(*this);
    OwnedMessageBox(flags, text, caption);
}

bool CPanoViewer::LoadQuietly(CViewerScene& scene) {
    // A picture that fails shows its box from inside the load: stop first, and hold playback
    // off meanwhile, so nothing moves or plays behind the box.
    SetMoving(false);
    const bool wasPlaying = m_playing;
    // The flag is cleared directly, because SetPlaying(false) would also tell the listener that
    // playback ended and pause the player, although a successful load lets it go on.
    m_playing = false;
    Busy busy(*this);
    const bool loaded = scene.LoadImage(m_pictureCache);
    m_playing = wasPlaying && loaded;
    if (wasPlaying && !loaded) {
        m_player.Pause();
    }
    return loaded;
}

void CPanoViewer::ShowBufferBox() {
    ShowBox(platform::ui::kMbIconError, platform::resources::LoadString(res::kStrViewerBufferText),
            platform::resources::LoadString(res::kStrViewerBufferCaption));
}

// The renderer's pan of pi is 0 degrees to the caller, so 4.712 radians reads as 90 degrees. Flat
// scenes report their source column unchanged.
double CPanoViewer::GetPan() const {
    const float pan = m_renderer->GetPan();
    return IsPanoramic(m_kind) ? (pan - kPi) * 180.0f / kPi : pan;
}

double CPanoViewer::GetTilt() const {
    const float tilt = m_renderer->GetTilt();
    return IsPanoramic(m_kind) ? tilt * 180.0f / kPi : tilt;
}

double CPanoViewer::GetFov() const {
    const float fov = m_renderer->GetFov();
    return IsPanoramic(m_kind) ? fov * 180.0f / kPi : fov;
}

void CPanoViewer::SetStatusListener(CViewStatusListener* listener) {
    m_sphere.SetViewStatusListener(listener);
    m_cylinder.SetViewStatusListener(listener);
    m_flat.SetViewStatusListener(listener);
}

void CPanoViewer::RemoveStatusListener() {
    m_sphere.ClearViewStatusListener();
    m_cylinder.ClearViewStatusListener();
    m_flat.ClearViewStatusListener();
}

std::optional<platform::gfx::Bitmap> CPanoViewer::CaptureView() {
    if (!m_backBuffer) {
        ShowBufferBox();
        return std::nullopt;
    }
    m_renderer->RenderFull();
    return *m_backBuffer;
}

bool CPanoViewer::LoadNavigationBitmap() {
    ReleaseNavigationBitmap();
    const auto library = platform::resources::CurrentResourceLibrary();
    const auto picture = library ? library->FindBitmap(res::kNavigationStripBitmap) : std::nullopt;
    if (!picture) {
        return false;
    }
    try {
        m_navigation = platform::imaging::Decode(picture->bytes).pixels;
    } catch (const std::exception&) {
        // An undecodable picture leaves an empty bitmap, which OnPaint takes as no strip to draw.
        m_navigation = {};
    }
    return !m_navigation.IsEmpty();
}

void CPanoViewer::OnPaint(platform::ui::PresentMode mode) {
    if (!m_surface) {
        return;
    }
    if (!m_backBuffer) {
        if (m_width > 0 && m_height > 0) {
            // Without a back buffer the window still gets a plain background instead of stale
            // content.
            m_surface->Present(platform::gfx::Bitmap(m_width, m_height, kBackground), mode);
        }
        return;
    }
    if (m_stripShown && !m_navigation.IsEmpty()) {
        // The strip is drawn into the back buffer, so a capture shows it too.
        const int left = m_width - kStripWidth;
        const int top = m_height - kStripHeight;
        const int columns = std::min(kStripWidth, m_navigation.Width());
        for (int y = 0; y < std::min(kStripHeight, m_navigation.Height()); ++y) {
            if (top + y < 0) continue;
            const std::uint8_t* source = m_navigation.Scanline(y);
            std::uint8_t* target = m_backBuffer->Scanline(top + y);
            // When the view is narrower than the strip, left is negative and the hidden columns
            // are skipped: with left at -40 the copy starts at strip column 40 and target column
            // 0. Rows above the top edge are skipped in the loop, so nothing is written outside
            // the buffer.
            const int skip = std::max(0, -left);
            if (columns > skip) {
                std::memcpy(target + (left + skip) * 3, source + skip * 3,
                            static_cast<std::size_t>(columns - skip) * 3);
            }
        }
    }
    m_surface->Present(*m_backBuffer, mode);
}

// A kind that is neither spherical nor cylindrical falls to the flat renderer, so the result is
// never null.
CRenderer* CPanoViewer::RendererFor(int kind) {
    switch (kind) {
        case CViewerScene::kSpherical:
            return &m_sphere;
        case CViewerScene::kCylindrical:
            return &m_cylinder;
        default:
            return &m_flat;
    }
}

// Chooses the field of view of a flat scene before the renderer receives it; other kinds pass
// through untouched. A nonzero option shows one picture pixel per view pixel. Otherwise the whole
// picture fits: for a 600 x 400 view and a 900 x 900 picture that is 900 * 600 / 400 = 1350.
void CPanoViewer::FlatFit(CViewerScene& scene, const CDibImage* image, int viewerOption) const {
    if (scene.GetKind() != CViewerScene::kFlat) {
        return;
    }
    if (viewerOption != 0) {
        scene.SetFov(static_cast<float>(m_width));
        return;
    }
    if (!image || image->GetHeight() == 0 || m_height == 0) {
        return;
    }
    const int wi = image->GetWidth();
    const int hi = image->GetHeight();
    if (static_cast<double>(m_width) / m_height < static_cast<double>(wi) / hi) {
        scene.SetFov(static_cast<float>(wi));
    } else {
        scene.SetFov(static_cast<float>(hi * m_width / m_height));
    }
}

// Takes one of three ways: a missing file shows a box and leaves the current scene, the picture
// already on show gets new view values without another load, and another picture is loaded and
// swapped in without a transition.
void CPanoViewer::ShowScene(const CViewerSceneInfo& record) {
    m_requestedPath = record.imagePath;
    if (!platform::fs::FileExists(record.imagePath)) {
        std::string text = platform::resources::LoadString(res::kStrPictureMissingBefore) +
                           ShownPath(record.imagePath) +
                           platform::resources::LoadString(res::kStrPictureMissingAfter);
        text.resize(std::min<std::size_t>(text.size(), 1023));
        ShowBox(platform::ui::kMbIconError, text,
                platform::resources::LoadString(res::kStrPictureMissingCaption));
        return;
    }
    std::unique_ptr<CViewerScene> scene = CViewerSceneLoader::MakeScene(&record);
    if (m_scene && scene->GetImagePath() == m_shownPath && scene->GetKind() == m_scene->GetKind()) {
        FlatFit(*scene, m_scene->GetImage(), record.viewerOption);
        m_renderer->SetScene(std::move(scene));
        m_renderer->SetOutput(Output());
        // The renderer may have copied the values into its old scene and destroyed the one passed
        // in, so the pointer must come from the renderer.
        m_scene = m_renderer->GetScene();
        // SetOutput may have applied the pan and tilt while the former field of view was in force,
        // and the flat renderer then shifts them to stay inside the picture. Setting them again
        // uses the new field of view.
        m_renderer->SetPan(m_scene->GetPan());
        m_renderer->SetTilt(m_scene->GetTilt());
        m_renderer->SetFov(m_scene->GetFov());
        m_renderer->Invalidate();
    } else {
        if (!LoadQuietly(*scene)) {
            // The load has shown its box; handing the scene on would load it, and show the
            // box, a second time.
            ChangeScene(nullptr, 0, 0, 0);
        } else {
            FlatFit(*scene, scene->GetImage(), record.viewerOption);
            // The values are read out first because the scene is moved into the same call that
            // needs them.
            const float pan = scene->GetPan();
            const float tilt = scene->GetTilt();
            const float fov = scene->GetFov();
            ChangeScene(std::move(scene), pan, tilt, fov);
        }
    }
    if (m_backBuffer && m_renderer->Render() > 0) {
        OnPaint();
    }
}

void CPanoViewer::SetScenes(const std::vector<const CViewerSceneInfo*>& scenes) {
    m_loader.SetScenes(scenes);
}

void CPanoViewer::SetPathFrames(const std::vector<const CPathFrameInfo*>& frames) {
    m_player.SetFrames(frames);
}

void CPanoViewer::PlayPath() {
    if (m_surface) {
        m_surface->SetFocus();
    }
    SetMoving(false);
    SetPlaying(true);
}

// Takes units per second and keeps units per millisecond, as Animate multiplies by elapsed
// milliseconds: 30 becomes 0.03, or 0.3 for a 10 ms step.
void CPanoViewer::SetSpeeds(float pan, float tilt, float zoom) {
    m_panSpeed = pan / 1000.0f;
    m_tiltSpeed = tilt / 1000.0f;
    m_zoomSpeed = zoom / 1000.0f;
}

// Starting needs at least one scene and one keyframe; without them a request to play ends up as a
// stop.
void CPanoViewer::SetPlaying(bool playing) {
    if (playing && m_loader.GetCount() > 0 && m_player.GetCount() > 0) {
        m_playing = true;
        m_lastReported = -1;
        m_player.Resume();
        return;
    }
    // The -1 has to go out before the flag is cleared, since NotifyPlaybackTime is silent while
    // playback is off.
    NotifyPlaybackTime(-1);
    m_player.Pause();
    m_playing = false;
}

// Says nothing to the listener and resets the player, where SetPlaying(false) notifies and merely
// pauses it. Callers that need the notice use EndPlayback.
void CPanoViewer::StopPlayback() {
    m_playing = false;
    m_player.Reset();
}

void CPanoViewer::EndPlayback() {
    // The -1 goes out while playback still counts as on, so the listener leaves its playing
    // look for the stopped one.
    m_playing = true;
    NotifyPlaybackTime(-1);
    StopPlayback();
}

void CPanoViewer::StopAll() {
    SetMoving(false);
    SetPlaying(false);
}

void CPanoViewer::StartMotion(float pan, float tilt, float zoom) {
    SetPlaying(false);
    SetMoving(true);
    if (m_kind == CViewerScene::kFlat) {
        // Flat tilt is a row counted from the top, so moving up means a falling value, the reverse
        // of the panoramic angle.
        tilt = -tilt;
    }
    SetSpeeds(pan, tilt, zoom);
}

void CPanoViewer::ResetView() {
    if (!m_scene) {
        return;
    }
    StopAll();
    m_renderer->SetPan(m_scene->GetPan());
    m_renderer->SetTilt(m_scene->GetTilt());
    m_renderer->SetFov(m_scene->GetFov());
}

// Calls step with a percentage taken from the clock, so slow steps skip values instead of
// lengthening the run; the last call gets 100. The duration must be positive because it is divided
// by. With a duration of 4000 and an offset of 1000, 50 percent reports path time 3000.
void CPanoViewer::TimedLoop(int durationMs, int offsetMs,
                            const std::function<void(int percent)>& step) {
    // A long gap between two keyframes is shown in at most kMaxBlockingMs; the reported times
    // still cover the whole gap.
    const int loopMs = std::min(durationMs, kMaxBlockingMs);
    platform::ui::Clock& clock = platform::ui::CurrentClock();
    const std::uint32_t start = clock.TickCount();
    int percent = 0;
    while (percent < 100) {
        // The unsigned subtraction stays right when the tick counter wraps past zero during the
        // loop.
        const int elapsed = static_cast<int>(clock.TickCount() - start);
        percent = static_cast<int>(static_cast<long long>(elapsed) * 100 / loopMs);
        if (percent > 100) {
            percent = 100;
        }
        step(percent);
        NotifyPlaybackTime(static_cast<int>(static_cast<long long>(durationMs) * percent / 100) +
                           offsetMs);
        const int due = loopMs * percent / 100 - static_cast<int>(clock.TickCount() - start);
        clock.Sleep(std::max(due, 10));
    }
}

void CPanoViewer::RunTransition(int effect, int durationMs) {
    platform::gfx::Bitmap from;
    platform::gfx::Bitmap to;
    try {
        // The buffer still shows the old scene here, so it is copied before Render overwrites it
        // with the new one. The buffer then becomes the target of the blends, which is why the new
        // view needs its own copy as well.
        from = *m_backBuffer;
        m_renderer->Render();
        to = *m_backBuffer;
    } catch (const std::bad_alloc&) {
        ShowBufferBox();
        return;
    }
    SelectTransition(effect == CViewerScene::kEffectFade ? static_cast<CTransition*>(&m_fade)
                                                         : &m_strips);
    TransitionSetFrames(&from, &to);
    TransitionSetTarget(m_backBuffer.get());
    TransitionSetSize(m_width, m_height);
    TimedLoop(durationMs, m_transitionOffset, [this](int percent) {
        TransitionBlend(percent);
        OnPaint();
    });
    // The last blend may differ from the view by a pixel at the strip edges: what stays shown
    // is the view itself.
    *m_backBuffer = to;
    OnPaint();
}

// Swaps the shown scene, in this order: load, zoom on the old scene, change of renderer, view
// values, then fade or strips on the new scene. A null scene or a failed load leaves no current
// scene and an empty shown path. A duration of 0, or a missing back buffer, skips the transition.
void CPanoViewer::ChangeSceneTimed(std::unique_ptr<CViewerScene> scene, float pan, float tilt,
                                   float fov, int durationMs) {
    Busy busy(*this);
    SetMoving(false);
    bool ok = scene != nullptr;
    // Loading is left out when the current scene has the same picture, because the renderer can
    // then keep its image, and when the caller has already loaded it.
    if (ok && (!m_scene || m_scene->GetImagePath() != scene->GetImagePath()) &&
        !scene->GetImage()) {
        ok = LoadQuietly(*scene);
    }
    if (!ok) {
        scene.reset();
        m_renderer->SetScene(nullptr);
        m_shownPath.clear();
        m_scene = nullptr;
        return;
    }
    const bool timed = durationMs > 0 && m_backBuffer;
    // Effects other than fade and strips zoom within the old scene before the swap, so they need a
    // current scene.
    if (timed && m_scene && scene->GetTransitionEffect() != CViewerScene::kEffectFade &&
        scene->GetTransitionEffect() != CViewerScene::kEffectStrips) {
        const float startFov = m_renderer->GetFov();
        const float target = IsPanoramic(m_kind) ? kZoomTarget : static_cast<float>(m_width / 2);
        TimedLoop(durationMs, m_transitionOffset, [&](int percent) {
            // A straight mix of start and target: from 1.0 towards 0.7854, 50 percent gives about
            // 0.893.
            m_renderer->SetFov(((100 - percent) * startFov + percent * target) / 100);
            if (m_renderer->Render() > 0) {
                OnPaint();
            }
        });
    }
    // The former renderer is remembered and released at the very end, since m_scene still points
    // to the scene it owns and is read below.
    CRenderer* old = scene->GetKind() != m_kind ? m_renderer : nullptr;
    m_kind = scene->GetKind();
    m_renderer = RendererFor(m_kind);
    m_buttonPan = m_buttonTilt = m_buttonZoom = m_renderer->GetStep() * 1000.0f / kTimerMs;
    // A drag across the full view gives a quarter pi per second in a panorama and one view width
    // of pixels per second in a flat picture.
    m_dragScaleX = m_dragScaleY = IsPanoramic(m_kind) ? kQuarterPi : static_cast<float>(m_width);
    if (!m_scene || m_shownPath != scene->GetImagePath() || m_scene->GetKind() != m_kind) {
        // Another picture may come with the same pan, tilt and field of view, which Render would
        // take for no change.
        m_renderer->Invalidate();
    }
    m_shownPath = scene->GetImagePath();
    m_renderer->SetScene(std::move(scene));
    m_scene = m_renderer->GetScene();
    m_renderer->SetOutput(Output());
    m_renderer->SetPan(pan);
    m_renderer->SetTilt(tilt);
    m_renderer->SetFov(fov);
    if (timed && (m_scene->GetTransitionEffect() == CViewerScene::kEffectFade ||
                  m_scene->GetTransitionEffect() == CViewerScene::kEffectStrips)) {
        RunTransition(m_scene->GetTransitionEffect(), durationMs);
    }
    if (old && old != m_renderer) {
        old->ReleaseScene();
    }
}

// Passes path times to the listener while playback is on. They do not run backwards or repeat
// within one run: after 2500, a 2400 is raised to 2500 and dropped. The listener receives the time
// less 1000, so 2500 arrives as 1500, while -1 goes through unchanged as the stop signal.
void CPanoViewer::NotifyPlaybackTime(int timeMs) {
    if (!m_playback || !m_playing) {
        return;
    }
    if (timeMs == -1) {
        m_playback->OnPlaybackTime(-1);
        return;
    }
    timeMs = std::max(timeMs, m_lastReported);
    if (timeMs != m_lastReported) {
        m_lastReported = timeMs;
        m_playback->OnPlaybackTime(timeMs - 1000);
    }
}

// Converts degrees for a panorama, with pan 0 becoming pi. The values go to the current renderer,
// so the keyframe's scene must already be on show.
void CPanoViewer::SetViewFrom(const CPathKeyframe& keyframe, int kind) {
    if (IsPanoramic(kind)) {
        m_renderer->SetPan(keyframe.GetPan() * kPi / 180 + kPi);
        m_renderer->SetTilt(keyframe.GetTilt() * kPi / 180);
        m_renderer->SetFov(keyframe.GetFov() * kPi / 180);
    } else {
        m_renderer->SetPan(keyframe.GetPan());
        m_renderer->SetTilt(keyframe.GetTilt());
        m_renderer->SetFov(keyframe.GetFov());
    }
}

void CPanoViewer::OnTimer(int timerId) {
    if (timerId != kTimerId || !m_animationEnabled || m_busy > 0) {
        return;
    }
    Animate();
}

// One timer tick: motion or playback sets the view, then a single Render decides whether to paint.
// The time is reported after the paint, so the listener does not run ahead of the picture.
void CPanoViewer::Animate() {
    if (m_moving) {
        const std::uint32_t now = Now();
        // The first tick of a motion has no predecessor and counts as 10 ms; measuring from an old
        // tick would make the view jump.
        const int elapsed =
            m_lastMotionTick == -1
                ? 10
                : static_cast<int>(now - static_cast<std::uint32_t>(m_lastMotionTick));
        m_lastMotionTick = now;
        m_renderer->SetPan(m_renderer->GetPan() + elapsed * m_panSpeed);
        m_renderer->SetTilt(m_renderer->GetTilt() + elapsed * m_tiltSpeed);
        m_renderer->SetFov(m_renderer->GetFov() + elapsed * m_zoomSpeed);
    } else {
        m_lastMotionTick = -1;
    }
    // The step may itself end playback or change the scene, which is why the playing flag is read
    // again afterwards. The result points to m_current and stays readable after the player moves
    // on.
    const CPathKeyframe* keyframe = m_playing ? PlaybackStep() : nullptr;
    const bool wasPlaying = m_playing;
    if (m_backBuffer && m_renderer->Render() > 0) {
        OnPaint();
        if (m_playing) {
            NotifyPlaybackTime(keyframe ? keyframe->GetTime() : -1);
        }
    } else if (wasPlaying && m_playing) {
        if (!keyframe) {
            NotifyPlaybackTime(-1);
        } else if (keyframe->GetPanMode() == CPathKeyframe::kPanLinear) {
            NotifyPlaybackTime(keyframe->GetTime());
        }
    }
}

// Asks for the step due now and carries it out. Returns the keyframe reached, or null when
// playback stopped without one. A scene change blocks here until its transition is over.
const CPathKeyframe* CPanoViewer::PlaybackStep() {
    const CPathStep step = DecidePathStep(m_player, Now(), m_shownPath);
    switch (step.action) {
        case CPathStep::Action::End:
            EndPlayback();
            return nullptr;
        case CPathStep::Action::Finish:
            // The natural end: the view is the last keyframe's, exactly, when its scene is on
            // show; the listener then learns that playback is over.
            if (step.inShownScene) {
                SetViewFrom(step.keyframe, m_kind);
            }
            NotifyPlaybackTime(step.keyframe.GetTime());
            EndPlayback();
            m_current = step.keyframe;
            return &m_current;
        case CPathStep::Action::View:
            SetViewFrom(step.keyframe, m_kind);
            m_current = step.keyframe;
            return &m_current;
        case CPathStep::Action::ChangeScene:
            break;
    }
    // Another scene: change to it, with the transition standing in for the interval.
    m_player.Pause();
    std::unique_ptr<CViewerScene> scene = m_loader.FindScene(step.keyframe);
    const bool loaded = scene && LoadQuietly(*scene);
    if (!loaded) {
        scene.reset();
        ChangeSceneTimed(nullptr, 0, 0, 0, 0);
        // A picture that failed or a scene the viewer lacks ends playback here; the player
        // stays paused at that keyframe.
        m_playing = true;
        NotifyPlaybackTime(-1);
        m_playing = false;
        return nullptr;
    }
    const CPathKeyframe& keyframe = step.keyframe;
    const bool panoramic = IsPanoramic(scene->GetKind());
    // The conversion is done here and not through SetViewFrom, because the current renderer still
    // belongs to the old scene and may be of another kind.
    const float pan = panoramic ? keyframe.GetPan() * kPi / 180 + kPi : keyframe.GetPan();
    const float tilt = panoramic ? keyframe.GetTilt() * kPi / 180 : keyframe.GetTilt();
    const float fov = panoramic ? keyframe.GetFov() * kPi / 180 : keyframe.GetFov();
    // Must be set before the change, which hands it to TimedLoop as the path time at which the
    // transition begins.
    m_transitionOffset = step.transitionOffset;
    ChangeSceneTimed(std::move(scene), pan, tilt, fov, step.transitionLength);
    m_player.Resume();
    if (step.advance) {
        m_player.Advance(step.transitionLength);
    }
    m_current = keyframe;
    return &m_current;
}

// The left and top edges are exclusive, so a point in the strip's first column or row counts as
// outside.
bool CPanoViewer::InStrip(int x, int y) const {
    return m_width - kStripWidth < x && x < m_width && m_height - kStripHeight < y && y < m_height;
}

// A press on the strip is just remembered and acts on release. Elsewhere it ends motion and
// playback and starts a drag, with speeds at zero so the view rests until the mouse moves.
void CPanoViewer::OnLButtonDown(unsigned, int x, int y) {
    if (m_mouseLocked) {
        return;
    }
    if (m_surface) {
        m_surface->SetFocus();
    }
    if (m_stripShown && InStrip(x, y)) {
        m_pressedOnStrip = true;
        return;
    }
    m_pressedOnStrip = false;
    StopAll();
    SetSpeeds(0, 0, 0);
    m_dragOriginX = x;
    m_dragOriginY = y;
    SetMoving(true);
    if (m_surface) {
        m_surface->CaptureMouse();
    }
}

// Dragging steers a speed and not a position: the distance from the press point sets how fast the
// view moves, and it goes on while the mouse is held still. In a panorama, half the view width to
// the right gives pi / 8 radians per second.
void CPanoViewer::OnMouseMove(unsigned flags, int x, int y) {
    if (m_mouseLocked || !(flags & platform::ui::kMkLButton) || m_pressedOnStrip) {
        return;
    }
    int dx = x - m_dragOriginX;
    int dy = y - m_dragOriginY;
    // Distances up to 4 pixels count as none on that axis, so a shaky hand does not start the view
    // drifting.
    if (dx > -5 && dx < 5) dx = 0;
    if (dy > -5 && dy < 5) dy = 0;
    if (m_width == 0 || m_height == 0) {
        SetSpeeds(0, 0, 0);
        return;
    }
    if (IsPanoramic(m_kind)) {
        // Dragging down lowers the tilt angle of a panorama but raises the row of a flat picture,
        // so both look downwards.
        SetSpeeds(dx * m_dragScaleX / m_width, -m_dragScaleY * dy / m_height, 0);
    } else {
        SetSpeeds(dx * m_dragScaleX / m_width, dy * m_dragScaleY / m_height, 0);
    }
}

void CPanoViewer::OnLButtonUp(unsigned, int x, int y) {
    if (m_mouseLocked) {
        return;
    }
    if (!m_pressedOnStrip) {
        SetMoving(false);
        if (m_surface) {
            m_surface->ReleaseMouse();
        }
        return;
    }
    m_pressedOnStrip = false;
    // Releasing outside the strip cancels the press.
    if (!InStrip(x, y)) {
        return;
    }
    // The cells are as wide as the strip is high; the clamp keeps leftover pixels at the right end
    // in the last cell.
    const int cell = (x - (m_width - kStripWidth)) / kStripHeight;
    switch (std::clamp(cell, 0, 7)) {
        case 0:
            PanLeft();
            break;
        case 1:
            PanRight();
            break;
        case 2:
            TiltUp();
            break;
        case 3:
            TiltDown();
            break;
        case 4:
            StopAll();
            break;
        case 5:
            ResetView();
            break;
        case 6:
            ZoomIn();
            break;
        default:
            ZoomOut();
            break;
    }
}

// Shows the view at a path time without playing: it stops everything, asks the player for the
// keyframe at that time, and leaves the player paused. Times before the first keyframe or after
// the last one, negative times and an empty path change nothing but the stop.
void CPanoViewer::GoToPathTime(int seconds) {
    StopAll();
    const long long ms = static_cast<long long>(seconds) * 1000;
    if (m_player.GetCount() == 0 || ms > m_player.GetLastTime() || ms < 0 ||
        ms < m_player.GetFirstTime()) {
        return;
    }
    m_player.Resume();
    const std::uint32_t t0 = Now();
    m_player.SetStartTick(t0);
    m_player.Pause();
    // The start tick was set to t0, so asking for t0 plus the offset gives the path position at
    // once: 3 seconds ask for t0 + 3000.
    const CPathKeyframe* keyframe = m_player.UpdateAt(t0 + static_cast<std::uint32_t>(ms));
    m_player.Advance(m_player.GetTime());
    if (!keyframe) {
        return;
    }
    m_requestedPath = keyframe->GetScenePath();
    if (keyframe->GetScenePath() == m_shownPath) {
        SetViewFrom(*keyframe, m_kind);
        return;
    }
    if (m_player.GetState() == CPathPlayer::State::SceneChange) {
        return;
    }
    std::unique_ptr<CViewerScene> scene = m_loader.FindScene(*keyframe);
    if (!scene) {
        return;
    }
    const bool panoramic = IsPanoramic(scene->GetKind());
    const float pan = panoramic ? keyframe->GetPan() * kPi / 180 + kPi : keyframe->GetPan();
    const float tilt = panoramic ? keyframe->GetTilt() * kPi / 180 : keyframe->GetTilt();
    const float fov = panoramic ? keyframe->GetFov() * kPi / 180 : keyframe->GetFov();
    // The duration of 0 rules out a transition, so the jump is immediate; a picture not yet loaded
    // is loaded inside this call.
    ChangeSceneTimed(std::move(scene), pan, tilt, fov, 0);
}
