#pragma once
// The canvas of the tour-path page's frame grid: instead of a background picture a time grid,
// one column per second and one row per tour path, behind the frames, every fifth one-second
// band shaded, and the drawing's bottom figure (the time marker) painted once more on top of
// all others. No selection handles. Scale and visible range are read at every paint.
//
// Drawing cost follows the visible range, not the window's width: columns outside it are not
// visited and rows are drawn across the clip only, so a grid tens of thousands of pixels wide
// repaints as fast as its visible part. UI thread only.

#include "editor/framework/CCanvas.h"

#include <functional>

// What the grid reads of the tour-path page.
class CGridSource {
public:
    virtual ~CGridSource() = default;
    // The visible range of the grid in window coordinates, both edges included.
    virtual int GetVisibleLeft() const = 0;
    virtual int GetVisibleRight() const = 0;
    // Pixels per second and per tour path.
    virtual int GetColumnWidth() const = 0;
    virtual int GetRowHeight() const = 0;
    virtual int GetPathCount() const = 0;
    // Draws the figures through draw(): a source may prepare what every figure asks during
    // one pass.
    virtual void DrawFigurePass(const std::function<void()>& draw) const { draw(); }
};

class CGridCanvas : public CCanvas {
public:
    static constexpr platform::gfx::Color kBandColor = 0xE4E8EA;
    static constexpr platform::gfx::Color kGridColor = 0xC8C8C8;

    // The source is borrowed and must outlive the canvas.
    explicit CGridCanvas(const CGridSource& source) : m_source(&source) {}

    void Draw(platform::gfx::DrawContext& dc) override;

private:
    void DrawGrid(platform::gfx::DrawContext& dc) const;

    const CGridSource* m_source;
};
