/*
 * Finds and removes the frames that show a scene outside row 0, and builds or checks the slide
 * show in row 0. PathFrameOf is the single test behind the scene queries. For the slide show,
 * AddSceneKeyframes hands back the column its pair ended on, and the caller feeds it into the next
 * scene's call. The rebuild and the check share that function, so a change to the layout reaches
 * both.
 */
#include "editor/pages/path/PathSceneFrames.h"

#include "editor/pages/path/PathTimeline.h"
#include "model/CFigureList.h"
#include "model/tourpath/CFrameFigure.h"
#include "model/tourpath/GridGeometry.h"
#include "project/CProject.h"
#include "project/CScene.h"

#include <vector>

namespace {

// A null figure or one of another type fails the cast and gives null, so callers can pass list
// entries unchecked.
const CFrameFigure* PathFrameOf(const CFigure* figure, const std::string& sceneFile) {
    const auto* frame = dynamic_cast<const CFrameFigure*>(figure);
    if (!frame || frame->IsInSlideshowRow() || frame->GetSceneFile() != sceneFile) {
        return nullptr;
    }
    return frame;
}

}  // namespace

bool IsPathFrameOfScene(const CFigure& figure, const std::string& sceneFile) {
    return PathFrameOf(&figure, sceneFile) != nullptr;
}

bool IsSceneInPathFrames(const CFigureList& frames, const std::string& sceneFile) {
    for (int i = 0; i < frames.GetCount(); ++i) {
        if (PathFrameOf(frames.GetAt(i), sceneFile)) {
            return true;
        }
    }
    return false;
}

// The scene file isn't read again once removal starts, so it may even refer to text held by a
// doomed frame.
int RemovePathFramesOfScene(CFigureList& frames, const std::string& sceneFile) {
    // Collected first: removing destroys, and the positions shift.
    std::vector<const CFigure*> doomed;
    for (int i = 0; i < frames.GetCount(); ++i) {
        if (const CFrameFigure* frame = PathFrameOf(frames.GetAt(i), sceneFile)) {
            doomed.push_back(frame);
        }
    }
    for (const CFigure* frame : doomed) {
        frames.Remove(*frame);
    }
    return static_cast<int>(doomed.size());
}

namespace {

constexpr int kFlatKind = 2;
constexpr int kSceneSeconds = 20;
constexpr int kFlatSceneSeconds = 5;
constexpr int kColumnsBetweenScenes = 3;

// One narrowed side is enough: -90 to 180 counts as limited, exactly -180 to 180 doesn't. A flat
// picture is never limited, whatever its pan values.
bool PansWithinLimits(const CScene& scene) {
    return scene.GetKind() != kFlatKind &&
           (scene.GetMinPan() != -180.0f || scene.GetMaxPan() != 180.0f);
}

// Top 0 places the frame in row 0, one column wide. The list takes ownership, so the returned
// reference lasts as long as the frame stays in it.
CFrameFigure& AddKeyframe(CFigureList& frames, const CScene& scene, int x, float pan) {
    auto frame = std::make_unique<CFrameFigure>(x, 0, g_TimeStep, g_RowHeight);
    frame->SetPan(pan);
    frame->SetTilt(scene.GetInitialTilt());
    frame->SetFov(scene.GetInitialFov());
    frame->SetDirection(true);
    frame->SetSceneFile(scene.GetImagePath());
    // This flips the lock, so a second call on the same frame would undo it.
    frame->ToggleLock();
    return static_cast<CFrameFigure&>(frames.Add(std::move(frame)));
}

}  // namespace

// With a step of 20, column -3 gives x1 = 0 and x2 = 21 * 20 = 420, and the answer is 21. The next
// scene then starts at column 24, x 480. A flat picture starting at 0 ends at x 120, column 6.
int AddSceneKeyframes(CFigureList& frames, const CScene& scene, int column) {
    const int step = g_TimeStep;
    const int x1 =
        pathtime::Saturate((static_cast<std::int64_t>(column) + kColumnsBetweenScenes) * step);
    const bool limited = PansWithinLimits(scene);
    const int seconds = scene.GetKind() == kFlatKind ? kFlatSceneSeconds : kSceneSeconds;
    // The extra column leaves the full number of seconds as free columns between the two
    // keyframes.
    const int x2 = pathtime::Add(x1, static_cast<std::int64_t>(seconds + 1) * step);
    AddKeyframe(frames, scene, x1, limited ? scene.GetMinPan() : scene.GetInitialPan());
    AddKeyframe(frames, scene, x2, limited ? scene.GetMaxPan() : scene.GetInitialPan());
    return x2 / step;
}

std::optional<int> RebuildSlideshowFrames(CProject& project, const CFigure* marker) {
    CFigureList& frames = project.GetFrames();
    std::vector<const CFigure*> doomed;
    for (int i = 0; i < frames.GetCount(); ++i) {
        const CFigure* figure = frames.GetAt(i);
        // The marker is recognised by address, as it may stand in row 0 too. Figures of any other
        // type in that row go as well; a null marker spares nothing.
        if (figure != marker && figure->GetTop() == 0) doomed.push_back(figure);
    }
    for (const CFigure* figure : doomed) frames.Remove(*figure);
    std::optional<int> reach;
    // Cancels the gap that AddSceneKeyframes adds, so the first pair starts at column 0.
    int column = -kColumnsBetweenScenes;
    for (const auto& scene : project.GetScenes()) {
        column = AddSceneKeyframes(frames, *scene, column);
        // Overwritten for each scene, so the last one's second keyframe remains; without scenes it
        // stays empty.
        reach = pathtime::Saturate(static_cast<std::int64_t>(column) * g_TimeStep);
    }
    return reach;
}

namespace {

// The view values are compared exactly, without a tolerance, so the smallest change in a scene's
// pan, tilt or field of view makes the frames differ.
bool SameKeyframe(const CFigure& held, const CFrameFigure& built) {
    const auto* frame = dynamic_cast<const CFrameFigure*>(&held);
    return frame && frame->GetLeft() == built.GetLeft() && frame->GetTop() == built.GetTop() &&
           frame->GetWidth() == built.GetWidth() && frame->GetHeight() == built.GetHeight() &&
           frame->IsLocked() == built.IsLocked() && frame->GetPan() == built.GetPan() &&
           frame->GetTilt() == built.GetTilt() && frame->GetFov() == built.GetFov() &&
           frame->GetDirection() == built.GetDirection() &&
           frame->GetSceneFile() == built.GetSceneFile();
}

}  // namespace

// The expected keyframes go into a local list that is destroyed on return; the project's own
// frames are just read.
bool SlideshowAgreesWithScenes(CProject& project, const CFigure* marker) {
    // Built as the rebuild builds them, so that the two never read the scenes differently.
    CFigureList built;
    int column = -kColumnsBetweenScenes;
    for (const auto& scene : project.GetScenes()) column = AddSceneKeyframes(built, *scene, column);
    const CFigureList& frames = project.GetFrames();
    int next = 0;
    for (int i = 0; i < frames.GetCount(); ++i) {
        const CFigure* figure = frames.GetAt(i);
        if (figure == marker || figure->GetTop() != 0) continue;
        // Row 0 holds more figures than the scenes call for.
        if (next == built.GetCount()) return false;
        if (!SameKeyframe(*figure, static_cast<const CFrameFigure&>(*built.GetAt(next++))))
            return false;
    }
    // Catches a row that is too short: two scenes build four keyframes, so three matching ones end
    // with next at 3 and the answer is false. With no scenes and an empty row, it is true.
    return next == built.GetCount();
}
