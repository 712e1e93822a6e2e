#pragma once
// The driver's picture output: a 24-bit bitmap as a top-down binary PPM ("P6", width, height,
// 255, then RGB rows), the form the end-to-end checks read.

#include <string>

namespace platform::gfx {
class Bitmap;
}

namespace bvdriver {

// Writes the bitmap atomically to a Windows-form path; throws platform::fs::IoError.
void WritePpm(const std::string& path, const platform::gfx::Bitmap& bitmap);

}  // namespace bvdriver
