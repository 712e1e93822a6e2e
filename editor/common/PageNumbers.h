#pragma once
// The eight pages of the page host by number. The shell switches between them; a page names
// another one when it asks the shell to show it.

namespace shell {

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

}  // namespace shell
