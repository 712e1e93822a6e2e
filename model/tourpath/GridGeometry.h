#pragma once
// The scale of the tour-path diagram: one row per path, in the path list pane and level with
// it in the frame grid, where a keyframe's horizontal position is its time. The frame figures,
// the path rows, the time marker, the tour-path page and the project reader and writer place
// and measure with these two values; nothing else keeps a copy. UI thread only.

// Pixels per second on the frame grid; 10 at start.
extern int g_TimeStep;
// Pixels per path row; 20 at start.
extern int g_RowHeight;

namespace tourpath {

// One of the tour-path page's four zoom settings.
struct GridZoom {
    int timeStep;
    int rowHeight;
    bool showThumbnails;
    friend bool operator==(const GridZoom&, const GridZoom&) = default;
};

constexpr int kZoomSettingCount = 4;

// The zoom setting 1 to 4: (10, 20, no), (40, 40, no), (20, 40, no), (40, 40, yes).
GridZoom ZoomSetting(int setting);
// Sets g_TimeStep and g_RowHeight to the setting's and returns it; the caller sets the frame
// figures' thumbnails flag and rescales the frames and rows.
GridZoom ApplyZoomSetting(int setting);

// The top of row r (row 0 is the slide-show path): r x row height. A row's element and every
// frame of its path stand there with the row height; a frame is a time step wide.
int RowTop(int row);
// The left edge of a frame at time t (whole seconds counted from 1): (t - 1) x time step.
int FrameLeft(int time);
// The time of a figure whose left edge is at x: x / time step + 1, integer division. The
// project writer stores each frame's time this way.
int TimeAt(int left);

}  // namespace tourpath
