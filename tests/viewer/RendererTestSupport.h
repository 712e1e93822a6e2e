#pragma once
// Scenes and output bitmaps for the renderer tests, made in memory.

#include "platform/gfx/Bitmap.h"
#include "viewer/CDibImage.h"
#include "viewer/CPicturePyramid.h"
#include "viewer/CViewerScene.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A scene of the kind holding `image` (no file behind it), with the default limits.
inline std::unique_ptr<CViewerScene> SceneWithImage(int kind, platform::gfx::Bitmap image,
                                                    std::string path = "\\scenes\\pano.jpg") {
    auto scene = std::make_unique<CViewerScene>();
    scene->SetKind(kind);
    scene->SetImagePath(std::move(path));
    scene->SetImage(std::make_unique<CDibImage>(std::move(image)));
    return scene;
}

// The same with the image's reductions, as a thumbnail viewer's pictures carry them.
inline std::unique_ptr<CViewerScene> SceneWithReducedImage(
    int kind, platform::gfx::Bitmap image, std::string path = "\\scenes\\pano.jpg") {
    auto scene = std::make_unique<CViewerScene>();
    scene->SetKind(kind);
    scene->SetImagePath(std::move(path));
    auto reductions = std::make_unique<const CPicturePyramid>(image);
    scene->SetImage(std::make_shared<const CDibImage>(std::move(image), std::move(reductions)));
    return scene;
}

// Bytes of an output bitmap in memory order.
inline std::vector<std::uint8_t> BytesOf(const platform::gfx::Bitmap& bitmap) {
    return {bitmap.Bits(), bitmap.Bits() + bitmap.ByteSize()};
}

}  // namespace testsupport
