/*
 * Derives the tilt and field of view limits of cylinder pictures from pixel sizes and writes a
 * complete default view into a scene by kind. The two cylinder functions don't touch a scene;
 * their results can reach SetDefaultViewLimits through its input, where they are checked again.
 */
#include "editor/common/SceneViewLimits.h"

#include "project/CScene.h"

#include <algorithm>
#include <cmath>

namespace scenes {

namespace {

// The constant the published limits were always computed with; a more precise pi would move
// truncated slider ends for some picture sizes.
constexpr double kPi = 3.1415926;

// The radius is width / (2 * pi), so half the height over it is height * pi / width. Callers rule
// out a zero width first. A 4000 x 2000 picture gives about 57.5 degrees.
double HalfAngle(int imageWidth, int imageHeight) {
    return std::atan(static_cast<double>(imageHeight) * kPi / imageWidth);
}

// A limit that came from outside: NaN, infinity and values outside (0, ceiling] give the
// sphere's value.
double Sane(double value, double ceiling, double sphere) {
    return std::isfinite(value) && value > 0 && value <= ceiling ? value : sphere;
}

}  // namespace

double CylinderTiltLimit(int imageWidth, int imageHeight) {
    if (imageWidth <= 0 || imageHeight <= 0) {
        return kMaxTilt;
    }
    return HalfAngle(imageWidth, imageHeight) * 180 / kPi;
}

double CylinderMaxFov(int imageWidth, int imageHeight, int viewerWidth, int viewerHeight) {
    if (imageWidth <= 0 || imageHeight <= 0 || viewerWidth <= 0 || viewerHeight <= 0) {
        return kMaxFov;
    }
    const double a = HalfAngle(imageWidth, imageHeight);
    // The tangent is half the visible height at distance 1, and the viewer's aspect ratio turns it
    // into half the width. A 4000 x 2000 picture in an 800 x 600 viewer gives about 129 degrees.
    const double fov = 2 * std::atan(std::tan(a) * viewerWidth / viewerHeight) * 180 / kPi;
    return std::max(fov, static_cast<double>(kMinFov));
}

void SetDefaultViewLimits(CScene& scene, int kind, const ViewDefaultsInput& input) {
    // Kind and speed are set before the switch, so an unknown kind gets them too; the flat kind
    // sets its speed to 0 afterwards.
    scene.SetKind(kind);
    scene.SetSpeed(20);
    switch (kind) {
        case 0:
        case 4:
            scene.SetInitialPan(0);
            scene.SetMinPan(kMinPan);
            scene.SetMaxPan(kMaxPan);
            scene.SetInitialTilt(0);
            scene.SetMinTilt(kMinTilt);
            scene.SetMaxTilt(kMaxTilt);
            scene.SetInitialFov(100);
            scene.SetMinFov(kMinFov);
            scene.SetMaxFov(kMaxFov);
            return;
        case 1:
        case 3: {
            const double tilt = Sane(input.cylinderTiltLimit, kMaxTilt, kMaxTilt);
            // A cylinder's horizontal view may pass the sphere's 150, never a half turn.
            const double maxFov =
                std::max(Sane(input.cylinderMaxFov, 179.99, kMaxFov), static_cast<double>(kMinFov));
            scene.SetInitialPan(0);
            scene.SetMinPan(kMinPan);
            scene.SetMaxPan(kMaxPan);
            scene.SetInitialTilt(0);
            scene.SetMaxTilt(static_cast<float>(tilt));
            scene.SetMinTilt(static_cast<float>(-tilt));
            scene.SetMaxFov(static_cast<float>(maxFov));
            scene.SetMinFov(kMinFov);
            // The usual 100 would lie outside a narrower limit: with a maximum of 80 the scene
            // opens at 80.
            scene.SetInitialFov(static_cast<float>(std::min(100.0, maxFov)));
            return;
        }
        // Pan and tilt are pixels here, not degrees. A width of 801 starts at 400, by integer
        // division, within 0 to 801; negative sizes count as 0.
        case CScene::kFlatKind: {
            const int w = std::max(input.imageWidth, 0);
            const int h = std::max(input.imageHeight, 0);
            scene.SetInitialPan(static_cast<float>(w / 2));
            scene.SetInitialTilt(static_cast<float>(h / 2));
            scene.SetMinPan(0);
            scene.SetMaxPan(static_cast<float>(w));
            scene.SetMinTilt(0);
            scene.SetMaxTilt(static_cast<float>(h));
            // Clamped to the same 1 to 10000 that become the limits below, so a viewer width of 0
            // starts at 1.
            scene.SetInitialFov(static_cast<float>(std::clamp(input.viewerAreaWidth, 1, 10000)));
            scene.SetMinFov(1);
            scene.SetMaxFov(10000);
            scene.SetViewerOption(0);
            scene.SetSpeed(0);
            return;
        }
        default:
            return;
    }
}

}  // namespace scenes
