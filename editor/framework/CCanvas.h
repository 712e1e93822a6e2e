#pragma once
// The drawing surface of an editor: the background (a colour, and a picture loaded from a path,
// at its own size or stretched over the window), the figures of the editor's drawing painted
// bottom to top through the element model's one canvas routine (model/CanvasDrawing.h), and the
// selection frames with their resize handles. It paints for the canvas window it is given, at
// that window's size; the window makes the buffer and presents it.
//
// The drawing is the editor's; a canvas without an editor (the skin preview of the test driver)
// paints the drawing it was told directly. Borrows editor, drawing and window, which must outlive
// it or be detached first. UI thread only.

#include "model/CCanvasBase.h"
#include "model/COlePicture.h"

#include <string>

class CCanvasWndBase;
class CDrawingEditor;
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

    // Everything the window shows, in window coordinates: background, figures, handles.
    virtual void Draw(platform::gfx::DrawContext& dc);

    platform::gfx::Color GetBackColor() const override { return m_backColor; }
    void SetBackColor(platform::gfx::Color color) override { m_backColor = color; }
    std::string GetBackImage() const override { return m_backImage; }
    void SetBackImage(const std::string& path) override { m_backImage = path; }
    // Loads the background picture from the path as a file (never a built-in picture); a path
    // that names no readable picture leaves none.
    void LoadBackground() override;
    void ResetBackground() override;
    // RenderToBitmap of the canvas's own window; empty without one.
    platform::gfx::Bitmap Snapshot() override;
    // The background and the figures, without handles, in a new bitmap of that window's size;
    // empty for a width or height of 0 or less. When the bitmap cannot be made, the
    // out-of-memory box shows and the result is empty.
    platform::gfx::Bitmap RenderToBitmap(const CCanvasWndBase& window);

    // Stretches the background picture over the whole window from now on.
    void SetStretchBackground() { m_stretchBackground = true; }
    bool IsStretchBackground() const { return m_stretchBackground; }
    const COlePicture& GetBackPicture() const { return m_backPicture; }

    void SetEditor(CDrawingEditor* editor) { m_editor = editor; }
    CDrawingEditor* GetEditor() const { return m_editor; }
    // The drawing painted while no editor is set.
    void SetDrawing(const CFigureList* drawing) { m_drawing = drawing; }
    // The editor's drawing, or the one set without an editor; null for none.
    const CFigureList* GetDrawing() const;
    void SetWindow(CCanvasWndBase* window) { m_window = window; }
    CCanvasWndBase* GetWindow() const { return m_window; }

    // The three layers, each on its own, in window coordinates.
    void DrawBackground(platform::gfx::DrawContext& dc) const;
    void DrawFigures(platform::gfx::DrawContext& dc) const;
    // For each selected figure in selection order: its eight handles (blue outlines) unless it
    // is locked, then its frame, blue dots on white.
    void DrawSelectionHandles(platform::gfx::DrawContext& dc) const;

protected:
    COlePicture& BackPicture() { return m_backPicture; }
    // The size of the window painted now: the one rendered, else the canvas's own.
    platform::gfx::Size WindowSize() const;

private:
    CDrawingEditor* m_editor = nullptr;
    platform::gfx::Color m_backColor = 0xFFFFFF;
    COlePicture m_backPicture;
    bool m_stretchBackground = false;
    std::string m_backImage;
    const CFigureList* m_drawing = nullptr;
    CCanvasWndBase* m_window = nullptr;
    // The window RenderToBitmap paints for while it runs.
    const CCanvasWndBase* m_rendering = nullptr;
};
