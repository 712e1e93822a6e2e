#pragma once
// Small value types shared by the shell's plain classes: pages, tools and view modes.

namespace shell {

// Page numbers of the page host.
enum class Page {
    SceneSettings = 1,
    Path = 2,
    Hotspot = 3,
    Map = 4,
    Html = 5,
    Publish = 6,
    SceneList = 7,
    Skin = 8,
};
constexpr int kPageCount = 8;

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

// Skin controls of which a skin holds at most one.
enum class UniqueControl {
    Viewer,
    Map,
    Listbox,
    Combobox,
    Thumbnails,
    AgentInfo,
    SceneDescription,
    StatusBar,
};
constexpr int kUniqueControlCount = 8;

enum class MapTool { Selection, ImageHotspot, UrlHotspot, SoundHotspot, TourHotspot, Compass };
constexpr int kMapToolCount = 6;

enum class HotspotTool { Selection, ImageHotspot, UrlHotspot, SoundHotspot, TourHotspot };
constexpr int kHotspotToolCount = 5;

enum class ViewMode { FitToWindow, ActualSize };

}  // namespace shell
