/*
 * Prepares what the view editor's two panes open with and turns their final state into a
 * ViewChoice. The request is kept unchanged throughout; the viewer's pan and the dialog's angle
 * come in only through Ok.
 */
#include "editor/properties/editors/ViewEditorRules.h"

#include "core/ViewerRecords.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// A coordinate the map page holds scaled, on the picture itself: the nearest pixel, within the
// int range.
int OnPicture(int held, float scale) {
    // Written as a negation so that a NaN scale is caught along with zero and negative ones; the
    // coordinate is then used as held.
    if (!(scale > 0.0f) || scale == 1.0f) return held;
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    // A held 101 at scale 0.75 is 134.67 on the picture and rounds to 135.
    return static_cast<int>(std::clamp(std::round(held / static_cast<double>(scale)), kLow, kHigh));
}

}  // namespace

CViewEditorCore::CViewEditorCore(std::string mapImage, ViewRequest request, float mapScale)
    : m_mapImage(std::move(mapImage)),
      m_request(std::move(request)),
      m_mapScale(mapScale) {}

DirectionSetup CViewEditorCore::GetDirectionSetup() const {
    return {m_mapImage, m_request.compassImage, OnPicture(m_request.mapLeft, m_mapScale),
            OnPicture(m_request.mapTop, m_mapScale), m_request.angle};
}

// Makes the viewer start at the requested pan instead of the scene's own.
void CViewEditorCore::AdjustScene(CViewerSceneInfo& scene) const {
    scene.initialPan = m_request.pan;
}

int CViewEditorCore::TruncatePan(double pan) {
    if (std::isnan(pan)) return 0;
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    // Cuts toward zero: 359.9 becomes 359 and -0.5 becomes 0. Clamping comes before the cast,
    // which is undefined outside the int range.
    return static_cast<int>(std::clamp(std::trunc(pan), kLow, kHigh));
}

ViewChoice CViewEditorCore::Ok(double viewerPan, float directionAngle) const {
    return {static_cast<double>(TruncatePan(viewerPan)), directionAngle};
}
