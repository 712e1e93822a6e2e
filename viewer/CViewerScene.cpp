#include "viewer/CViewerScene.h"

#include "core/Exception.h"
#include "core/MessageBoxes.h"
#include "core/UserPaths.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ModalServices.h"
#include "resources/ResourceIds.h"
#include "viewer/CPicture.h"
#include "viewer/CPictureCache.h"

#include <new>
#include <optional>

namespace {

// The single-precision pi the scene's conversions are defined with.
constexpr float kPi = 3.1415927f;

// The loading boxes' texts were formed in a buffer of 1024 characters.
constexpr std::size_t kMaxBoxText = 1023;

void ShowPathBox(unsigned before, const std::string& path, unsigned after, unsigned caption) {
    std::string text = platform::resources::LoadString(before) + ShownPath(path) +
                       platform::resources::LoadString(after);
    if (text.size() > kMaxBoxText) text.resize(kMaxBoxText);
    OwnedMessageBox(platform::ui::kMbIconError, text, platform::resources::LoadString(caption));
}

// A viewer with a picture cache changes scenes often and draws them small (the thumbnail
// viewer): its panoramas carry their reductions. Without the memory for them the picture is
// still shown, from its full size.
std::shared_ptr<const CDibImage> MakeImageWithReductions(platform::gfx::Bitmap bitmap) {
    std::unique_ptr<const CPicturePyramid> reductions;
    try {
        reductions = std::make_unique<const CPicturePyramid>(bitmap);
    } catch (const std::bad_alloc&) {
        reductions.reset();
    }
    return std::make_shared<const CDibImage>(std::move(bitmap), std::move(reductions));
}

}  // namespace

CViewerScene::~CViewerScene() = default;

float CViewerScene::ToRendererUnits(float value) const {
    if (m_kind == kSpherical || m_kind == kCylindrical) return value * kPi / 180.0f;
    return value;
}

float CViewerScene::GetPan() const {
    if (m_kind == kSpherical || m_kind == kCylindrical) return ToRendererUnits(m_pan) + kPi;
    return m_pan;
}

// Every kind gets pi added to its pan limits, flat pictures included: the flat renderer's pan
// range is therefore shifted by three pixels, which the viewer has always lived with.
float CViewerScene::GetMaxPan() const { return ToRendererUnits(m_maxPan) + kPi; }
float CViewerScene::GetMinPan() const { return ToRendererUnits(m_minPan) + kPi; }

void CViewerScene::UpdateFrom(const CViewerScene& other) {
    if (&other == this) return;
    m_pan = other.m_pan;
    m_maxPan = other.m_maxPan;
    m_minPan = other.m_minPan;
    m_tilt = other.m_tilt;
    m_maxTilt = other.m_maxTilt;
    m_minTilt = other.m_minTilt;
    m_fov = other.m_fov;
    m_maxFov = other.m_maxFov;
    m_minFov = other.m_minFov;
    m_imagePath = other.m_imagePath;
    m_kind = other.m_kind;
    m_effect = other.m_effect;
    m_hotspots = other.m_hotspots;
}

bool CViewerScene::LoadImage(CPictureCache* cache) {
    m_image.reset();
    if (m_imagePath.empty()) return false;
    // Taken before the decode: a file written meanwhile then misses next time.
    const std::optional<CPictureCache::Stamp> stamp =
        cache ? CPictureCache::StampOf(m_imagePath) : std::nullopt;
    if (stamp) {
        m_image = cache->Find(m_imagePath, *stamp);
        if (m_image) return true;
    }
    try {
        CPicture picture;
        std::uint8_t* bits = nullptr;
        BitmapInfoHeader header;
        std::unique_ptr<platform::gfx::Bitmap> bitmap;
        if (picture.LoadFromFile(m_imagePath)) bitmap = picture.TakeBmpData(bits, header);
        // A file that could not be read, or a picture without pixels, is the file's error: the
        // renderers are never handed an empty image.
        if (!bitmap || bitmap->IsEmpty()) {
            ShowPathBox(res::kStrPictureMissingBefore, m_imagePath, res::kStrPictureMissingAfter,
                        res::kStrPictureMissingCaption);
            return false;
        }
        // The flat renderer samples a picture at its own scale only.
        m_image = cache && m_kind != kFlat ? MakeImageWithReductions(std::move(*bitmap))
                                           : std::make_shared<const CDibImage>(std::move(*bitmap));
        if (stamp) cache->Insert(m_imagePath, *stamp, m_image);
        return true;
    } catch (const OutOfMemoryException&) {
        ShowEm300OutOfMemory();
    } catch (const DecodeException&) {
        ShowPathBox(res::kStrPictureUnreadableBefore, m_imagePath, res::kStrPictureUnreadableAfter,
                    res::kStrPictureUnreadableCaption);
    } catch (const FIOException&) {
        ShowPathBox(res::kStrPictureMissingBefore, m_imagePath, res::kStrPictureMissingAfter,
                    res::kStrPictureMissingCaption);
    } catch (const ApplyResourceException&) {
        // No bitmap could be made for the picture: as far as the user can tell, memory ran out.
        ShowEm300OutOfMemory();
    } catch (const std::bad_alloc&) {
        ShowEm300OutOfMemory();
    }
    m_image.reset();
    return false;
}
