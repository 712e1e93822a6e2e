/*
 * Turns a bitmap or a window's picture into a JPEG file by way of the BMP format.
 * CaptureWindowToFile copies the window's frame, DDBToDIB packs it behind a bitmap header,
 * MakeBmpFile puts the file header in front, and SaveDibAsJpeg writes the result to a temporary
 * file for ConvertImageFile to decode and encode again. The failures handled here come back as
 * false or an empty optional.
 */
#include "viewer/ImageConversion.h"

#include "core/FileHelpers.h"
#include "core/MessageBoxes.h"
#include "platform/fs/FileSystem.h"
#include "platform/imaging/Image.h"
#include "platform/ui/Surface.h"

#include <algorithm>
#include <new>

#include <cstring>

namespace {

// Writes the low byte first whatever the machine's byte order, and drops bits above the sixteenth.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}
// The caller must make sure that four bytes exist from the given offset. The top byte is made
// unsigned first, since shifting it by 24 as an int could reach the sign bit.
std::uint32_t GetU32(std::span<const std::uint8_t> d, std::size_t at) {
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) |
           (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> DDBToDIB(const platform::gfx::Bitmap& bitmap,
                                                  std::uint32_t compression) {
    if (compression != kBiRgb || bitmap.IsEmpty()) return std::nullopt;
    std::vector<std::uint8_t> dib;
    dib.reserve(40 + bitmap.ByteSize());
    // The header takes 40 bytes: its own size, width, height, one plane, 24 bits per pixel,
    // compression and pixel byte count, closed by four zero fields.
    PutU32(dib, 40);
    PutU32(dib, static_cast<std::uint32_t>(bitmap.Width()));
    PutU32(dib, static_cast<std::uint32_t>(bitmap.Height()));
    PutU16(dib, 1);
    PutU16(dib, 24);
    PutU32(dib, compression);
    PutU32(dib, static_cast<std::uint32_t>(bitmap.ByteSize()));
    for (int i = 0; i < 4; ++i) PutU32(dib, 0);
    // Our bitmap keeps the DIB's own row order and padding.
    dib.insert(dib.end(), bitmap.Bits(), bitmap.Bits() + bitmap.ByteSize());
    return dib;
}

std::optional<std::vector<std::uint8_t>> MakeBmpFile(std::span<const std::uint8_t> dib) {
    // Bytes up to index 15 are read below, so anything shorter is refused first.
    if (dib.size() < 16) return std::nullopt;
    const std::uint32_t headerSize = GetU32(dib, 0);
    if (headerSize < 12 || headerSize > dib.size()) return std::nullopt;
    // A 12-byte header keeps its bit count at offset 10, the longer ones at offset 14.
    const unsigned bits =
        headerSize == 12 ? (dib[10] | (dib[11] << 8)) : (dib[14] | (dib[15] << 8));
    const std::uint32_t colours = bits <= 8 ? (1u << bits) : 0;
    std::vector<std::uint8_t> file;
    file.reserve(14 + dib.size());
    file.push_back('B');
    file.push_back('M');
    PutU32(file, static_cast<std::uint32_t>(dib.size() + 14));
    PutU16(file, 0);
    PutU16(file, 0);
    // Pixels start after the file header, bitmap header and palette. With a 40-byte header that is
    // 14 + 40 + 0 = 54 for 24 bits and 14 + 40 + 256 * 4 = 1078 for 8 bits.
    PutU32(file, 14 + headerSize + colours * 4);
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

bool SaveDibAsJpeg(const std::string& targetPath, std::span<const std::uint8_t> packedDib) {
    if (packedDib.empty()) return false;
    const std::optional<std::vector<std::uint8_t>> file = MakeBmpFile(packedDib);
    if (!file) return false;
    std::string tempPath;
    try {
        tempPath = MakeHeldTempFile();
    } catch (const platform::fs::IoError&) {
        return false;
    }
    // ConvertImageFile reads from a path, so the BMP has to be on disk before it is called.
    CTempFile temp(tempPath);
    try {
        platform::fs::WriteFileAtomic(temp.GetPath(), file->data(), file->size());
    } catch (const platform::fs::IoError&) {
        return false;
    }
    return ConvertImageFile(temp.GetPath(), targetPath, 95);
}

bool CaptureWindowToFile(const std::string& targetPath, const platform::ui::Surface& window) {
    const platform::gfx::Rect rect = window.GetRect();
    if (rect.Width() <= 0 || rect.Height() <= 0) return false;
    std::optional<std::vector<std::uint8_t>> dib;
    try {
        platform::gfx::Bitmap shot(rect.Width(), rect.Height(), platform::gfx::Rgb(0, 0, 0));
        const platform::gfx::Bitmap& frame = window.CurrentFrame();
        // Copying just the overlap keeps pixel access inside both bitmaps. Where the frame is
        // smaller than the window, the shot stays black.
        const int width = std::min(shot.Width(), frame.Width());
        const int height = std::min(shot.Height(), frame.Height());
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) shot.SetPixel(x, y, frame.GetPixel(x, y));
        }
        dib = DDBToDIB(shot, kBiRgb);
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory();
        return false;
    }
    return dib && SaveDibAsJpeg(targetPath, *dib);
}

// The source is decoded as BMP whatever its extension. A missing file, bad data, a failed write
// and exhausted memory all give false, with no message box, so the caller cannot tell them apart.
bool ConvertImageFile(const std::string& sourcePath, const std::string& targetPath, int quality) {
    const std::optional<std::vector<std::uint8_t>> bytes = platform::fs::ReadFile(sourcePath);
    if (!bytes) return false;
    try {
        const platform::imaging::Image image =
            platform::imaging::Decode(*bytes, platform::imaging::Format::Bmp);
        platform::imaging::WriteJpegFile(targetPath, image.pixels, quality,
                                         image.greyscale ? platform::imaging::JpegColor::Greyscale
                                                         : platform::imaging::JpegColor::Colour);
        return true;
    } catch (const platform::imaging::DecodeError&) {
        return false;
    } catch (const platform::fs::IoError&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
