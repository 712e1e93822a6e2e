/*
 * Turns a block of bytes into a picture by choosing one of the per-format decoders, and holds the
 * size limits those decoders call back into. The leading bytes are matched against known
 * signatures, but a caller's hint that disagrees with them is tried first. Decode returns the
 * picture at full size, while DecodeReduced lets JPEG data come back smaller and hands the rest to
 * Decode. Both turn std::bad_alloc into a DecodeError, so callers handle one exception type for
 * either failure.
 */
#include "platform/imaging/Image.h"

#include "platform/imaging/Codecs.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>

namespace platform::imaging {

namespace {

// The length is passed in because some signatures contain zero bytes, where strlen would stop
// early. The size test comes first so that memcmp stays inside short data.
bool StartsWith(std::span<const std::uint8_t> data, const char* magic, std::size_t n) {
    return data.size() >= n && std::memcmp(data.data(), magic, n) == 0;
}

Image DecodeAs(Format format, std::span<const std::uint8_t> data) {
    switch (format) {
        case Format::Bmp:
            return detail::DecodeBmp(data);
        case Format::Jpeg:
            return detail::DecodeJpeg(data);
        case Format::Png:
            return detail::DecodePng(data);
        case Format::Gif:
            return detail::DecodeGif(data);
        case Format::Tiff:
            return detail::DecodeTiff(data);
        case Format::Jpeg2000:
            return detail::DecodeJpeg2000(data);
        case Format::Unknown:
            break;
    }
    // Reached for Format::Unknown, since every decoder case returns.
    throw DecodeError(DecodeFailure::NotAnImage, "not a picture");
}

}  // namespace

Format DetectFormat(std::span<const std::uint8_t> data) {
    if (StartsWith(data, "\xFF\xD8\xFF", 3)) return Format::Jpeg;
    if (StartsWith(data, "\x89PNG\r\n\x1A\n", 8)) return Format::Png;
    if (StartsWith(data, "GIF87a", 6) || StartsWith(data, "GIF89a", 6)) return Format::Gif;
    // Two letters are a weak signature, so the data must also hold the 26 bytes that ReadHeader
    // demands: 14 of file header and 12 of the smallest info header.
    if (StartsWith(data, "BM", 2) && data.size() >= 26) return Format::Bmp;
    if (StartsWith(data, "II*\0", 4) || StartsWith(data, "MM\0*", 4)) return Format::Tiff;
    if (StartsWith(data, "\0\0\0\x0CjP  \r\n\x87\n", 12) ||
        StartsWith(data, "\xFF\x4F\xFF\x51", 4)) {
        return Format::Jpeg2000;
    }
    return Format::Unknown;
}

Format FormatFromExtension(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    // Without a dot the whole string counts as the extension, so a bare "png" works as well as
    // "photo.PNG".
    std::string ext(dot == std::string_view::npos ? path : path.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == "jpg" || ext == "jpeg" || ext == "jpe" || ext == "jfif") return Format::Jpeg;
    if (ext == "png") return Format::Png;
    if (ext == "gif") return Format::Gif;
    if (ext == "bmp" || ext == "dib") return Format::Bmp;
    if (ext == "tif" || ext == "tiff") return Format::Tiff;
    if (ext == "jp2" || ext == "j2k" || ext == "j2c" || ext == "jpc") return Format::Jpeg2000;
    return Format::Unknown;
}

void CheckDimensions(long long width, long long height) {
    if (width < 1 || height < 1) {
        throw DecodeError(DecodeFailure::Corrupt, "picture has no pixels");
    }
    // The sides are bounded before BitmapBytes, which narrows the width to int. The byte limit is
    // still needed: 30000 by 30000 at three bytes a pixel is 2.7 billion bytes.
    if (width > kMaxSide || height > kMaxSide) {
        throw DecodeError(DecodeFailure::TooLarge, "picture is larger than 30000 pixels");
    }
    if (detail::BitmapBytes(width, height) > kMaxDecodedBytes) {
        throw DecodeError(DecodeFailure::TooLarge, "picture would need more than 1 GiB");
    }
}

namespace detail {

void CheckDecodeBudget(std::uint64_t bytes) {
    if (bytes > kMaxDecodedBytes) {
        throw DecodeError(DecodeFailure::TooLarge,
                          "decoding the picture would need more than 1 GiB");
    }
}

std::uint64_t BitmapBytes(long long width, long long height) {
    return static_cast<std::uint64_t>(gfx::Bitmap::StrideFor(static_cast<int>(width))) *
           static_cast<std::uint64_t>(height);
}

std::uint64_t MaskBytes(long long width, long long height) {
    return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
}

}  // namespace detail

ReducedImage DecodeReduced(std::span<const std::uint8_t> data, const SizeNeeded& needed,
                           Format hint) {
    const Format detected = DetectFormat(data);
    // A hint for another format skips this branch, because Decode must try that hint first.
    if (detected == Format::Jpeg && (hint == Format::Unknown || hint == Format::Jpeg)) {
        try {
            ReducedImage reduced;
            reduced.image = detail::DecodeJpeg(data, &needed, &reduced.fullSize);
            // The decoder divides each side and rounds up.
            while (reduced.reduction < 8 &&
                   (reduced.fullSize.width + reduced.reduction - 1) / reduced.reduction >
                       reduced.image.pixels.Width()) {
                reduced.reduction *= 2;
            }
            return reduced;
        } catch (const std::bad_alloc&) {
            throw DecodeError(DecodeFailure::OutOfMemory, "out of memory while decoding");
        }
    }
    ReducedImage whole;
    whole.image = Decode(data, hint);
    whole.fullSize = whole.image.pixels.GetSize();
    return whole;
}

Image Decode(std::span<const std::uint8_t> data, Format hint) {
    try {
        const Format detected = DetectFormat(data);
        if (hint != Format::Unknown && hint != detected) {
            try {
                return DecodeAs(hint, data);
            } catch (const DecodeError& e) {
                // A size refusal is final; falling through would hide it behind the result of
                // another decoder.
                if (e.Failure() == DecodeFailure::TooLarge) throw;
                // With no signature to fall back on, the hinted decoder's complaint becomes "not a
                // picture". Otherwise the detected format gets its turn, so a JPEG hinted as PNG
                // still decodes.
                if (detected == Format::Unknown) {
                    throw DecodeError(DecodeFailure::NotAnImage, "not a picture");
                }
            }
        }
        return DecodeAs(detected, data);
    } catch (const std::bad_alloc&) {
        throw DecodeError(DecodeFailure::OutOfMemory, "out of memory while decoding");
    }
}

}  // namespace platform::imaging
