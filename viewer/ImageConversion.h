#pragma once
// Converting pictures to JPEG files: any picture file to a JPEG at a quality, and a packed DIB
// (header, colour table, pixels, as the clipboard and window capture hand them over) to a JPEG
// through a temporary bitmap file.

#include "platform/gfx/Bitmap.h"

namespace platform::ui {
class Surface;
}

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Compression values of a DIB header.
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

// The bitmap as a packed DIB: a 40-byte header (1 plane, 24 bits, the given compression), no
// colour table, the rows bottom-up. Only uncompressed DIBs can be made: BI_BITFIELDS, and any
// other compression, give nullopt.
std::optional<std::vector<std::uint8_t>> DDBToDIB(const platform::gfx::Bitmap& bitmap,
                                                  std::uint32_t compression);

// A bitmap file holding the packed DIB: the 14-byte file header (pixel offset 14 + header size
// + 4 per colour-table entry, 2^bits entries for 8 bits or fewer) followed by the block.
// nullopt when the block is too short to hold a header.
std::optional<std::vector<std::uint8_t>> MakeBmpFile(std::span<const std::uint8_t> packedDib);

// Writes the packed DIB as a JPEG at quality 95. Returns whether the target was written; an
// empty block writes nothing and returns false. The temporary bitmap file is always removed.
bool SaveDibAsJpeg(const std::string& targetPath, std::span<const std::uint8_t> packedDib);

// A snapshot of the window as a JPEG file: the window's size, its current frame from its
// top-left corner (black where the frame does not reach), as a 24-bit DIB written through
// SaveDibAsJpeg. A bitmap that cannot be allocated shows the out-of-memory box without owner;
// that, an empty window and a target that cannot be written return false.
bool CaptureWindowToFile(const std::string& targetPath, const platform::ui::Surface& window);

// Reads the source (a bitmap file, or any picture recognised by content) and writes it as a
// baseline JPEG at the quality (0..100), in colour unless the source holds only grey levels.
// The target is replaced atomically. Returns false, leaving the target alone, when the source
// does not load or the target cannot be written.
bool ConvertImageFile(const std::string& sourcePath, const std::string& targetPath, int quality);
