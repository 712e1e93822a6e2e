#pragma once
// What the application and the pages hand to a viewer: a scene with its hotspots and the frames
// of a tour path. Plain records; a viewer copies what it needs during the call.

#include <memory>
#include <string>
#include <vector>

// One hotspot of a scene: the centre of its bounds and its label.
class CViewerHotspotInfo {
public:
    CViewerHotspotInfo() = default;
    virtual ~CViewerHotspotInfo() = default;

    // The centre of bounds (left, top, width, height), halves by integer division.
    static std::unique_ptr<CViewerHotspotInfo> FromBounds(int left, int top, int width, int height,
                                                          std::string label);

    int x = 0;
    int y = 0;
    std::string label;
};

// One scene. The nine view values are whole degrees, truncated toward zero from the scene's
// floats (SetViewValues does that). The record owns its hotspot records.
class CViewerSceneInfo {
public:
    CViewerSceneInfo() = default;
    virtual ~CViewerSceneInfo() = default;

    // Truncates toward zero: -10.7 gives -10, 150.9 gives 150.
    static int ToDegrees(float value);

    std::string imagePath;
    int kind = 0;
    int initialPan = 0;
    int initialTilt = 0;
    int initialFov = 0;
    int maxPan = 0;
    int minPan = 0;
    int maxTilt = 0;
    int minTilt = 0;
    int maxFov = 0;
    int minFov = 0;
    int loadingMode = 0;
    int viewerOption = 0;
    int speed = 0;
    std::vector<std::unique_ptr<CViewerHotspotInfo>> hotspots;
};

// One keyframe of a tour path.
class CPathFrameInfo {
public:
    CPathFrameInfo() = default;
    virtual ~CPathFrameInfo() = default;

    std::string sceneFile;
    float pan = 0.0f;
    float tilt = 0.0f;
    float fov = 0.0f;
    bool direction = false;
    bool flatScene = false;  // the frame's scene is a flat picture (kind 2)
    int time = 0;            // whole seconds on the tour-path timeline
};
