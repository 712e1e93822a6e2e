/*
 * Resets one counter per kind, in no required order; a kind left out would go on counting from the
 * numbers of the project read before.
 */
#include "model/hotspot/HotspotNumbering.h"

#include "model/hotspot/CCompass.h"
#include "model/hotspot/CMapHotspot.h"
#include "model/hotspot/CSceneHotspot.h"

void ResetHotspotNumbering() {
    CSceneImageHotspot::ResetNumbering();
    CSceneSoundHotspot::ResetNumbering();
    CSceneTourHotspot::ResetNumbering();
    CSceneUrlHotspot::ResetNumbering();
    CMapImageHotspot::ResetNumbering();
    CMapSoundHotspot::ResetNumbering();
    CMapTourHotspot::ResetNumbering();
    CMapUrlHotspot::ResetNumbering();
    CCompass::ResetNumbering();
}
