/*
 * Places the current-time marker by its left edge and draws it at the grid's current scale. MoveBy
 * passes a position above 0 through SetLeft to OnMoveEnd, which snaps it and reports the result to
 * the ruler and the time display. Draw reads the step, row height, path count and selected path
 * afresh each time, so it keeps no geometry that a zoom change could leave stale.
 */
#include "model/tourpath/CTimeMarker.h"

#include "model/CElementServices.h"
#include "model/CFigureList.h"
#include "model/tourpath/CPathIconElement.h"
#include "model/tourpath/GridGeometry.h"
#include "platform/gfx/DrawContext.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace gfx = platform::gfx;

namespace {

constexpr gfx::Color kLineColor = 0x0000FF;
constexpr gfx::Color kBarColor = 0x000000;

}  // namespace

CTimeMarker::CTimeMarker(int left, int top, int width, int height) {
    SetLeft(left);
    SetTop(top);
    SetWidth(width);
    SetHeight(height);
}

void CTimeMarker::OnMoveEnd() {
    // Integer division drops the remainder: at step 10, a left of 37 becomes 30. The step must not
    // be 0.
    const int snapped = (GetLeft() / g_TimeStep) * g_TimeStep;
    if (snapped != GetLeft()) SetLeft(snapped);
    CElementServices& services = CurrentElementServices();
    services.SetRulerMarkerPos(snapped);
    services.ShowMarkerTime(snapped);
}

void CTimeMarker::MoveBy(int x, int) {
    if (IsLocked()) return;
    if (x <= 0) {
        SetLeft(0);
        return;
    }
    SetLeft(x);
    OnMoveEnd();
}

std::unique_ptr<CFigure> CTimeMarker::CreateAt(int x, int y) const {
    return std::make_unique<CTimeMarker>(x, y, g_TimeStep, kCreatedHeight);
}

void CTimeMarker::SetBounds(int left, int, int, int) {
    SetRect(left, GetTop(), GetWidth(), GetHeight());
}

void CTimeMarker::Draw(gfx::DrawContext& dc) {
    CElementServices& services = CurrentElementServices();
    const int step = g_TimeStep;
    const int rowHeight = g_RowHeight;
    // Multiplied in 64 bits so that many paths cannot overflow before the clamp brings the result
    // into int range.
    const std::int64_t rows = static_cast<std::int64_t>(services.GetPaths().GetCount()) * rowHeight;
    const int bottom =
        static_cast<int>(std::clamp<std::int64_t>(rows, services.GetScreenHeight(), INT_MAX));
    const int left = GetLeft();

    gfx::DrawStateSaver saver(dc);
    if (m_playing) {
        dc.SetPen({kBarColor, 0, gfx::PenStyle::Solid});
        dc.SetBrush({kBarColor, gfx::BrushStyle::Solid});
        // At step 10 the bar runs from left + 3 to left + 5.
        const int barLeft = left + (step - 4) / 2;
        dc.Rectangle({barLeft, 0, barLeft + 2, bottom});
        return;
    }
    dc.SetPen({kLineColor, 0, gfx::PenStyle::Solid});
    dc.SetBrush({0, gfx::BrushStyle::Hollow});
    const int middle = left + step / 2;
    const CPathIconElement* selected = CPathIconElement::GetSelectedPath();
    // With no path selected, the box stands in row 0.
    const int rowTop = selected ? selected->GetTop() : 0;
    // Two pieces, so the line does not cross the box: with rowTop 40 and row height 20 it stops at
    // 41 and resumes at 61.
    dc.MoveTo({middle, 0});
    dc.LineTo({middle, rowTop + 1});
    dc.Rectangle({left + 1, rowTop + 1, left + step, rowTop + rowHeight});
    dc.MoveTo({middle, rowTop + 1 + rowHeight});
    dc.LineTo({middle, bottom});
}
