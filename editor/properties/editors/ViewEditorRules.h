#pragma once
// The rules of the compass's view editor without its window: what the embedded direction
// dialog opens with, how the linked panorama's record is changed before the viewer shows it,
// and what OK hands back.
//
// The panorama shows with the scene's own settings but at the pan the editor opens at; OK
// hands back the viewer's pan truncated toward zero to whole degrees and the direction
// dialog's angle as it is. UI thread only.

#include "editor/properties/CValueEditors.h"

#include <string>

class CViewerSceneInfo;

// The direction dialog's arguments: the map picture with the compass picture on it, the
// compass's top-left corner in the map picture's pixels and its direction in degrees.
struct DirectionSetup {
    std::string mapImage;
    std::string compassImage;
    int x = 0;
    int y = 0;
    float angle = 0;

    bool operator==(const DirectionSetup&) const = default;
};

class CViewEditorCore {
public:
    // mapImage is the map page's picture (empty without one); mapScale the scale the map page
    // holds its figures at, and so the compass's place in the request (below 1 while the page
    // fits its picture into the window). The direction dialog shows the picture at its size.
    CViewEditorCore(std::string mapImage, ViewRequest request, float mapScale = 1.0f);

    const ViewRequest& GetRequest() const { return m_request; }
    DirectionSetup GetDirectionSetup() const;
    // The adjust step for the shell's record of the linked panorama.
    void AdjustScene(CViewerSceneInfo& scene) const;

    // Whole degrees toward zero; 0 for a pan that is no number, the nearest int beyond its
    // range.
    static int TruncatePan(double pan);
    // What OK hands back from the viewer's pan and the direction dialog's angle.
    ViewChoice Ok(double viewerPan, float directionAngle) const;

private:
    std::string m_mapImage;
    ViewRequest m_request;
    float m_mapScale;
};
