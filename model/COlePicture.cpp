#include "model/COlePicture.h"

#include "platform/fs/FileSystem.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace {

using Bytes = platform::fs::Bytes;

struct PixelSize {
    int width;
    int height;
};

// Pictures larger than this on either side are refused as damaged.
constexpr std::uint32_t kMaxSide = 0x7FFFFFFF;

std::uint32_t Be16(const Bytes& b, std::size_t at) { return (b[at] << 8) | b[at + 1]; }
std::uint32_t Le16(const Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t Be32(const Bytes& b, std::size_t at) {
    return (static_cast<std::uint32_t>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}
std::uint32_t Le32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

bool StartsWith(const Bytes& b, const char* magic, std::size_t size) {
    return b.size() >= size && std::memcmp(b.data(), magic, size) == 0;
}

std::optional<PixelSize> Checked(std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PixelSize> PngSize(const Bytes& b) {
    if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    return Checked(Be32(b, 16), Be32(b, 20));
}

std::optional<PixelSize> GifSize(const Bytes& b) {
    if (b.size() < 10) return std::nullopt;
    return Checked(Le16(b, 6), Le16(b, 8));
}

std::optional<PixelSize> BmpSize(const Bytes& b) {
    if (b.size() < 18) return std::nullopt;
    const std::uint32_t header = Le32(b, 14);
    if (header == 12) {
        if (b.size() < 22) return std::nullopt;
        return Checked(Le16(b, 18), Le16(b, 20));
    }
    if (header < 40 || b.size() < 26) return std::nullopt;
    const auto width = static_cast<std::int32_t>(Le32(b, 18));
    const auto height = static_cast<std::int32_t>(Le32(b, 22));  // negative: rows top-down
    if (width <= 0 || height == 0 || height == INT32_MIN) return std::nullopt;
    return Checked(static_cast<std::uint32_t>(width),
                   static_cast<std::uint32_t>(height < 0 ? -height : height));
}

// Walks the markers up to the first start-of-frame, which holds the size.
std::optional<PixelSize> JpegSize(const Bytes& b) {
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before a frame
        const std::uint32_t length = Be16(b, at + 2);
        if (length < 2) return std::nullopt;
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                                  marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (length < 7 || at + 9 > b.size()) return std::nullopt;
            return Checked(Be16(b, at + 7), Be16(b, at + 5));
        }
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<PixelSize> PictureSize(const Bytes& b) {
    if (StartsWith(b, "\x89PNG\r\n\x1a\n", 8)) return PngSize(b);
    if (StartsWith(b, "GIF87a", 6) || StartsWith(b, "GIF89a", 6)) return GifSize(b);
    if (StartsWith(b, "BM", 2)) return BmpSize(b);
    if (StartsWith(b, "\xFF\xD8", 2)) return JpegSize(b);
    return std::nullopt;
}

}  // namespace

bool COlePicture::LoadFromFile(std::string_view path) {
    m_valid = false;
    m_width = 0;
    m_height = 0;
    auto bytes = platform::fs::ReadFile(path);
    if (!bytes) return false;
    auto size = PictureSize(*bytes);
    if (!size) return false;
    m_valid = true;
    m_width = size->width;
    m_height = size->height;
    return true;
}
