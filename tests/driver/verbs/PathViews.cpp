// bvdriver path-views PROJECT.vtp PATH --at MS[,MS...]
//
// The views the program's path player computes for one tour path: the project is opened as
// File > Open opens it (the recent list left alone, under the project file boxes EM054, EM055,
// EM056), the records of its PATH-th path row (the path list's order, the slide show first) are
// collected as the tour-path page hands them to the viewer, and a CPathPlayer given them with
// SetStartTick(0) is asked UpdateAt(MS) for each MS in the order given (milliseconds of path
// time; the frame at whole second s stands at s x 1000).
//
// Prints one line per MS, "SCENE PAN TILT FOV STATE": SCENE the project's index of the
// resulting keyframe's scene (-1 for a scene the project lacks, or no keyframe), PAN, TILT and
// FOV its view in degrees (%g, the pan as the player interpolates it, not wrapped; 0 0 0 without
// a keyframe), STATE the player's state (1 within a scene, 2 a scene change, 3 no result, 4 at
// the end).
//
// Exit 1 for a project that does not load ("project not opened" after its box) or a PATH the
// project has no row for ("no path PATH"); exit 2 for a PATH or an MS that is no whole decimal
// number, an MS below 0, or --at missing.

#include "core/ViewerRecords.h"
#include "model/CFigureList.h"
#include "model/tourpath/CPathIconElement.h"
#include "tests/driver/Documents.h"
#include "tests/driver/Options.h"
#include "tests/driver/Verb.h"
#include "viewer/CPathPlayer.h"
#include "viewer/PathFrames.h"

#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<int> ParseTimes(const std::string& text) {
    std::vector<int> times;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        times.push_back(bvdriver::ParseInt(text.substr(start, comma - start), 0, INT_MAX));
        if (comma == std::string::npos) return times;
        start = comma + 1;
    }
}

void RunPathViews(const bvdriver::Args& args) {
    const bvdriver::Options options(args, {{"--at"}});
    const std::vector<std::string>& positionals = options.Positionals(2);
    const std::string projectPath = bvdriver::AbsolutePath(positionals[0]);
    const int pathIndex = bvdriver::ParseInt(positionals[1], INT_MIN, INT_MAX);
    const std::vector<int> times = ParseTimes(options.Get("--at"));

    bvdriver::UseProgramLibrary();
    bvdriver::OpenProject open;
    bvdriver::FreshDocument fresh;
    bvdriver::OpenProjectFileOrFail(projectPath, open, fresh);

    CProject& project = open.project;
    const CFigureList& paths = project.GetPaths();
    const auto* row = pathIndex >= 0 && pathIndex < paths.GetCount()
                          ? dynamic_cast<const CPathIconElement*>(paths.GetAt(pathIndex))
                          : nullptr;
    if (!row) throw bvdriver::Failure("no path " + positionals[1]);

    const std::vector<std::unique_ptr<CPathFrameInfo>> frames =
        CollectPathFrames(project, row->GetTop());
    std::vector<const CPathFrameInfo*> records;
    for (const auto& frame : frames) records.push_back(frame.get());
    CPathPlayer player;
    player.SetFrames(records);
    player.SetStartTick(0);
    for (const int ms : times) {
        const CPathKeyframe* view = player.UpdateAt(static_cast<std::uint32_t>(ms));
        const int scene = view ? project.FindSceneByPath(view->GetScenePath()) : -1;
        std::printf("%d %g %g %g %d\n", scene, view ? view->GetPan() : 0.0,
                    view ? view->GetTilt() : 0.0, view ? view->GetFov() : 0.0,
                    static_cast<int>(player.GetState()));
    }
}

}  // namespace

BV_DRIVER_VERB("path-views", "PROJECT.vtp PATH --at MS[,MS...]", RunPathViews);
