/*
 * Paints the value editor's canvas and passes values between its one figure and the properties
 * window. Painting runs back to front: back colour, picture if valid, figures, then handles. The
 * picture's rectangle is computed afresh on each draw from the window size and the display scale.
 */
#include "editor/framework/ValueCanvas.h"

#include "model/CFigureList.h"
#include "model/figure/CFigure.h"
#include "platform/gfx/DrawContext.h"

#include <limits>

void CValueCanvasEditor::ApplyProperties() {
    // A missing drawing is tolerated here, unlike in the selection tool, whose Drawing() asserts;
    // the repaint follows either way.
    if (CFigureList* drawing = GetDrawing()) {
        if (CFigure* bar = drawing->GetFirst()) bar->ApplyProperties();
    }
    Invalidate();
}

void CValueSelectionTool::OnSelectionChanged() {
    if (CFigure* bar = Drawing().GetFirst()) bar->FillProperties();
}

void CValueCanvas::Draw(platform::gfx::DrawContext& dc) {
    const platform::gfx::Size window = WindowSize();
    dc.FillRect({0, 0, window.width, window.height}, GetBackColor());
    const COlePicture& picture = GetBackPicture();
    if (picture.IsValid()) {
        const platform::gfx::Rect r =
            ValueCanvasPictureRect(window, {picture.GetWidth(), picture.GetHeight()}, m_scale);
        picture.Draw(dc, r, 0, 0, COlePicture::Stretch::Yes);
    }
    DrawFigures(dc);
    DrawSelectionHandles(dc);
}

void CValueCanvas::LoadBackground() {
    BackPicture().LoadFileOrResource(GetBackImage(), kDefaultPicture);
}

namespace {

float Ratio(int room, int length) {
    // Infinity lets the other axis decide the smaller ratio, and avoids a division by zero.
    if (length <= 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(room) / static_cast<float>(length);
}

}  // namespace

platform::gfx::Rect ValueCanvasPictureRect(platform::gfx::Size window, platform::gfx::Size picture,
                                           float displayScale) {
    const int pw = static_cast<int>(static_cast<float>(picture.width) * displayScale);
    const int ph = static_cast<int>(static_cast<float>(picture.height) * displayScale);
    const int w = window.width;
    const int h = window.height;
    // A 1000x600 picture at scale 0.5 is 500x300; a 250x400 window gives ratios 0.5 and 1.33, so
    // it is drawn 250x150 at (0, 125).
    if (ph > h || pw > w) {
        const float fx = Ratio(w, pw);
        const float fy = Ratio(h, ph);
        float f = fy < fx ? fy : fx;
        if (f > 1.0f) f = 1.0f;
        const int w2 = static_cast<int>(static_cast<float>(pw) * f);
        const int h2 = static_cast<int>(static_cast<float>(ph) * f);
        const int x = w2 < w ? static_cast<int>((w - w2) / 2.0) : 0;
        const int y = h2 < h ? static_cast<int>((h - h2) / 2.0) : 0;
        return {x, y, x + w2, y + h2};
    }
    const int y = ph < h ? (h - ph) / 2 : 0;
    const int x = pw < w ? (w - pw) / 2 : 0;
    return {x, y, x + pw, y + ph};
}
