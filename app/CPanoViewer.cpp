/*
 * Keeps the state of a panorama view: the scene's path, pan, tilt, field of view and marks, next
 * to its own copies of the scenes and path keyframes. ShowScene and GoToPathTime set the view and
 * end in ReportView, which passes it on to the status receiver if there is one. SetPathFrames has
 * to come before GoToPathTime, which does nothing without keyframes.
 */
#include "app/CPanoViewer.h"

#include "core/Listeners.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

#include <cmath>

namespace {

// Copies field by field to leave the hotspots out. A field added to CViewerSceneInfo is lost here
// unless it gets its own line.
std::unique_ptr<CViewerSceneInfo> CopyWithoutMarks(const CViewerSceneInfo& s) {
    auto copy = std::make_unique<CViewerSceneInfo>();
    copy->imagePath = s.imagePath;
    copy->kind = s.kind;
    copy->initialPan = s.initialPan;
    copy->initialTilt = s.initialTilt;
    copy->initialFov = s.initialFov;
    copy->maxPan = s.maxPan;
    copy->minPan = s.minPan;
    copy->maxTilt = s.maxTilt;
    copy->minTilt = s.minTilt;
    copy->maxFov = s.maxFov;
    copy->minFov = s.minFov;
    copy->loadingMode = s.loadingMode;
    copy->viewerOption = s.viewerOption;
    copy->speed = s.speed;
    return copy;
}

}  // namespace

bool CPanoViewer::LoadNavigationStrip() {
    const auto library = platform::resources::CurrentResourceLibrary();
    // Without a current library the test stops before the lookup and the answer is false.
    m_hasStrip = library && library->FindBitmap(res::kNavigationStripBitmap).has_value();
    return m_hasStrip;
}

void CPanoViewer::Create(platform::ui::WindowHandle, const platform::gfx::Rect&) {
    // FIXME: the viewer window with its back buffer and animation timer is missing.
    m_created = true;
}

// Tells whether there was anything to destroy, so a second call in a row returns false.
bool CPanoViewer::Destroy() {
    const bool had = m_created;
    m_created = false;
    return had;
}

void CPanoViewer::ShowScene(const CViewerSceneInfo& scene) {
    m_scenePath = scene.imagePath;
    m_pan = scene.initialPan;
    m_tilt = scene.initialTilt;
    m_fov = scene.initialFov;
    m_marks.clear();
    for (const auto& mark : scene.hotspots) {
        // Stores the mark itself, not the pointer, so later changes to the scene do not reach the
        // view.
        m_marks.push_back(*mark);
    }
    ReportView();
}

// Replaces the whole set and leaves the current view as it is. The pointers must not be null.
void CPanoViewer::SetScenes(const std::vector<const CViewerSceneInfo*>& scenes) {
    m_scenes.clear();
    for (const CViewerSceneInfo* scene : scenes) {
        m_scenes.push_back(CopyWithoutMarks(*scene));
    }
}

void CPanoViewer::SetPathFrames(const std::vector<const CPathFrameInfo*>& frames) {
    m_frames.clear();
    for (const CPathFrameInfo* frame : frames) {
        m_frames.push_back(*frame);
    }
}

void CPanoViewer::PlayPath() {
    // FIXME: the path player is missing; playback ends at once.
    if (m_playback) {
        m_playback->OnPlaybackTime(-1);
    }
}

void CPanoViewer::GoToPathTime(int seconds) {
    // The empty test comes first because front and back need an element. A time outside the path
    // leaves the view unchanged.
    if (m_frames.empty() || seconds < m_frames.front().time || seconds > m_frames.back().time) {
        return;
    }
    // The view of the last keyframe at or before the time; blending comes with the player.
    const CPathFrameInfo* at = &m_frames.front();
    // Relies on keyframes in ascending time. With frames at 0, 5 and 10, second 7 passes 0 and 5
    // and keeps the one at 5.
    for (const CPathFrameInfo& frame : m_frames) {
        if (frame.time <= seconds) {
            at = &frame;
        }
    }
    m_scenePath = at->sceneFile;
    m_pan = at->pan;
    m_tilt = at->tilt;
    m_fov = at->fov;
    ReportView();
}

void CPanoViewer::ReportView() {
    if (m_status) {
        // Rounds to the nearest whole number, halves away from zero: 12.5 becomes 13 and -12.5
        // becomes -13, where a plain cast would cut both to 12 and -12.
        m_status->ShowView(static_cast<int>(std::lround(m_pan)),
                           static_cast<int>(std::lround(m_tilt)),
                           static_cast<int>(std::lround(m_fov)));
    }
}
