#pragma once
// The view limits the scene pages give a scene: the fixed bounds of spherical scenes, the
// limits of a cylindrical picture and the defaults of a scene of each panorama kind. Plain
// arithmetic; every answer is finite, whatever sizes it is given.

#include <string>

class CScene;

namespace scenes {

// Whole degrees.
inline constexpr int kMinPan = -180;
inline constexpr int kMaxPan = 180;
inline constexpr int kMinTilt = -90;
inline constexpr int kMaxTilt = 90;
inline constexpr int kMinFov = 30;
inline constexpr int kMaxFov = 150;

// The tilt limit of a cylinder picture of the pixel size, in degrees: a cylinder of width W
// spans 360 degrees, so half the height subtends atan(H * pi / W). The spherical 90 for a size
// with a side of 0 or less.
double CylinderTiltLimit(int imageWidth, int imageHeight);
// The horizontal field of view at which a viewer of the size sees the picture's whole height;
// never below kMinFov. The spherical 150 for an image or viewer side of 0 or less.
double CylinderMaxFov(int imageWidth, int imageHeight, int viewerWidth, int viewerHeight);

// What the defaults of a kind take from outside the scene.
struct ViewDefaultsInput {
    double cylinderTiltLimit = kMaxTilt;
    double cylinderMaxFov = kMaxFov;
    int imageWidth = 0;  // flat pictures
    int imageHeight = 0;
    int viewerAreaWidth = 0;
};

// Gives the scene the kind, speed 20 and the kind's default view: kinds 0 and 4 the sphere's,
// 1 and 3 the cylinder's, 2 the flat picture's centre (viewer option 0, speed 0); any other
// kind keeps its view values. A non-finite or out-of-range cylinder limit counts as the
// sphere's.
void SetDefaultViewLimits(CScene& scene, int kind, const ViewDefaultsInput& input);

}  // namespace scenes
