#include "editor/properties/editors/ViewEditorRules.h"

#include "core/ViewerRecords.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

CViewEditorCore::CViewEditorCore(std::string mapImage, ViewRequest request)
    : m_mapImage(std::move(mapImage)),
      m_request(std::move(request)) {}

DirectionSetup CViewEditorCore::GetDirectionSetup() const {
    return {m_mapImage, m_request.compassImage, m_request.mapLeft, m_request.mapTop,
            m_request.angle};
}

void CViewEditorCore::AdjustScene(CViewerSceneInfo& scene) const {
    scene.initialPan = m_request.pan;
}

int CViewEditorCore::TruncatePan(double pan) {
    if (std::isnan(pan)) return 0;
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(pan), kLow, kHigh));
}

ViewChoice CViewEditorCore::Ok(double viewerPan, float directionAngle) const {
    return {static_cast<double>(TruncatePan(viewerPan)), directionAngle};
}
