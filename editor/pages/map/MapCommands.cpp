/*
 * Answers two lookups: a linear search through a fixed table pairs a map command with its tip, and
 * a menu load turns a missing template into an empty list.
 */
#include "editor/pages/map/MapCommands.h"

#include "platform/wx/WxResources.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"

namespace mapcmd {

unsigned TipStringId(int commandId) {
    struct Row {
        int command;
        unsigned tip;
    };
    static constexpr Row kRows[] = {
        {cmd::kMapOpenImage, res::kStrMapOpenTip},
        {cmd::kMapRemove, res::kStrMapRemoveTip},
        {cmd::kMapFitToWindow, res::kStrMapFitTip},
        {cmd::kMapActualSize, res::kStrMapActualSizeTip},
        {cmd::kMapSelection, res::kStrMapSelectionTip},
        {cmd::kMapImageHotspot, res::kStrMapImageHotspotTip},
        {cmd::kMapUrlHotspot, res::kStrMapUrlHotspotTip},
        {cmd::kMapSoundHotspot, res::kStrMapSoundHotspotTip},
        {cmd::kMapTourHotspot, res::kStrMapTourHotspotTip},
        {cmd::kMapCompass, res::kStrMapCompassTip},
    };
    for (const Row& row : kRows) {
        if (row.command == commandId) return row.tip;
    }
    return 0;
}

std::vector<platform::ui::MenuItem> LoadPopupItems(unsigned menuId) {
    // Only the missing-resource exception is absorbed here; anything else LoadPopupMenu throws
    // passes on to the caller.
    try {
        return bvwx::LoadPopupMenu(menuId);
    } catch (const bvwx::MissingResource&) {
        return {};
    }
}

}  // namespace mapcmd
