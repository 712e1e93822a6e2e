#pragma once
// The hotspot marks the renderers draw over a view: a white circle of radius 10 with a red
// outline around each hotspot's centre and its text below, in the draw context's default font
// (black on an opaque white background).

#include "platform/gfx/Geometry.h"
#include "viewer/CViewerScene.h"

#include <vector>

namespace platform::gfx {
class Bitmap;
}

namespace viewer_detail {

// positions[i] is the output position (row from the top) of hotspots[i]. Positions outside the
// bitmap draw nothing visible; coordinates beyond the 16-bit range are held at its ends, so a
// far-off hotspot never wraps around onto the view.
void DrawHotspotMarks(platform::gfx::Bitmap& output,
                      const std::vector<CViewerScene::Hotspot>& hotspots,
                      const std::vector<platform::gfx::Point>& positions);

}  // namespace viewer_detail
