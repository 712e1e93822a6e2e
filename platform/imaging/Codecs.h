#pragma once
// Internal to platform/imaging: one decoder per format. Each throws DecodeError (Corrupt when
// the data are damaged, TooLarge from CheckDimensions or CheckDecodeBudget) and std::bad_alloc.

#include "platform/imaging/Image.h"

namespace platform::imaging::detail {

Image DecodeBmp(std::span<const std::uint8_t> data);
// With a need, at the largest of the decoder's reductions that covers it (see DecodeReduced);
// the picture's own size goes to fullSize when given.
Image DecodeJpeg(std::span<const std::uint8_t> data, const SizeNeeded* needed = nullptr,
                 gfx::Size* fullSize = nullptr);
Image DecodePng(std::span<const std::uint8_t> data);
Image DecodeGif(std::span<const std::uint8_t> data);
Image DecodeTiff(std::span<const std::uint8_t> data);
Image DecodeJpeg2000(std::span<const std::uint8_t> data);

// Throws TooLarge when decoding would allocate more than kMaxDecodedBytes in all: the bitmap,
// its mask and every buffer of the whole picture that the decoder or its library needs. Called
// with the sum before any of them is allocated.
void CheckDecodeBudget(std::uint64_t bytes);

// The bytes of a bitmap, and of a mask, of that size.
std::uint64_t BitmapBytes(long long width, long long height);
std::uint64_t MaskBytes(long long width, long long height);

[[noreturn]] inline void Fail(Format format, const std::string& why) {
    static const char* const kNames[] = {"image", "BMP", "JPEG", "PNG", "GIF", "TIFF", "JPEG 2000"};
    throw DecodeError(DecodeFailure::Corrupt,
                      std::string(kNames[static_cast<int>(format)]) + ": " + why);
}

// True when every entry has equal red, green and blue.
template <typename Entries, typename Get>
bool AllGrey(const Entries& entries, Get get) {
    for (const auto& e : entries) {
        int r, g, b;
        get(e, r, g, b);
        if (r != g || g != b) return false;
    }
    return true;
}

}  // namespace platform::imaging::detail
