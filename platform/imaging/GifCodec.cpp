// GIF through giflib's record reader, so that only the first picture is decoded and its size is
// checked before anything is allocated for it.

#include "platform/imaging/Codecs.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <gif_lib.h>

namespace platform::imaging::detail {

namespace {

// The read cursor giflib gets through UserData. The position never passes the end of data, so the
// subtraction in ReadBytes cannot wrap.
struct Reader {
    std::span<const std::uint8_t> data;
    std::size_t position = 0;
};

// Near the end this copies what is left and returns the smaller count, which is how giflib learns
// that the data ran out.
int ReadBytes(GifFileType* gif, GifByteType* out, int count) {
    auto* r = static_cast<Reader*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)),
                                                r->data.size() - r->position);
    std::memcpy(out, r->data.data() + r->position, n);
    r->position += n;
    return static_cast<int>(n);
}

// Gives DGifCloseFile the one-argument form a unique_ptr deleter needs. The close error is
// dropped, as the picture is already decoded or another failure is on its way.
void CloseGif(GifFileType* gif) {
    int error = 0;
    DGifCloseFile(gif, &error);
}

[[noreturn]] void GifFail(int code) {
    const char* text = GifErrorString(code);
    Fail(Format::Gif, text ? text : "damaged file");
}

}  // namespace

