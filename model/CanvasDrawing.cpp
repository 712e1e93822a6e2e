/*
 * Paints a drawing in back-to-front order: colour, picture, figures. DrawCanvas turns away empty
 * windows first, so the helpers work with positive window sizes, and its layer tests let a caller
 * paint the background and the figures in separate passes. BackgroundPictureRect alone decides
 * where the picture goes.
 */
#include "model/CanvasDrawing.h"

#include "model/CFigureList.h"
#include "platform/gfx/DrawContext.h"

namespace gfx = platform::gfx;

gfx::Rect BackgroundPictureRect(gfx::Size window, gfx::Size picture, COlePicture::Stretch stretch) {
    gfx::Rect r{0, 0, window.width, window.height};
    if (stretch == COlePicture::Stretch::Yes) return r;
    // A 41-pixel picture in a window 100 wide gets left (100 - 41) / 2 = 29 and right 70. One 130
    // wide keeps left 0 and right 130.
    if (picture.width < window.width) r.left += (window.width - picture.width) / 2;
    if (picture.height < window.height) r.top += (window.height - picture.height) / 2;
    return {r.left, r.top, r.left + picture.width, r.top + picture.height};
}

namespace {

void DrawBackground(gfx::DrawContext& dc, const CanvasContent& content) {
    dc.FillRect({0, 0, content.window.width, content.window.height}, content.backColor);
    const COlePicture* picture = content.picture;
    if (!picture || !picture->IsValid()) return;
    const gfx::Rect r = BackgroundPictureRect(
        content.window, {picture->GetWidth(), picture->GetHeight()}, content.stretch);
    gfx::DrawStateSaver saver(dc);
    // The window edges cut off a picture larger than the window.
    dc.IntersectClip({0, 0, content.window.width, content.window.height});
    // Unstretched, the rectangle has the picture's own size, so this draws it 1:1.
    picture->Draw(dc, r, 0, 0, COlePicture::Stretch::Yes);
}

void DrawFigures(gfx::DrawContext& dc, const CanvasContent& content) {
    if (!content.figures) return;
    CFigureIterator walk(*content.figures);
    for (walk.First(); !walk.IsDone(); walk.Next()) {
        // One saver per figure keeps state changed by one Paint from reaching the next figure.
        gfx::DrawStateSaver saver(dc);
        walk.CurrentItem()->Paint(dc);
    }
}

}  // namespace

void DrawCanvas(gfx::DrawContext& dc, const CanvasContent& content, CanvasLayers layers) {
    if (content.window.width <= 0 || content.window.height <= 0) return;
    if (layers != CanvasLayers::Figures) DrawBackground(dc, content);
    if (layers != CanvasLayers::Background) DrawFigures(dc, content);
}
