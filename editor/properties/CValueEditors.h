#pragma once
// The value editors the property grid opens from the button of a row: the loading screen, the
// action, the scene pickers and the view. Each call takes the fields of the row's value and
// answers the edited ones, or nothing when the user cancelled. The fonts and the file rows go
// through the modal services instead.
//
// The program's dialogs implement it in the editor's window library; tests pass a recording
// fake. Reached through the page context. UI thread only.

#include "platform/gfx/Geometry.h"

#include <optional>
#include <string>

// The window control's loading screen: the waiting image (or the default image text), the
// bar's colour and its rectangle in window pixels.
struct LoadingScreenFields {
    std::string waitingImage;
    platform::gfx::Color waitingColor = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const LoadingScreenFields&) const = default;
};

// What a published control does when clicked: show the scene with the image path (kinds 0 and
// 1) or open the address in a browser frame (kind 2, frame 0 to 3).
struct ActionFields {
    int actionKind = 0;
    std::string imagePath;
    std::string href;
    int targetKind = 0;

    bool operator==(const ActionFields&) const = default;
};

// Which scenes a picker lists.
enum class SceneListKind { All, PanoramasOnly };

// The compass's view as the view editor opens it: the compass picture at its place on the map,
// the direction of the picture's north, the linked panorama and the pan to show it at.
struct ViewRequest {
    std::string compassImage;
    int mapLeft = 0;
    int mapTop = 0;
    float angle = 0;
    std::string scenePath;
    int pan = 0;
};

// The chosen pan in degrees and the compass direction.
struct ViewChoice {
    double pan = 0;
    float angle = 0;
};

class CValueEditors {
public:
    virtual ~CValueEditors() = default;

    virtual std::optional<LoadingScreenFields> EditLoadingScreen(
        const LoadingScreenFields& fields) = 0;
    virtual std::optional<ActionFields> EditAction(const ActionFields& fields) = 0;
    // The image path of the chosen scene; the incoming path when nothing was chosen.
    virtual std::optional<std::string> PickScene(const std::string& scenePath,
                                                 SceneListKind list) = 0;
    virtual std::optional<ViewChoice> EditView(const ViewRequest& request) = 0;
};
