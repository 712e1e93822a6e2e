#include "editor/pages/map/MapCommands.h"

#include "platform/wx/WxResources.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"

#include <wx/menu.h>

#include <memory>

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
    std::unique_ptr<wxMenuBar> bar;
    try {
        bar.reset(bvwx::LoadMenuBar(menuId));
    } catch (const bvwx::MissingResource&) {
        return {};
    }
    std::vector<platform::ui::MenuItem> items;
    if (!bar || bar->GetMenuCount() == 0) return items;
    for (const wxMenuItem* item : bar->GetMenu(0)->GetMenuItems()) {
        if (item->IsSeparator()) {
            items.push_back({});
            continue;
        }
        items.push_back({bvwx::FromWxId(item->GetId()), bvwx::Utf8(item->GetItemLabelText()),
                         item->IsEnabled(), item->IsCheckable() && item->IsChecked()});
    }
    return items;
}

}  // namespace mapcmd
