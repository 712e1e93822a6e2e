/*
 * Builds a PPM picture in memory from a bitmap and writes it to a file.
 */
#include "tests/driver/Ppm.h"

#include "platform/fs/FileSystem.h"
#include "platform/gfx/Bitmap.h"

#include <cstdint>
#include <vector>

namespace bvdriver {

void WritePpm(const std::string& path, const platform::gfx::Bitmap& bitmap) {
    const std::string head =
        "P6\n" + std::to_string(bitmap.Width()) + " " + std::to_string(bitmap.Height()) + "\n255\n";
    // Header and pixels share one buffer because the atomic write takes the whole file in a single
    // call.
    std::vector<std::uint8_t> bytes(head.begin(), head.end());
    const std::vector<std::uint8_t> rgb = bitmap.ToTopDownRgb();
    bytes.insert(bytes.end(), rgb.begin(), rgb.end());
    platform::fs::WriteFileAtomic(path, bytes.data(), bytes.size());
}

}  // namespace bvdriver
