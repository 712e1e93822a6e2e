/*
 * Draws a band of numbered time columns that follows a scrolled grid, and lets the mouse move the
 * time marker along it. A change of position, size or marker x ends in Invalidate, which renders
 * the part inside the pane into m_frame and hands that bitmap to the surface. A press or drag runs
 * through ToRulerX and MoveMarkerTo, where the marker figure settles the final column. Columns
 * count from 0, their labels from 1.
 */
#include "editor/pages/path/CTimelineRuler.h"

#include "core/MessageBoxes.h"
#include "editor/framework/CGridCanvas.h"
#include "editor/pages/path/PathTimeline.h"
#include "model/tourpath/CTimeMarker.h"
#include "platform/gfx/DrawContext.h"
#include "platform/gfx/SystemColors.h"

#include <algorithm>
#include <new>
#include <string>

namespace gfx = platform::gfx;
namespace ui = platform::ui;

CTimelineRuler::CTimelineRuler(const CGridSource& source) : m_source(&source) {}

CTimelineRuler::~CTimelineRuler() = default;

bool CTimelineRuler::Create(ui::WindowHandle parent) {
    m_surface = ui::CreateSurface(parent, GetVisibleRect(), *this);
    return m_surface != nullptr;
}

void CTimelineRuler::Show() {
    if (m_surface) m_surface->Show();
}

void CTimelineRuler::SetParentClientSize(gfx::Size size) {
    m_parentClient = size;
    if (m_surface) m_surface->SetRect(GetVisibleRect());
    Invalidate();
}

void CTimelineRuler::MoveTo(const gfx::Rect& rect) {
    m_rect = rect;
    if (m_surface) m_surface->SetRect(GetVisibleRect());
    Invalidate();
}

void CTimelineRuler::ScrollBy(int dx) {
    MoveTo({pathtime::Add(m_rect.left, dx), m_rect.top, pathtime::Add(m_rect.right, dx),
            m_rect.bottom});
}

// By width, so that a ruler saturated at the int range keeps a width that fits it.
void CTimelineRuler::Widen(int dw) { SetWidth(pathtime::Add(GetWidth(), dw)); }

void CTimelineRuler::SetWidth(int width) {
    gfx::Rect rect = m_rect;
    rect.right = pathtime::Add(rect.left, width);
    MoveTo(rect);
}

// Until SetParentClientSize has run, the whole logical rectangle counts as visible. After that it
// is cut to the pane: a ruler from -300 to 900 in a pane 400 wide leaves 0 to 400.
gfx::Rect CTimelineRuler::GetVisibleRect() const {
    if (!m_parentClient) return m_rect;
    return m_rect.Intersect({0, 0, m_parentClient->width, m_parentClient->height});
}

// Changes just the x the ruler draws; the figure stays where it is and the hook isn't called,
// unlike in MoveMarkerTo.
void CTimelineRuler::SetMarkerPos(int x) {
    m_markerX = x;
    Invalidate();
}

void CTimelineRuler::MoveMarkerTo(int x) {
    if (!m_marker) return;
    // The inner max keeps the upper bound at 0 or more for a ruler of width 0, because std::clamp
    // needs ordered bounds.
    x = std::clamp(x, 0, std::max(0, GetWidth() - 1));
    m_marker->SetLeft(x);
    // The marker snaps to its column and tells the ruler and the time text where it stands.
    m_marker->OnMoveEnd();
    // Read back after OnMoveEnd, since the snap may have changed the x that was set.
    m_markerX = m_marker->GetLeft();
    Invalidate();
    if (m_markerMoved) m_markerMoved();
}

// The surface begins where the visible part does, so the hidden left part is added back. With the
// ruler's left at -300 and the visible left at 0, a press at 25 means ruler x 325.
int CTimelineRuler::ToRulerX(int surfaceX) const {
    const gfx::Rect visible = GetVisibleRect();
    const int origin = visible.IsEmpty() ? 0 : visible.left - m_rect.left;
    return pathtime::Add(surfaceX, origin);
}

void CTimelineRuler::OnLButtonDown(const ui::MouseEvent& e) {
    if (m_surface) m_surface->CaptureMouse();
    m_dragging = true;
    MoveMarkerTo(ToRulerX(e.x));
}

void CTimelineRuler::OnMouseMove(const ui::MouseEvent& e) {
    if (m_dragging) MoveMarkerTo(ToRulerX(e.x));
}

// The drag ends even when the capture is already gone; it is released only while this surface
// still holds it.
void CTimelineRuler::OnLButtonUp(const ui::MouseEvent&) {
    m_dragging = false;
    if (m_surface && m_surface->HasCapture()) m_surface->ReleaseMouse();
}

void CTimelineRuler::DrawLabel(gfx::DrawContext& dc, int column, int seconds) const {
    const int width = m_source->GetColumnWidth();
    const std::string text = std::to_string(seconds);
    const int textWidth = dc.GetTextExtent(text).width;
    // Multiplied in 64 bits, because a far column times its width can exceed int before Saturate
    // cuts it back.
    const int left = pathtime::Saturate(static_cast<std::int64_t>(column) * width);
    // Text wider than its column starts 1 pixel in and runs over the right edge. Otherwise it is
    // centred: 6 pixels of text in a 20-pixel column start at 7 + 1 = 8.
    dc.TextOut({pathtime::Add(left, std::max(0, (width - textWidth) / 2) + 1), 5}, text);
}

