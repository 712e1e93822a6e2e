#pragma once
// What the element model calls on a canvas, the drawing surface of an editor: its background
// colour and picture. The editing framework's canvas implements it.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Geometry.h"

#include <string>

class CCanvasBase {
public:
    virtual ~CCanvasBase() = default;

    virtual platform::gfx::Color GetBackColor() const = 0;
    virtual void SetBackColor(platform::gfx::Color color) = 0;
    // The background picture's path; setting it does not reload the picture.
    virtual std::string GetBackImage() const = 0;
    virtual void SetBackImage(const std::string& path) = 0;
    // Loads the background picture from the path as a file; a path that is not a readable
    // picture leaves no background picture.
    virtual void LoadBackground() = 0;
    // White background, no picture path, then LoadBackground.
    virtual void ResetBackground() = 0;
    // The canvas's drawing painted at the size of its window.
    virtual platform::gfx::Bitmap Snapshot() = 0;
};
