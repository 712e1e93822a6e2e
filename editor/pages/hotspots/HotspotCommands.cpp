/*
 * Finds the tip string for a toolbar command by scanning a constant table, with separators
 * answered before the search starts.
 */
#include "editor/pages/hotspots/HotspotCommands.h"

#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"

namespace hotspotcmd {

std::optional<unsigned> TipStringId(int commandId) {
    if (commandId == 0) return std::nullopt;
    struct Row {
        int command;
        unsigned tip;
    };
    // The map toolbox's strings: both canvases name their view modes and tools alike.
    static constexpr Row kRows[] = {
        {cmd::kHotspotFitToWindow, res::kStrMapFitTip},
        {cmd::kHotspotActualSize, res::kStrMapActualSizeTip},
        {cmd::kHotspotSelection, res::kStrMapSelectionTip},
        {cmd::kHotspotImage, res::kStrMapImageHotspotTip},
        {cmd::kHotspotUrl, res::kStrMapUrlHotspotTip},
        {cmd::kHotspotSound, res::kStrMapSoundHotspotTip},
        {cmd::kHotspotTour, res::kStrMapTourHotspotTip},
    };
    // The first matching row wins, so a command should have one row only.
    for (const Row& row : kRows) {
        if (row.command == commandId) return row.tip;
    }
    // This result still holds a value: callers must check for 0 as well as for nullopt before
    // loading a string.
    return 0u;
}

}  // namespace hotspotcmd
