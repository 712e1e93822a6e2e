#pragma once
// True for the scene jump hotspot, false for the scene's web address, tour and sound
// hotspots, true for every skin-control kind as its base answers. The link map draws a line
// for each hotspot of the current scene it accepts: the jumps to other scenes.

#include "model/CElementVisitor.h"

class CImageHotspotVisitor : public CElementVisitorTrue {
public:
    bool VisitSceneUrlHotspot(CSceneUrlHotspot*) override { return false; }
    bool VisitSceneTourHotspot(CSceneTourHotspot*) override { return false; }
    bool VisitSceneSoundHotspot(CSceneSoundHotspot*) override { return false; }
};
