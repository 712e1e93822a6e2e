#pragma once
// The one place that turns a scene of the project into what a viewer shows: the nine view
// values truncated to whole degrees and one mark per hotspot at the centre of its bounds in
// image coordinates.

#include "editor/common/CShellServices.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class CFigure;
class CProject;
class CScene;
class CViewerBase;
class CViewerSceneInfo;

namespace shell {

// The text a hotspot gives for itself (its hint, or its target when the hint is empty).
using HotspotLabel = std::function<std::string(const CFigure&)>;

// The label both viewers give a hotspot's mark: the hotspot's target text; empty for a figure
// that is no hotspot.
std::string HotspotTargetLabel(const CFigure& figure);

// The record of the scene; initialPan replaces the scene's initial pan when given (the view
// editor passes its own).
std::unique_ptr<CViewerSceneInfo> BuildViewerSceneInfo(const CScene& scene,
                                                       std::optional<int> initialPan,
                                                       const HotspotLabel& label);

// Brings the hotspot canvas's figures to image coordinates while the marks are taken.
struct CanvasScaling {
    std::function<void()> unscale;
    std::function<void()> rescale;
};

// Hands the scene with the image path to the viewer, the record changed by the adjust step
// when one is given. A path no scene has leaves the viewer as it was and answers false.
bool ShowSceneInViewer(const CProject& project, const std::string& path, CViewerBase& viewer,
                       const CanvasScaling& canvas, const SceneViewAdjust& adjust,
                       const HotspotLabel& label);

// Hands one record per scene of the project, in scene order, to the viewer as its scene list.
void LoadScenesIntoViewer(const CProject& project, CViewerBase& viewer, const CanvasScaling& canvas,
                          const HotspotLabel& label);

}  // namespace shell
