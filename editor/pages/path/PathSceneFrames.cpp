#include "editor/pages/path/PathSceneFrames.h"

#include "model/CFigureList.h"
#include "model/tourpath/CFrameFigure.h"

#include <vector>

namespace {

const CFrameFigure* PathFrameOf(const CFigure* figure, const std::string& sceneFile) {
    const auto* frame = dynamic_cast<const CFrameFigure*>(figure);
    if (!frame || frame->IsInSlideshowRow() || frame->GetSceneFile() != sceneFile) {
        return nullptr;
    }
    return frame;
}

}  // namespace

bool IsSceneInPathFrames(const CFigureList& frames, const std::string& sceneFile) {
    for (int i = 0; i < frames.GetCount(); ++i) {
        if (PathFrameOf(frames.GetAt(i), sceneFile)) {
            return true;
        }
    }
    return false;
}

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
