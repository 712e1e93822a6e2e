#pragma once
// Decoding, scaling and JPEG encoding of pictures into our 24-bit Bitmap.
//
// Formats load by content; a format named by the caller (from a file's extension, say) is only
// tried first. Every decoder refuses a picture wider or higher than kMaxSide pixels, or whose
// 24-bit bitmap would need more than kMaxDecodedBytes, before allocating it; and the whole
// decode, the bitmap, its transparency mask and the buffers the format's library keeps for the
// whole picture together, stays within kMaxDecodedBytes too, or is refused as TooLarge before
// those are allocated. A header that declares more pixels than the data that follow can hold
// fails as Corrupt before the bitmap is made wherever the format bounds its compression. Input
// is treated as untrusted throughout. All functions are thread-safe.

#include "platform/Error.h"
#include "platform/gfx/AlphaMask.h"
#include "platform/gfx/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::imaging {

constexpr int kMaxSide = 30000;
constexpr std::uint64_t kMaxDecodedBytes = 1ULL << 30;

enum class Format { Unknown, Bmp, Jpeg, Png, Gif, Tiff, Jpeg2000 };

// Why a picture did not decode.
enum class DecodeFailure {
    NotAnImage,   // no decoder recognises the bytes
    Corrupt,      // recognised, but the decoder gave up
    TooLarge,     // over kMaxSide or kMaxDecodedBytes
    OutOfMemory,  // the allocation failed
};

// Decoding works on bytes in memory: the error has neither a path nor a code, only its kind.
class DecodeError : public platform::Error {
public:
    DecodeError(DecodeFailure failure, const std::string& message)
        : platform::Error(message),
          m_failure(failure) {}
    DecodeFailure Failure() const { return m_failure; }

private:
    DecodeFailure m_failure;
};

struct Image {
    gfx::Bitmap pixels;
    // Opacity per pixel; empty when the picture is fully opaque.
    gfx::AlphaMask alpha;
    // The source had only grey levels (a greyscale JPEG, PNG or TIFF, or a palette of greys);
    // its pixels then have red = green = blue.
    bool greyscale = false;
    Format format = Format::Unknown;
};

// The format the bytes start like, Unknown when none.
Format DetectFormat(std::span<const std::uint8_t> data);
// The format an extension names (".jpg", "PNG", "x.tif"), Unknown when none.
Format FormatFromExtension(std::string_view pathOrExtension);

// Decodes the first picture of the bytes. The hint is tried first; when it fails or is
// Unknown, the format is taken from the content. Throws DecodeError.
Image Decode(std::span<const std::uint8_t> data, Format hint = Format::Unknown);

// What a use of a picture needs of it, in pixels on each side, given the picture's own size.
using SizeNeeded = std::function<gfx::Size(gfx::Size fullSize)>;

struct ReducedImage {
    Image image;         // its pixels may be smaller than the picture
    gfx::Size fullSize;  // the picture's own size
    // Each pixel stands for this many on each side (1, 2, 4 or 8); the last column and row for
    // what remains of the picture's width and height.
    int reduction = 1;
};

// Decodes the picture for a use that needs no more pixels than `needed` says (a thumbnail): a
// JPEG at the largest of the decoder's own reductions, each side divided by 2, 4 or 8 and
// rounded up, that still gives at least the needed size on both sides, which skips most of
// the inverse transform and the colour conversion; any other picture, or a JPEG too small to
// reduce, whole. The limits and failures are Decode's.
ReducedImage DecodeReduced(std::span<const std::uint8_t> data, const SizeNeeded& needed,
                           Format hint = Format::Unknown);

// Throws DecodeError when the size is over the limits (also for widths or heights below 1).
void CheckDimensions(long long width, long long height);

// Scales to the given size (each side at least 1) with a bilinear filter that widens to an
// area average when shrinking, so reductions do not alias. Scaling to the same size copies.
gfx::Bitmap Scale(const gfx::Bitmap& source, gfx::Size size);
// The same into a bitmap the caller made at the scaled size, which it overwrites; besides it only
// a few rows of scratch are allocated. Throws std::bad_alloc.
void ScaleInto(const gfx::Bitmap& source, gfx::Bitmap& target);

// Scales to the given size (each side at least 1) by area average: each target pixel is the
// mean of the source area it covers, pixels partly covered counting by their share, exactly
// rounded. Reads every source row once; for a large reduction it is several times faster than
// Scale. Scaling to the same size copies. Throws std::bad_alloc.
gfx::Bitmap ScaleAreaAverage(const gfx::Bitmap& source, gfx::Size size);
// The same for a reduced decode, every pixel weighted by the part of the picture it stands for,
// so that the result is what the whole picture would give, but for the reduction's own
// averaging.
gfx::Bitmap ScaleAreaAverage(const ReducedImage& picture, gfx::Size size);

enum class JpegColor { Colour, Greyscale };

// A baseline JPEG of the bitmap at quality 0..100 (the JPEG library's scale; values outside are
// clamped). Greyscale writes one channel (the green of each pixel). An empty bitmap is a
// programmer error. Throws std::bad_alloc when out of memory.
std::vector<std::uint8_t> EncodeJpeg(const gfx::Bitmap& bitmap, int quality,
                                     JpegColor color = JpegColor::Colour);

// The same written to a file (atomically, through platform::fs); throws platform::fs::IoError.
void WriteJpegFile(std::string_view path, const gfx::Bitmap& bitmap, int quality,
                   JpegColor color = JpegColor::Colour);

}  // namespace platform::imaging
