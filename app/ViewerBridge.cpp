/*
 * Copies scenes into records of whole degrees and hotspot marks and passes these to a viewer. Both
 * functions that feed a viewer keep one order: unscale the canvas, build the records, rescale,
 * then call the viewer, because the hotspots' bounds are read while the records are built. The
 * records belong to the calling function and are freed when it returns.
 */
#include "app/ViewerBridge.h"

#include "core/CViewerBase.h"
#include "core/ViewerRecords.h"
#include "model/CFigureList.h"
#include "model/figure/CFigure.h"
#include "model/hotspot/CHotspotElement.h"
#include "project/CProject.h"
#include "project/CScene.h"

#include <vector>

namespace shell {

std::string HotspotTargetLabel(const CFigure& figure) {
    // The pointer form of dynamic_cast gives null for another kind of figure instead of throwing.
    const auto* hotspot = dynamic_cast<const CHotspotElement*>(&figure);
    return hotspot ? hotspot->GetTargetText() : std::string();
}

std::unique_ptr<CViewerSceneInfo> BuildViewerSceneInfo(const CScene& scene,
                                                       std::optional<int> initialPan,
                                                       const HotspotLabel& label) {
    auto info = std::make_unique<CViewerSceneInfo>();
    info->imagePath = scene.GetImagePath();
    info->kind = scene.GetKind();
    // The optional is tested, not its value, so a given pan of 0 still replaces the scene's. It is
    // taken as it is, without ToDegrees.
    info->initialPan =
        initialPan ? *initialPan : CViewerSceneInfo::ToDegrees(scene.GetInitialPan());
    info->initialTilt = CViewerSceneInfo::ToDegrees(scene.GetInitialTilt());
    info->initialFov = CViewerSceneInfo::ToDegrees(scene.GetInitialFov());
    info->maxPan = CViewerSceneInfo::ToDegrees(scene.GetMaxPan());
    info->minPan = CViewerSceneInfo::ToDegrees(scene.GetMinPan());
    info->maxTilt = CViewerSceneInfo::ToDegrees(scene.GetMaxTilt());
    info->minTilt = CViewerSceneInfo::ToDegrees(scene.GetMinTilt());
    info->maxFov = CViewerSceneInfo::ToDegrees(scene.GetMaxFov());
    info->minFov = CViewerSceneInfo::ToDegrees(scene.GetMinFov());
    info->loadingMode = scene.GetLoadingMode();
    info->viewerOption = scene.GetViewerOption();
    info->speed = scene.GetSpeed();
    const CFigureList& hotspots = scene.GetHotspots();
    for (int i = 0; i < hotspots.GetCount(); ++i) {
        const CFigure& figure = *hotspots.GetAt(i);
        // An empty label function gives the marks empty texts; calling it would throw.
        info->hotspots.push_back(CViewerHotspotInfo::FromBounds(
            figure.GetLeft(), figure.GetTop(), figure.GetWidth(), figure.GetHeight(),
            label ? label(figure) : std::string()));
    }
    return info;
}

bool ShowSceneInViewer(const CProject& project, const std::string& path, CViewerBase& viewer,
                       const CanvasScaling& canvas, const SceneViewAdjust& adjust,
                       const HotspotLabel& label) {
    const int index = project.FindSceneByPath(path);
    // Leaves before unscale runs, so that no path out of the function skips the matching rescale.
    if (index < 0) {
        return false;
    }
    if (canvas.unscale) {
        canvas.unscale();
    }
    const std::unique_ptr<CViewerSceneInfo> info = BuildViewerSceneInfo(
        *project.GetScenes()[static_cast<std::size_t>(index)], std::nullopt, label);
    if (canvas.rescale) {
        canvas.rescale();
    }
    // The adjust step changes this record alone; the scene is const and keeps its values.
    if (adjust) {
        adjust(*info);
    }
    viewer.ShowScene(*info);
    return true;
}

void LoadScenesIntoViewer(const CProject& project, CViewerBase& viewer, const CanvasScaling& canvas,
                          const HotspotLabel& label) {
    if (canvas.unscale) {
        canvas.unscale();
    }
    std::vector<std::unique_ptr<CViewerSceneInfo>> infos;
    for (const auto& scene : project.GetScenes()) {
        infos.push_back(BuildViewerSceneInfo(*scene, std::nullopt, label));
    }
    if (canvas.rescale) {
        canvas.rescale();
    }
    // These pointers own nothing: infos keeps the records alive until SetScenes has returned. A
    // project without scenes passes an empty list.
    std::vector<const CViewerSceneInfo*> records;
    records.reserve(infos.size());
    for (const auto& info : infos) {
        records.push_back(info.get());
    }
    viewer.SetScenes(records);
}

}  // namespace shell
