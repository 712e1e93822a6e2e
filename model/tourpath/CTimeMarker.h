#pragma once
// The marker of the current time on the tour-path page's frame grid: a red line through the
// whole grid with a hollow box around the marker's cell in the selected path's row, or a thin
// black bar while a path preview plays. There is one at a time; the page puts it first in the
// project's frame list, where every walk over the frames skips it. Its top stays 0: it moves
// along the time axis only. UI thread only.

#include "model/figure/CElement.h"

#include <memory>

class CTimeMarker : public CElement {
public:
    // The height the marker is created with; its drawing does not depend on it.
    static constexpr int kCreatedHeight = 1200;

    // The page's prototype: the element base only.
    CTimeMarker() = default;
    // Not playing, placed through the figure's setters.
    CTimeMarker(int left, int top, int width, int height);

    // Snaps down to the start of the marker's second, then tells the ruler and the page's time
    // display the new position.
    void OnMoveEnd() override;
    // Takes a position, not a step (the frame grid's tool passes the clicked point): nothing
    // when locked; x of 0 or less puts the marker at 0 without reporting it, a greater x puts
    // it there and reports through OnMoveEnd. y is ignored.
    void MoveBy(int x, int y) override;
    // A marker at (x, y), a time step wide and kCreatedHeight high.
    std::unique_ptr<CFigure> CreateAt(int x, int y) const override;
    // Only the left edge follows, whether locked or not; OnBoundsChanged is not called.
    void SetBounds(int left, int top, int width, int height) override;
    // Reaches down to the rows of every path and at least to the screen height.
    void Draw(platform::gfx::DrawContext& dc) override;

    // Set while a path preview plays, which draws the bar instead of the line and box.
    void SetPlaying(bool playing) { m_playing = playing; }
    bool IsPlaying() const { return m_playing; }

private:
    bool m_playing = false;
};
