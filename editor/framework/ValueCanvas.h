#pragma once
// The plain parts of the progress-bar value editor, whose drawing holds exactly one figure (the
// progress bar over the skin window's waiting picture) that is edited whether or not it is
// selected: its editor, its selection tool and where its canvas draws the picture.

#include "editor/framework/CCanvas.h"
#include "editor/framework/CDrawingEditor.h"
#include "editor/framework/CSelectionTool.h"
#include "platform/gfx/Geometry.h"

// Edited values always go to the drawing's first figure, then a repaint.
class CValueCanvasEditor : public CDrawingEditor {
public:
    using CDrawingEditor::CDrawingEditor;
    void ApplyProperties() override;
    // The move cursor over the bar, a resize cursor over its handles.
    bool OnSetCursor() override { return SetHandleCursor(); }
};

// After every click, lock or paste the drawing's first figure refills the properties window.
class CValueSelectionTool : public CSelectionTool {
public:
    void OnSelectionChanged() override;
};

// The progress-bar editor's canvas: a pale blue window with the skin window's waiting picture
// shrunk by the display scale (and further where it still does not fit), the bar and its
// handles over it.
class CValueCanvas : public CCanvas {
public:
    static constexpr platform::gfx::Color kBackColor = 0xE6F0FD;
    // The built-in waiting picture that the default-image text stands for.
    static constexpr unsigned kDefaultPicture = 336;

    CValueCanvas() { SetBackColor(kBackColor); }

    // The factor by which the dialog shrank the skin window to fit (at most 1).
    void SetScale(float scale) { m_scale = scale; }
    float GetScale() const { return m_scale; }

    void Draw(platform::gfx::DrawContext& dc) override;
    // The path as a file, or the built-in waiting picture for the default-image text.
    void LoadBackground() override;

private:
    float m_scale = 1.0f;
};

// The rectangle the value canvas stretches its picture into: the picture scaled by the display
// scale (sizes truncated) and centred in the window; when that does not fit, fitted further by
// the smaller of the two ratios (at most 1, in single precision) and centred, or put at the
// left or top edge where it fills the window. A length of 0 never limits the fit.
platform::gfx::Rect ValueCanvasPictureRect(platform::gfx::Size window, platform::gfx::Size picture,
                                           float displayScale);
