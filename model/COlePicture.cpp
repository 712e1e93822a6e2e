/*
 * Loads a picture from a file or a resource, decodes it and paints it, or fills with a plain
 * colour instead. File and resource loads both end in LoadFromBytes, which sets m_image; failures
 * come back as false, and running out of memory also shows a message. Drawing tests the colour
 * mode first, then the picture, then the pan mode, so a load must succeed or a colour be set
 * before anything is painted.
 */
#include "model/COlePicture.h"

#include "core/MessageBoxes.h"
#include "platform/fs/FileSystem.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

#include <cstdint>
#include <new>

namespace {

using platform::gfx::ClampCoordinate;
using platform::gfx::Rect;

}  // namespace

bool COlePicture::IsDefaultImageText(std::string_view path) const {
    const std::string text = platform::resources::LoadString(res::kStrDefaultImage);
    // Without the empty test, an empty path would match an empty resource text and count as the
    // default image.
    return !text.empty() && path == text;
}

bool COlePicture::LoadFromFile(std::string_view path) {
    m_colorMode = false;
    // Runs before the read, so a failed load does not bring the earlier picture back.
    Release();
    std::optional<platform::fs::Bytes> bytes;
    try {
        bytes = platform::fs::ReadFile(path);
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory();
        return false;
    }
    if (!bytes) return false;
    return LoadFromBytes(*bytes);
}

bool COlePicture::LoadFromResource(unsigned id, std::string_view type) {
    m_colorMode = false;
    Release();
    const auto library = platform::resources::CurrentResourceLibrary();
    if (!library) return false;
    if (type == "GIF") {
        const std::optional<platform::resources::PictureResource> gif = library->FindGif(id);
        return gif && LoadFromBytes(gif->bytes);
    }
    const std::optional<platform::resources::Bytes> bytes = library->FindBinary(type, id);
    return bytes && LoadFromBytes(*bytes);
}

bool COlePicture::LoadFileOrResource(std::string_view path, unsigned resourceId) {
    if (IsDefaultImageText(path)) return LoadFromResource(resourceId, "GIF");
    return LoadFromFile(path);
}

bool COlePicture::LoadFileOrColor(std::string_view path, platform::gfx::Color color) {
    if (IsDefaultImageText(path)) {
        m_color = color;
        // Drawing checks this flag before m_image, so the colour wins over a picture loaded
        // earlier, until the next load clears it.
        m_colorMode = true;
        return true;
    }
    return LoadFromFile(path);
}

bool COlePicture::LoadFromBytes(const std::vector<std::uint8_t>& bytes) {
    m_colorMode = false;
    Release();
    try {
        m_image = platform::imaging::Decode(bytes);
        return true;
    } catch (const platform::imaging::DecodeError& e) {
        // Other decode failures, such as a damaged picture, show no message; the caller learns of
        // them only from false.
        if (e.Failure() == platform::imaging::DecodeFailure::OutOfMemory) ShowOutOfMemory();
        return false;
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory();
        return false;
    }
}

bool COlePicture::Draw(platform::gfx::DrawContext& dc, const Rect& rect, int offsetX, int offsetY,
                       Stretch stretch) const {
    if (m_colorMode) {
        dc.FillRect(rect, m_color);
        return true;
    }
    if (!m_image) return false;
    const platform::gfx::Bitmap& pixels = m_image->pixels;
    const int w = pixels.Width();
    const int h = pixels.Height();
    // Copies unscaled: rect gives only the top-left corner, and both rectangles take the picture's
    // size. With rect.left 10, offsetX 50 and width 200, source columns 50 to 250 land on 10 to
    // 210. The 64-bit sums keep large offsets from overflowing before the clamp.
    if (m_panMode) {
        dc.StretchBlt({rect.left, rect.top, ClampCoordinate(std::int64_t{rect.left} + w),
                       ClampCoordinate(std::int64_t{rect.top} + h)},
                      pixels,
                      {offsetX, offsetY, ClampCoordinate(std::int64_t{offsetX} + w),
                       ClampCoordinate(std::int64_t{offsetY} + h)},
                      m_image->alpha);
        return true;
    }
    if (stretch == Stretch::Yes) {
        dc.StretchBlt(rect, pixels, {0, 0, w, h}, m_image->alpha);
        return true;
    }
    // Here the offsets move the destination, not the source, which starts at 0,0 with rect's size,
    // so nothing is scaled.
    const Rect dest = rect.Offset(offsetX, offsetY);
    dc.StretchBlt(dest, pixels, {0, 0, rect.Width(), rect.Height()}, m_image->alpha);
    return true;
}

bool COlePicture::DrawPart(platform::gfx::DrawContext& dc, const Rect& rect, int destX, int destY,
                           int sourceX, int sourceY) const {
    if (m_colorMode) {
        dc.FillRect(rect, m_color);
        return true;
    }
    if (!m_image) return false;
    // In pan mode nothing is painted, yet the answer is true.
    if (m_panMode) return true;
    dc.StretchBlt(rect.Offset(destX, destY), m_image->pixels,
                  {sourceX, sourceY, ClampCoordinate(std::int64_t{sourceX} + rect.Width()),
                   ClampCoordinate(std::int64_t{sourceY} + rect.Height())},
                  m_image->alpha);
    return true;
}