Image DecodeGif(std::span<const std::uint8_t> data) {
    Reader reader{data, 0};
    int error = 0;
    // The reader is declared before the handle, so it outlives it. Every Fail below unwinds
    // through this pointer, which closes the file.
    std::unique_ptr<GifFileType, decltype(&CloseGif)> gif(DGifOpen(&reader, ReadBytes, &error),
                                                          &CloseGif);
    if (!gif) GifFail(error);
    int transparent = NO_TRANSPARENT_COLOR;
    // Walks the records up to the first image descriptor; the loop is left only by that break or
    // by an exception.
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) GifFail(gif->Error);
        if (type == TERMINATE_RECORD_TYPE) Fail(Format::Gif, "no picture in the file");
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) GifFail(gif->Error);
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                GraphicsControlBlock gcb;
                DGifExtensionToGCB(block[0], block + 1, &gcb);
                transparent = gcb.TransparentColor;
            }
            // The remaining sub-blocks must be read until giflib returns a null block, or the next
            // record type would be taken from the middle of the extension.
            while (block) {
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) GifFail(gif->Error);
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(gif.get()) == GIF_ERROR) GifFail(gif->Error);
        break;
    }
    const GifImageDesc& desc = gif->Image;
    const long long frameRight = static_cast<long long>(desc.Left) + desc.Width;
    const long long frameBottom = static_cast<long long>(desc.Top) + desc.Height;
    // The frame is checked on its own because a frame of zero width would go unnoticed on a canvas
    // of normal size.
    CheckDimensions(desc.Width, desc.Height);
    // Some writers give a logical screen smaller than the picture; the picture wins.
    const long long canvasW = std::max<long long>(gif->SWidth, frameRight);
    const long long canvasH = std::max<long long>(gif->SHeight, frameBottom);
    // A screen 10 wide with a 20-wide frame at Left 5 gives a canvas 25 wide. The canvas thus
    // holds the whole frame, and readLine needs no clipping.
    CheckDimensions(canvasW, canvasH);
    // The frame's own colour table takes precedence over the file's shared one.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map || map->ColorCount <= 0) Fail(Format::Gif, "no colour table");
    const int width = static_cast<int>(canvasW);
    const int height = static_cast<int>(canvasH);
    const bool covers =
        desc.Left == 0 && desc.Top == 0 && frameRight == width && frameBottom == height;
    // A frame smaller than the canvas needs a mask even without a transparent index, since the
    // area around it was never drawn.
    const bool hasAlpha = transparent != NO_TRANSPARENT_COLOR || !covers;
    // The mask can tip the balance: 18000 by 18000 takes 972 million bytes as a bitmap and passes
    // CheckDimensions, but another 324 million for the mask exceeds 1 GiB.
    CheckDecodeBudget(BitmapBytes(width, height) + (hasAlpha ? MaskBytes(width, height) : 0));
    // An LZW code of b bits stands for at most 2^b pixels, so a byte of codes gives at most
    // 4096 / 12 * 8 of them: a frame larger than that allows cannot be in the bytes left.
    const std::uint64_t bytesLeft = data.size() - reader.position;
    // MaskBytes serves here as a plain pixel count. With 1000 bytes left the limit is 2,735,096
    // pixels, so a 2000 by 2000 frame is refused before its bitmap is allocated.
    if (MaskBytes(desc.Width, desc.Height) > bytesLeft * 2731 + 4096)
        Fail(Format::Gif, "picture data cut short");

    Image image;
    image.format = Format::Gif;
    // Judged from the whole table, so one coloured entry clears the flag even if no pixel uses it.
    image.greyscale = AllGrey(std::span(map->Colors, static_cast<std::size_t>(map->ColorCount)),
                              [](const GifColorType& c, int& r, int& g, int& b) {
                                  r = c.Red;
                                  g = c.Green;
                                  b = c.Blue;
                              });
    gfx::Color background = 0;
    // The background index refers to the shared table, not to the frame's own; without that table,
    // or with an index past its end, the colour stays 0.
    if (gif->SColorMap && gif->SBackGroundColor < gif->SColorMap->ColorCount) {
        const GifColorType& c = gif->SColorMap->Colors[gif->SBackGroundColor];
        background = gfx::Rgb(c.Red, c.Green, c.Blue);
    }
    image.pixels = gfx::Bitmap(width, height, background);
    // The mask starts fully transparent, and readLine sets 255 only where it writes a pixel.
    if (hasAlpha) image.alpha = gfx::AlphaMask(width, height, 0);

    // Lines go straight onto the canvas through one line of indexes, in the order they are
    // stored (the four passes of an interlaced frame).
    std::vector<GifPixelType> indexes(static_cast<std::size_t>(desc.Width));
    // Takes a row number within the frame and adds the frame's offset. Each call consumes the next
    // stored line, so the calls must follow the stored order.
    auto readLine = [&](int y) {
        if (DGifGetLine(gif.get(), indexes.data(), desc.Width) == GIF_ERROR) GifFail(gif->Error);
        std::uint8_t* row = image.pixels.Scanline(desc.Top + y);
        std::uint8_t* alpha = hasAlpha ? image.alpha.Row(desc.Top + y) : nullptr;
        for (int x = 0; x < desc.Width; ++x) {
            const int index = indexes[x];
            const int px = desc.Left + x;
            // Tested before the table lookup, so a transparent index may lie beyond the table; the
            // background and the zero mask value stay in place.
            if (index == transparent) continue;
            if (index < map->ColorCount) {
                const GifColorType& c = map->Colors[index];
                row[px * 3] = c.Blue;
                row[px * 3 + 1] = c.Green;
                row[px * 3 + 2] = c.Red;
            } else {
                // An index past the table becomes an opaque black pixel instead of reading beyond
                // Colors.
                row[px * 3] = row[px * 3 + 1] = row[px * 3 + 2] = 0;
            }
            if (alpha) alpha[px] = 255;
        }
    };
    if (desc.Interlace) {
        static const int kStart[] = {0, 4, 2, 1};
        static const int kStep[] = {8, 8, 4, 2};
        // For a height of 10 the passes give rows 0 and 8, then 4, then 2 and 6, then the odd
        // rows, so each row is filled once.
        for (int pass = 0; pass < 4; ++pass) {
            for (int y = kStart[pass]; y < desc.Height; y += kStep[pass]) readLine(y);
        }
    } else {
        for (int y = 0; y < desc.Height; ++y) readLine(y);
    }
    return image;
}

}  // namespace platform::imaging::detail
