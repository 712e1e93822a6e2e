#pragma once
// The drawing surface of an editor without its window: the background (a colour, and a picture
// loaded from a path, at its own size or stretched over the window) and the figures of a
// drawing, painted bottom to top through the element model's one canvas routine
// (model/CanvasDrawing.h). It paints for the canvas window it is given, at that window's size.
//
// FIXME: the editing framework's half is missing: the link to a drawing editor, the selection
// handles and painting a real window; until then the canvas is told its drawing directly.
//
// Borrows the drawing and the window, which must outlive it or be detached first. UI thread only.

#include "model/CCanvasBase.h"
#include "model/COlePicture.h"

#include <string>

class CCanvasWndBase;
class CFigureList;

namespace platform::gfx {
class DrawContext;
}

class CCanvas : public CCanvasBase {
public:
    // White, no background picture, no drawing, no window.
    CCanvas();
    ~CCanvas() override;
    CCanvas(const CCanvas&) = delete;
    CCanvas& operator=(const CCanvas&) = delete;

    platform::gfx::Color GetBackColor() const override { return m_backColor; }
    void SetBackColor(platform::gfx::Color color) override { m_backColor = color; }
    std::string GetBackImage() const override { return m_backImage; }
    void SetBackImage(const std::string& path) override { m_backImage = path; }
    // Loads the background picture from the path as a file (never a built-in picture); a path
    // that names no readable picture leaves none.
    void LoadBackground() override;
    void ResetBackground() override;
    // The background and the figures, without handles, in a new bitmap of the window's size;
    // empty without a window or for a width or height of 0 or less. When the bitmap cannot be
    // made, the out-of-memory box shows and the result is empty.
    platform::gfx::Bitmap Snapshot() override;

    // Stretches the background picture over the whole window from now on.
    void SetStretchBackground() { m_stretchBackground = true; }
    bool IsStretchBackground() const { return m_stretchBackground; }
    const COlePicture& GetBackPicture() const { return m_backPicture; }

    void SetDrawing(const CFigureList* drawing) { m_drawing = drawing; }
    const CFigureList* GetDrawing() const { return m_drawing; }
    void SetWindow(CCanvasWndBase* window) { m_window = window; }
    CCanvasWndBase* GetWindow() const { return m_window; }

    // The two layers, each on its own, in window coordinates.
    void DrawBackground(platform::gfx::DrawContext& dc) const;
    void DrawFigures(platform::gfx::DrawContext& dc) const;

private:
    platform::gfx::Size WindowSize() const;

    platform::gfx::Color m_backColor = 0xFFFFFF;
    COlePicture m_backPicture;
    bool m_stretchBackground = false;
    std::string m_backImage;
    const CFigureList* m_drawing = nullptr;
    CCanvasWndBase* m_window = nullptr;
};
