#pragma once
// CPicture turns an image file (JPEG, PNG, GIF, BMP, TIFF, JPEG 2000, recognised by content)
// into a 24-bit bitmap the renderers read pixel by pixel, at its own size or scaled.
//
// Failures are thrown as the Exception family with the failing operation's name as message:
// a missing file is FIOException("CPicture.LoadFromFile"); bytes that are no picture, or a
// picture over 30000 pixels a side or 1 GiB decoded, are DecodeException; exhausted memory is
// OutOfMemoryException; a bitmap that cannot be made is ApplyResourceException. Just before
// throwing, GetLastError() is set to 1 (bitmap creation failed, scaled export only), 2 (out of
// memory) or 4 (cannot be decoded, also empty data).
//
// Sizes are the image's own pixel sizes. Not thread-safe; distinct objects may be used from
// distinct threads.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"
#include "platform/imaging/Image.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The header an export fills, member for member a Windows BITMAPINFOHEADER.
struct BitmapInfoHeader {
    std::uint32_t size = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;  // positive: the rows are bottom-up
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;  // BI_RGB
    std::uint32_t sizeImage = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t clrUsed = 0;
    std::uint32_t clrImportant = 0;
};

class CPicture {
public:
    CPicture() = default;
    virtual ~CPicture();
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;

    // Forgets the picture.
    void Release();

    // Each load releases a previous picture first and returns true when the new one loaded.
    // LoadFromFile returns false (without throwing) when the existing file cannot be read.
    bool LoadFromFile(const std::string& path);
    bool LoadFromBuffer(const std::uint8_t* data, std::size_t size);
    // Takes over the block; its first 'size' bytes are the picture.
    bool LoadFromHGlobal(std::vector<std::uint8_t> block, std::size_t size);
    // The same without releasing first; a failure leaves the held picture as it was.
    bool LoadFromBufferNoRelease(const std::uint8_t* data, std::size_t size);
    bool LoadFromHGlobalNoRelease(std::vector<std::uint8_t> block, std::size_t size);

    // The picture at its own size as a new 24-bit bitmap (transparent parts black); bits points
    // at its pixels and header describes it. Without a picture: null, bits null. The picture is
    // kept, and the call holds nothing beyond it and the bitmap it returns.
    std::unique_ptr<platform::gfx::Bitmap> GetBmpData(std::uint8_t*& bits,
                                                      BitmapInfoHeader& header);
    // GetBmpData for a caller that is done with the picture: its pixels are handed over, not
    // copied (transparent parts blackened where they are), and the CPicture is left without a
    // picture. Allocates nothing of the picture's size.
    std::unique_ptr<platform::gfx::Bitmap> TakeBmpData(std::uint8_t*& bits,
                                                       BitmapInfoHeader& header);
    // The same at width x height, smoothly scaled. Both 0 or less: null, bits null, no
    // exception. One of them 0 or less: derived from the other keeping the aspect ratio,
    // truncated (a 400 x 100 picture asked for 200 x 0 gives 200 x 50). A transparent picture
    // is blackened in a copy before scaling; an opaque one is scaled from where it is.
    std::unique_ptr<platform::gfx::Bitmap> GetScaledBmpData(std::uint8_t*& bits,
                                                            BitmapInfoHeader& header, int width,
                                                            int height);
    // GetBmpData without the out-parameters.
    std::unique_ptr<platform::gfx::Bitmap> GetBitmap();

    // The pixel size; 0 x 0 without a picture.
    platform::gfx::Size GetSize() const;
    bool IsLoaded() const { return m_image.has_value(); }

    // Draws the whole picture stretched into the rectangle (transparency honoured); false
    // without a picture.
    bool Render(platform::gfx::DrawContext& dc, int x, int y, int width, int height) const;

    int GetLastError() const { return m_lastError; }

private:
    // The picture as it is, or scaled to another size; only a scaled one's failure to make its
    // bitmap is kept as the last error.
    enum class ExportKind { AsIs, Scaled };
    // A bitmap of the size, made by make, tried again while memory is short; ApplyResource
    // when it never succeeds.
    std::unique_ptr<platform::gfx::Bitmap> MakeExportBitmap(
        platform::gfx::Size size, const std::function<platform::gfx::Bitmap()>& make,
        const char* operation, ExportKind kind);

    std::optional<platform::imaging::Image> m_image;
    int m_lastError = 0;
};
