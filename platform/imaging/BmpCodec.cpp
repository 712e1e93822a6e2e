// Our own reader of Windows bitmap files: core (12-byte) and info (40-byte and later) headers;
// 1, 4, 8, 16, 24 and 32 bits; bottom-up and top-down; bit-field masks; RLE8 and RLE4.
// Every offset and count is checked against the data before it is used.

#include "platform/imaging/Codecs.h"

#include <algorithm>
#include <array>
#include <bit>

namespace platform::imaging::detail {

namespace {

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;

std::uint32_t U16(std::span<const std::uint8_t> d, std::size_t at) {
    if (at + 2 > d.size()) Fail(Format::Bmp, "header cut short");
    return d[at] | (d[at + 1] << 8);
}
std::uint32_t U32(std::span<const std::uint8_t> d, std::size_t at) {
    if (at + 4 > d.size()) Fail(Format::Bmp, "header cut short");
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) |
           (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

// Extracts a channel under a bit mask and widens it to 8 bits.
struct Channel {
    int shift = 0;
    int bits = 0;
    explicit Channel(std::uint32_t mask = 0) {
        if (mask == 0) return;
        shift = std::countr_zero(mask);
        bits = std::popcount(mask >> shift);
        if (bits > 8) {
            shift += bits - 8;
            bits = 8;
        }
    }
    int Value(std::uint32_t pixel) const {
        if (bits == 0) return 0;
        const std::uint32_t v = (pixel >> shift) & ((1u << bits) - 1);
        return static_cast<int>((v * 255 + ((1u << bits) - 1) / 2) / ((1u << bits) - 1));
    }
};

struct Header {
    long long width = 0;
    long long height = 0;  // positive
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = kRgb;
    std::size_t paletteAt = 0;
    int paletteEntrySize = 4;
    std::size_t colours = 0;
    std::uint32_t masks[3] = {0, 0, 0};
};

Header ReadHeader(std::span<const std::uint8_t> d) {
    if (d.size() < 26 || d[0] != 'B' || d[1] != 'M') Fail(Format::Bmp, "not a bitmap file");
    Header h;
    const std::uint32_t infoSize = U32(d, 14);
    long long rawHeight = 0;
    if (infoSize == 12) {
        h.width = U16(d, 18);
        rawHeight = static_cast<std::int16_t>(U16(d, 20));
        h.bits = static_cast<int>(U16(d, 24));
        h.paletteEntrySize = 3;
    } else if (infoSize >= 40 && infoSize <= 1024) {
        h.width = static_cast<std::int32_t>(U32(d, 18));
        rawHeight = static_cast<std::int32_t>(U32(d, 22));
        h.bits = static_cast<int>(U16(d, 28));
        h.compression = U32(d, 30);
        h.colours = U32(d, 46);
        if (h.compression == kBitFields) {
            // The masks follow a 40-byte header, and sit inside the later headers.
            for (int i = 0; i < 3; ++i) h.masks[i] = U32(d, 54 + 4 * i);
        }
    } else {
        Fail(Format::Bmp, "unknown header");
    }
    h.topDown = rawHeight < 0;
    h.height = rawHeight < 0 ? -rawHeight : rawHeight;
    CheckDimensions(h.width, h.height);
    h.paletteAt = 14 + infoSize + (infoSize == 40 && h.compression == kBitFields ? 12 : 0);
    const bool indexed = h.bits == 1 || h.bits == 4 || h.bits == 8;
    if (!indexed && h.bits != 16 && h.bits != 24 && h.bits != 32)
        Fail(Format::Bmp, "unsupported depth");
    if (indexed) {
        const std::size_t most = std::size_t{1} << h.bits;
        if (h.colours == 0 || h.colours > most) h.colours = most;
    } else {
        h.colours = 0;
    }
    const bool compressionFits = h.compression == kRgb || (h.compression == kRle8 && h.bits == 8) ||
                                 (h.compression == kRle4 && h.bits == 4) ||
                                 (h.compression == kBitFields && (h.bits == 16 || h.bits == 32));
    if (!compressionFits) Fail(Format::Bmp, "unsupported compression");
    return h;
}

using Palette = std::vector<std::array<std::uint8_t, 3>>;  // BGR

Palette ReadPalette(std::span<const std::uint8_t> d, const Header& h) {
    Palette palette(h.colours);
    for (std::size_t i = 0; i < h.colours; ++i) {
        const std::size_t at = h.paletteAt + i * static_cast<std::size_t>(h.paletteEntrySize);
        // A palette cut short leaves the missing entries black, as Windows reads them.
        if (at + 3 > d.size()) break;
        palette[i] = {d[at], d[at + 1], d[at + 2]};
    }
    return palette;
}

void PutIndex(std::uint8_t* row, int x, const Palette& palette, unsigned index) {
    if (index >= palette.size()) return;  // stays black
    row[x * 3] = palette[index][0];
    row[x * 3 + 1] = palette[index][1];
    row[x * 3 + 2] = palette[index][2];
}

// Run-length data: rows go bottom-up; pixels a delta or an early end of line jumps over keep
// the first palette colour, which the caller filled in. Runs and deltas past the right edge are
// clipped there and a delta past the top ends the picture, so the column never passes the width
// and the line never passes the height, whatever the data say.
void DecodeRle(std::span<const std::uint8_t> d, std::size_t at, const Header& h,
               const Palette& palette, gfx::Bitmap& bmp) {
    const bool four = h.compression == kRle4;
    const int width = static_cast<int>(h.width);
    const int height = static_cast<int>(h.height);
    int x = 0;
    int line = 0;  // counted from the bottom
    std::uint8_t* row = nullptr;
    auto startLine = [&] { row = bmp.Scanline(h.topDown ? line : height - 1 - line); };
    auto put = [&](unsigned index) {
        if (x >= width) return;
        PutIndex(row, x, palette, index);
        ++x;
    };
    startLine();
    while (at + 1 < d.size()) {
        const unsigned count = d[at];
        const unsigned value = d[at + 1];
        at += 2;
        if (count > 0) {
            for (unsigned i = 0; i < count && x < width; ++i)
                put(four ? ((i & 1) ? (value & 0xF) : (value >> 4)) : value);
            continue;
        }
        if (value == 0) {  // end of line
            if (++line >= height) return;
            x = 0;
            startLine();
        } else if (value == 1) {  // end of bitmap
            return;
        } else if (value == 2) {  // delta
            if (at + 1 >= d.size()) return;
            x = std::min(width, x + d[at]);
            line += d[at + 1];
            at += 2;
            if (line >= height) return;
            startLine();
        } else {  // literal run, padded to a whole 16-bit word
            const std::size_t bytes = four ? (value + 1) / 2 : value;
            if (at + bytes > d.size()) Fail(Format::Bmp, "run-length data cut short");
            for (unsigned i = 0; i < value && x < width; ++i) {
                const std::uint8_t b = d[at + (four ? i / 2 : i)];
                put(four ? ((i & 1) ? (b & 0xF) : (b >> 4)) : b);
            }
            at += (bytes + 1) & ~std::size_t{1};
        }
    }
}

std::size_t RowBytes(const Header& h) {
    return ((static_cast<std::size_t>(h.width) * h.bits + 31) / 32) * 4;
}

// Uncompressed rows must all be there; checked before the bitmap is made, so a header that
// declares a large picture over a few bytes costs nothing.
void CheckRowsPresent(std::span<const std::uint8_t> d, std::size_t at, const Header& h) {
    if (at > d.size() || (d.size() - at) / RowBytes(h) < static_cast<std::size_t>(h.height)) {
        Fail(Format::Bmp, "pixel data cut short");
    }
}

void DecodeRows(std::span<const std::uint8_t> d, std::size_t at, const Header& h,
                const Palette& palette, gfx::Bitmap& bmp) {
    const int width = static_cast<int>(h.width);
    const int height = static_cast<int>(h.height);
    const std::size_t rowBytes = RowBytes(h);
    std::uint32_t masks[3] = {h.masks[0], h.masks[1], h.masks[2]};
    if (h.compression != kBitFields) {
        if (h.bits == 16) {
            masks[0] = 0x7C00;
            masks[1] = 0x03E0;
            masks[2] = 0x001F;
        } else {
            masks[0] = 0xFF0000;
            masks[1] = 0x00FF00;
            masks[2] = 0x0000FF;
        }
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
    for (int line = 0; line < height; ++line) {
        const std::uint8_t* src = d.data() + at + static_cast<std::size_t>(line) * rowBytes;
        std::uint8_t* row = bmp.Scanline(h.topDown ? line : height - 1 - line);
        switch (h.bits) {
            case 1:
            case 4:
            case 8: {
                const int perByte = 8 / h.bits;
                const unsigned mask = (1u << h.bits) - 1;
                for (int x = 0; x < width; ++x) {
                    const int shift = (perByte - 1 - x % perByte) * h.bits;
                    PutIndex(row, x, palette, (src[x / perByte] >> shift) & mask);
                }
                break;
            }
            case 24:
                std::copy(src, src + static_cast<std::size_t>(width) * 3, row);
                break;
            case 16:
            case 32:
                for (int x = 0; x < width; ++x) {
                    const std::uint32_t p =
                        h.bits == 16
                            ? static_cast<std::uint32_t>(src[x * 2] | (src[x * 2 + 1] << 8))
                            : static_cast<std::uint32_t>(
                                  src[x * 4] | (src[x * 4 + 1] << 8) | (src[x * 4 + 2] << 16) |
                                  (static_cast<std::uint32_t>(src[x * 4 + 3]) << 24));
                    row[x * 3] = static_cast<std::uint8_t>(blue.Value(p));
                    row[x * 3 + 1] = static_cast<std::uint8_t>(green.Value(p));
                    row[x * 3 + 2] = static_cast<std::uint8_t>(red.Value(p));
                }
                break;
        }
    }
}

}  // namespace

Image DecodeBmp(std::span<const std::uint8_t> d) {
    const Header h = ReadHeader(d);
    const Palette palette = ReadPalette(d, h);
    std::size_t pixelsAt = U32(d, 10);
    const std::size_t afterPalette =
        h.paletteAt + h.colours * static_cast<std::size_t>(h.paletteEntrySize);
    if (pixelsAt < afterPalette && pixelsAt < 14 + 12)
        pixelsAt = afterPalette;  // offset not filled in
    if (pixelsAt >= d.size()) Fail(Format::Bmp, "no pixel data");
    const bool rle = h.compression == kRle8 || h.compression == kRle4;
    if (!rle) CheckRowsPresent(d, pixelsAt, h);

    Image image;
    image.format = Format::Bmp;
    image.greyscale =
        !palette.empty() && AllGrey(palette, [](const auto& e, int& r, int& g, int& b) {
            b = e[0];
            g = e[1];
            r = e[2];
        });
    image.pixels = gfx::Bitmap(static_cast<int>(h.width), static_cast<int>(h.height));
    if (rle) {
        if (!palette.empty()) {
            image.pixels.Fill(gfx::Rgb(palette[0][2], palette[0][1], palette[0][0]));
        }
        DecodeRle(d, pixelsAt, h, palette, image.pixels);
    } else {
        DecodeRows(d, pixelsAt, h, palette, image.pixels);
    }
    return image;
}

}  // namespace platform::imaging::detail