void CTimelineRuler::Draw(gfx::DrawContext& dc) const {
    const int width = m_source->GetColumnWidth();
    // The divisions below need a positive column width.
    if (width <= 0) return;
    const int left = m_source->GetVisibleLeft();
    const int right = m_source->GetVisibleRight();
    const int columns = GetWidth() / width;
    gfx::DrawStateSaver saver(dc);
    dc.SetBackgroundMode(gfx::BackgroundMode::Transparent);
    const gfx::Rect band{left, 0, right, kHeight};
    dc.FillRect(band, gfx::SystemColor(gfx::SysColor::Face3D));
    dc.DrawEdge(band, gfx::edge::kRaised, gfx::edge::kRect);

    // Ticks and labels of the visible columns only: the walk starts at the range's left.
    dc.SetPen({kTickColor, 0, gfx::PenStyle::Solid});
    // Rounds up to the first column edge at or after the left: with left 50 and width 20, 69 / 20
    // gives 3, so x 60. The ruler's own two ends get no tick.
    const int firstTick = std::max(1, left <= 0 ? 1 : (left + width - 1) / width);
    const int lastTick = std::min(columns - 1, right / width);
    for (int k = firstTick; k <= lastTick; ++k) {
        const int x = k * width;
        dc.MoveTo({x, 3});
        dc.LineTo({x, 5});
        dc.MoveTo({x, 18});
        dc.LineTo({x, 20});
    }
    dc.SetTextColor(0x000000);
    // A label spills over its column's edges, so columns just outside the range count too.
    const auto inRange = [&](int column) {
        const std::int64_t x = static_cast<std::int64_t>(column) * width;
        return x + width >= static_cast<std::int64_t>(left) - width &&
               x <= static_cast<std::int64_t>(right) + width;
    };
    if (columns >= 1 && inRange(0)) DrawLabel(dc, 0, 1);
    if (columns >= 5 && inRange(4)) DrawLabel(dc, 4, 5);
    // Starts at 2 because the labels 1 and 5 are drawn above. The walk begins a step early and
    // inRange drops what is too far out: left 1000 and width 20 give 50 / 5 - 1 = 9, whose label
    // 45 is skipped, while 50 in column 49 is drawn.
    const int firstFive = std::max(2, (std::max(left, 0) / width) / 5 - 1);
    const int lastFive = std::min(columns / 5, right / width / 5 + 2);
    for (int k = firstFive; k <= lastFive; ++k) {
        if (inRange(5 * k - 1)) DrawLabel(dc, 5 * k - 1, 5 * k);
    }

    if (m_playing) {
        dc.SetPen({kPlayingColor, 0, gfx::PenStyle::Solid});
        dc.SetBrush({kPlayingColor, gfx::BrushStyle::Solid});
        const int barLeft = pathtime::Add(m_markerX, (width - 4) / 2);
        dc.Rectangle({barLeft, 2, pathtime::Add(barLeft, 2), kHeight - 2});
    } else {
        dc.SetPen({kMarkerColor, 0, gfx::PenStyle::Solid});
        dc.SetBrush({0, gfx::BrushStyle::Hollow});
        dc.Rectangle(
            {pathtime::Add(m_markerX, 1), 2, pathtime::Add(m_markerX, width), kHeight - 2});
    }
}

// The returned bitmap is the member buffer, which the next call paints over or replaces. It is
// reallocated when the visible size changes.
const gfx::Bitmap& CTimelineRuler::Render() {
    const gfx::Rect visible = GetVisibleRect();
    if (visible.IsEmpty()) {
        m_frame = {};
        return m_frame;
    }
    try {
        if (m_frame.Width() != visible.Width() || m_frame.Height() != visible.Height())
            m_frame = gfx::Bitmap(visible.Width(), visible.Height());
    } catch (const std::bad_alloc&) {
        m_frame = {};
        if (!m_outOfMemoryShown) {
            // Set before the box opens, so a paint that arrives meanwhile doesn't open a second
            // one.
            m_outOfMemoryShown = true;
            ShowOutOfMemory(m_surface ? m_surface->GetHandle() : nullptr);
        }
        return m_frame;
    }
    m_outOfMemoryShown = false;
    gfx::DrawContext dc(m_frame);
    // The buffer starts where the visible part does.
    dc.SetOrigin({-(visible.left - m_rect.left), 0});
    Draw(dc);
    return m_frame;
}

// Renders at once instead of waiting for OnPaint, so state that Draw reads must be set before the
// call.
void CTimelineRuler::Invalidate() {
    if (!m_surface) return;
    const gfx::Bitmap& frame = Render();
    if (!frame.IsEmpty()) m_surface->Present(frame, ui::PresentMode::Later);
}

void CTimelineRuler::OnPaint(ui::Surface& surface) {
    const gfx::Bitmap& frame = Render();
    if (!frame.IsEmpty()) surface.Present(frame, ui::PresentMode::Later);
}
