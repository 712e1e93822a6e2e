/*
 * Paints in layers, each covering the one before: background, grid, figures, then the drawing's
 * first figure again. Scale and visible range come from the source, and pen changes are confined
 * by state savers.
 */
#include "editor/framework/CGridCanvas.h"

#include "model/CFigureList.h"
#include "model/figure/CFigure.h"
#include "platform/gfx/DrawContext.h"

#include <algorithm>

namespace gfx = platform::gfx;

void CGridCanvas::Draw(gfx::DrawContext& dc) {
    const gfx::Size window = WindowSize();
    dc.FillRect({m_source->GetVisibleLeft(), 0, m_source->GetVisibleRight(), window.height},
                GetBackColor());
    DrawGrid(dc);
    m_source->DrawFigurePass([&] { DrawFigures(dc); });
    const CFigureList* drawing = GetDrawing();
    if (drawing && drawing->GetFirst()) {
        gfx::DrawStateSaver saver(dc);
        drawing->GetFirst()->Paint(dc);
    }
}

void CGridCanvas::DrawGrid(gfx::DrawContext& dc) const {
    const int column = m_source->GetColumnWidth();
    const int row = m_source->GetRowHeight();
    // Must precede the divisions below, which a zero column or row would break.
    if (column <= 0 || row <= 0) return;
    const int width = WindowSize().width;
    const int columns = width / column;
    const int height = row * m_source->GetPathCount();
    const int visibleLeft = m_source->GetVisibleLeft();
    const int visibleRight = m_source->GetVisibleRight();

    gfx::DrawStateSaver saver(dc);
    dc.SetPen({kGridColor, 0, gfx::PenStyle::Solid});
    // Only the columns in the visible range: i from the first with column * i >= left.
    const int first = std::max(1, visibleLeft <= 0 ? 1 : (visibleLeft + column - 1) / column);
    // With width 1000, column 100 and a visible range of 250 to 620, first is 3 and last is min(9,
    // 6) = 6.
    const int last = std::min(columns - 1, visibleRight / column);
    for (int i = first; i <= last; ++i) {
        const int x = column * i;
        dc.MoveTo({x, 0});
        dc.LineTo({x, height});
        // For i = 5 and column 100 the band starts at 401, leaving the line at 400 uncovered.
        if (i % 5 == 0) dc.FillRect({column * (i - 1) + 1, 0, column * i, height}, kBandColor);
    }
    // The rows span the whole width; outside the clip nothing would show, so they stop there.
    const gfx::Rect clip = dc.GetClip();
    const int from = std::max(0, clip.left);
    const int to = std::min(width, clip.right);
    if (from >= to) return;
    // The <= adds the closing line: three paths of height 20 give lines at 0, 20, 40 and 60.
    for (int j = 0; j <= height / row; ++j) {
        dc.MoveTo({from, row * j});
        dc.LineTo({to, row * j});
    }
}
