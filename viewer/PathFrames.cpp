/*
 * Filters the project's figure list down to one row, sorts the matches by left edge and turns each
 * into a heap-allocated record. The loader runs that collector and passes the viewer bare pointers
 * to the same records, in the same order. No state is kept between calls.
 */
#include "viewer/PathFrames.h"

#include "core/CViewerBase.h"
#include "core/ViewerRecords.h"
#include "model/CFigureList.h"
#include "model/tourpath/CFrameFigure.h"
#include "model/tourpath/GridGeometry.h"
#include "project/CProject.h"

#include <algorithm>

namespace {

constexpr int kFlatKind = 2;

}  // namespace

std::vector<std::unique_ptr<CPathFrameInfo>> CollectPathFrames(CProject& project, int rowTop) {
    // The time marker is no frame figure, so the cast leaves it out.
    std::vector<const CFrameFigure*> row;
    const CFigureList& frames = project.GetFrames();
    for (int i = 0; i < frames.GetCount(); ++i) {
        const auto* frame = dynamic_cast<const CFrameFigure*>(frames.GetAt(i));
        // The match is exact: with rowTop 40, a frame whose top is 41 is left out.
        if (frame && frame->GetTop() == rowTop) row.push_back(frame);
    }
    std::stable_sort(row.begin(), row.end(), [](const CFrameFigure* a, const CFrameFigure* b) {
        return a->GetLeft() < b->GetLeft();
    });
    std::vector<std::unique_ptr<CPathFrameInfo>> infos;
    infos.reserve(row.size());
    for (const CFrameFigure* frame : row) {
        auto info = std::make_unique<CPathFrameInfo>();
        info->sceneFile = frame->GetSceneFile();
        info->pan = frame->GetPan();
        info->tilt = frame->GetTilt();
        info->fov = frame->GetFov();
        info->direction = frame->GetDirection();
        // Looked up by the name just stored in the record, so sceneFile must be set first.
        info->flatScene = project.GetSceneKind(info->sceneFile) == kFlatKind;
        info->time = tourpath::TimeAt(frame->GetLeft());
        infos.push_back(std::move(info));
    }
    return infos;
}

void LoadPathIntoViewer(CProject& project, int rowTop, CViewerBase& viewer) {
    // Owns the records until this function returns, so the pointers passed below dangle afterwards
    // and the viewer must not keep them.
    const std::vector<std::unique_ptr<CPathFrameInfo>> infos = CollectPathFrames(project, rowTop);
    std::vector<const CPathFrameInfo*> records;
    records.reserve(infos.size());
    for (const auto& info : infos) records.push_back(info.get());
    viewer.SetPathFrames(records);
}
