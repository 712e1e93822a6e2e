/*
 * Holds the grid's scale and converts rows and times to pixels and back. The conversions read the
 * scale at each call, so positions computed before ApplyZoomSetting no longer match after it.
 */
#include "model/tourpath/GridGeometry.h"

#include "platform/Assert.h"

#include <array>

int g_TimeStep = 10;
int g_RowHeight = 20;

namespace tourpath {

namespace {

constexpr std::array<GridZoom, kZoomSettingCount> kZoomSettings{{
    {10, 20, false},
    {40, 40, false},
    {20, 40, false},
    {40, 40, true},
}};

}  // namespace

GridZoom ZoomSetting(int setting) {
    BV_ASSERT(setting >= 1 && setting <= kZoomSettingCount, "zoom settings run from 1 to 4");
    return kZoomSettings[static_cast<std::size_t>(setting - 1)];
}

GridZoom ApplyZoomSetting(int setting) {
    const GridZoom zoom = ZoomSetting(setting);
    g_TimeStep = zoom.timeStep;
    g_RowHeight = zoom.rowHeight;
    return zoom;
}

int RowTop(int row) { return row * g_RowHeight; }

// At step 10, time 3 gives 20; TimeAt returns 3 for 20 to 29.
int FrameLeft(int time) { return (time - 1) * g_TimeStep; }

int TimeAt(int left) {
    BV_ASSERT(g_TimeStep > 0, "the time step is one of the zoom settings'");
    return left / g_TimeStep + 1;
}

}  // namespace tourpath
