#pragma once
// How a canvas draws its drawing: the one routine behind the editor's canvas and the skin
// preview, so that a stored preview shows exactly what the design surface shows (without
// selection handles).
//
// In window coordinates (0, 0) to the window's size: the background colour over the whole
// window; then the background picture, stretched over the window, or at its own size, moved in
// by half the difference on an axis where it is smaller than the window (halves rounded toward
// zero) and cut off at the window's edges where it is larger; then every figure of the list,
// bottom to top, through CFigure::Paint. A window of width or height 0 or less draws nothing.

#include "model/COlePicture.h"
#include "platform/gfx/Geometry.h"

class CFigureList;

namespace platform::gfx {
class DrawContext;
}

struct CanvasContent {
    platform::gfx::Size window;
    platform::gfx::Color backColor = 0xFFFFFF;
    // Null, or a holder without a picture, draws no picture.
    const COlePicture* picture = nullptr;
    COlePicture::Stretch stretch = COlePicture::Stretch::No;
    // Null draws no figures.
    const CFigureList* figures = nullptr;
};

enum class CanvasLayers { Background, Figures, All };

void DrawCanvas(platform::gfx::DrawContext& dc, const CanvasContent& content,
                CanvasLayers layers = CanvasLayers::All);

// The rectangle the background picture covers in a window of that size.
platform::gfx::Rect BackgroundPictureRect(platform::gfx::Size window, platform::gfx::Size picture,
                                          COlePicture::Stretch stretch);
