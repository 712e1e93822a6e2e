#pragma once
// The band of second marks above the tour-path page's frame grid: a tick per column, the
// numbers 1, 5, 10, 15, ... centred in the columns of those seconds, and the time marker's
// column framed in red (a thin black bar while a path plays). A click or a drag moves the time
// marker to the column under the pointer; the mouse is captured from the press to the release.
//
// Like the canvas window it is a surface child with a logical rectangle in its pane, far wider
// than a window may be; only the part inside the pane exists as a surface. It paints only the
// timeline's visible range, into a buffer of that part's width, so a long timeline costs no
// more than a short one. Column width and visible range are read at every paint from the grid
// source. Borrows the source and the marker. UI thread only.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/Surface.h"

#include <functional>
#include <memory>
#include <optional>

class CGridSource;
class CTimeMarker;

namespace platform::gfx {
class DrawContext;
}

class CTimelineRuler : private platform::ui::SurfaceClient {
public:
    static constexpr int kHeight = 23;
    static constexpr platform::gfx::Color kTickColor = 0x808080;
    static constexpr platform::gfx::Color kMarkerColor = 0x0000FF;
    static constexpr platform::gfx::Color kPlayingColor = 0x000000;

    // Width 0 until the pane sizes it; not dragging, not playing, marker x 0.
    explicit CTimelineRuler(const CGridSource& source);
    ~CTimelineRuler() override;
    CTimelineRuler(const CTimelineRuler&) = delete;
    CTimelineRuler& operator=(const CTimelineRuler&) = delete;

    // Makes the surface as a child of the parent over the visible part, hidden; false when the
    // toolkit made none (the ruler is then a size only).
    bool Create(platform::ui::WindowHandle parent);
    void Show();
    platform::ui::Surface* GetSurface() const { return m_surface.get(); }

    // The pane's client size, which cuts the surface.
    void SetParentClientSize(platform::gfx::Size size);
    // The logical rectangle in the pane: placed, moved by a scroll, widened, given a width.
    void MoveTo(const platform::gfx::Rect& rect);
    void ScrollBy(int dx);
    void Widen(int dw);
    void SetWidth(int width);
    int GetWidth() const { return m_rect.Width(); }
    platform::gfx::Rect GetLogicalRect() const { return m_rect; }
    // The part of the logical rectangle inside the pane, in pane coordinates.
    platform::gfx::Rect GetVisibleRect() const;

    void SetMarkerFigure(CTimeMarker* marker) { m_marker = marker; }
    // Stores the marker x and repaints.
    void SetMarkerPos(int x);
    int GetMarkerPos() const { return m_markerX; }
    // The next paint draws the playing bar (true) or the red frame.
    void SetPlaying(bool playing) { m_playing = playing; }
    bool IsPlaying() const { return m_playing; }
    bool IsDragging() const { return m_dragging; }
    // Moves the time marker to the column under x, x taken within 0 .. width - 1 (a drag that
    // left the ruler stops at its ends); the marker reports itself to the ruler and the time
    // text, and the grid repaints through the hook.
    void MoveMarkerTo(int x);
    void SetMarkerMovedHook(std::function<void()> hook) { m_markerMoved = std::move(hook); }

    // Paints the visible range in ruler coordinates.
    void Draw(platform::gfx::DrawContext& dc) const;
    // The visible part as the surface shows it; empty when nothing is visible or no buffer
    // could be made (the out-of-memory box shows once until a paint succeeds again).
    const platform::gfx::Bitmap& Render();
    void Invalidate();

    // Surface events in the surface's client coordinates, also for tests without a surface.
    void OnLButtonDown(const platform::ui::MouseEvent& e) override;
    void OnMouseMove(const platform::ui::MouseEvent& e) override;
    void OnLButtonUp(const platform::ui::MouseEvent& e) override;

private:
    void OnPaint(platform::ui::Surface& surface) override;
    int ToRulerX(int surfaceX) const;
    void DrawLabel(platform::gfx::DrawContext& dc, int column, int seconds) const;

    const CGridSource* m_source;
    CTimeMarker* m_marker = nullptr;
    std::function<void()> m_markerMoved;
    std::unique_ptr<platform::ui::Surface> m_surface;
    platform::gfx::Rect m_rect;
    std::optional<platform::gfx::Size> m_parentClient;
    platform::gfx::Bitmap m_frame;
    int m_markerX = 0;
    bool m_dragging = false;
    bool m_playing = false;
    bool m_outOfMemoryShown = false;
};
