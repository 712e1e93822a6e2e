#pragma once
// The tools of the three canvas pages, their view modes and the skin controls of which a skin
// holds at most one. Named once here: the pages make these tools current, the tool-selection
// state shows them pressed and the shell's command map binds its commands to them.

#include "project/UniqueControls.h"

namespace shell {

// The skin page's tools other than the button tool, which is chosen with a button kind.
enum class SkinTool {
    Selection,
    Viewer,
    Map,
    Image,
    Listbox,
    Combobox,
    Thumbnails,
    AgentInfo,
    TextLink,
    SceneDescription,
    StatusBar,
    Label,
};
constexpr int kSkinToolCount = 12;

// Skin controls of which a skin holds at most one: the project's kinds, which a skin load
// reports.
using UniqueControl = ::UniqueControl;
using ::kUniqueControlCount;

enum class MapTool { Selection, ImageHotspot, UrlHotspot, SoundHotspot, TourHotspot, Compass };
constexpr int kMapToolCount = 6;

enum class HotspotTool { Selection, ImageHotspot, UrlHotspot, SoundHotspot, TourHotspot };
constexpr int kHotspotToolCount = 5;

// How the map and scene hotspot canvases show their picture.
enum class ViewMode { FitToWindow, ActualSize };

}  // namespace shell
