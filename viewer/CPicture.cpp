/*
 * Decodes image bytes into m_image and exports that image as 24-bit bitmaps with a matching
 * header. The loads that throw or return through the buffer path end in LoadFromHGlobalNoRelease,
 * where decoder failures become this class's exceptions and error codes. Copying and scaled
 * exports get their bitmap from MakeExportBitmap, while TakeBmpData moves the held pixels out.
 * Transparency stays in a separate mask until an export multiplies it into the colours with
 * Flatten. Describe comes last in an export, once the pixels are in their final bitmap.
 */
#include "viewer/CPicture.h"

#include "core/Exception.h"
#include "platform/fs/FileSystem.h"

#include <chrono>
#include <new>
#include <span>
#include <thread>

namespace {

using platform::gfx::Bitmap;
using platform::gfx::Size;

// The codes m_lastError takes. No load or export sets it back to 0, so a nonzero value can stem
// from an earlier failure.
constexpr int kErrorCreate = 1;
constexpr int kErrorMemory = 2;
constexpr int kErrorDecode = 4;
// A bitmap that cannot be allocated is tried again this often, a millisecond apart, in case
// memory is only short for a moment.
constexpr int kCreateAttempts = 500;

bool SizeFitsLimits(Size size) {
    if (size.width < 1 || size.height < 1) return false;
    if (size.width > platform::imaging::kMaxSide || size.height > platform::imaging::kMaxSide)
        return false;
    // Both sides can be in range and the product still too large: 30000 x 30000 at three bytes a
    // pixel is 2.7 billion bytes, which overflows a 32-bit int, hence the 64-bit arithmetic.
    return static_cast<std::uint64_t>(Bitmap::StrideFor(size.width)) *
               static_cast<std::uint64_t>(size.height) <=
           platform::imaging::kMaxDecodedBytes;
}

// The picture over black where it is, as rendering a transparent picture into a new bitmap
// leaves it.
void Flatten(Bitmap& pixels, const platform::gfx::AlphaMask& alpha) {
    if (alpha.IsEmpty()) return;
    for (int y = 0; y < pixels.Height(); ++y) {
        std::uint8_t* row = pixels.Scanline(y);
        const std::uint8_t* opacity = alpha.Row(y);
        for (int x = 0; x < pixels.Width(); ++x) {
            for (int c = 0; c < 3; ++c) {
                // Adding 127 rounds the division by 255 to the nearest value: colour 200 at
                // opacity 128 gives (25600 + 127) / 255 = 100. Opacity 255 keeps a colour exactly
                // and opacity 0 makes it black. A second pass over the same pixels would darken
                // them again.
                row[x * 3 + c] =
                    static_cast<std::uint8_t>((row[x * 3 + c] * opacity[x] + 127) / 255);
            }
        }
    }
}

// Starts from a default header so nothing the caller left in it survives. bits points into the
// bitmap's own storage, so it is valid only while that bitmap lives and keeps its buffer.
void Describe(Bitmap& bitmap, std::uint8_t*& bits, BitmapInfoHeader& header) {
    header = BitmapInfoHeader{};
    header.width = bitmap.Width();
    header.height = bitmap.Height();
    header.sizeImage = static_cast<std::uint32_t>(bitmap.ByteSize());
    bits = bitmap.Bits();
}

}  // namespace

CPicture::~CPicture() = default;

void CPicture::Release() { m_image.reset(); }

bool CPicture::LoadFromFile(const std::string& path) {
    // The old picture goes before the path is even checked, so a missing file also leaves the
    // object empty.
    Release();
    // Tested separately from reading, so that a missing file throws while one that exists but
    // cannot be read returns false below.
    if (!platform::fs::FileExists(path)) throw FIOException("CPicture.LoadFromFile");
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = platform::fs::ReadFile(path);
    } catch (const std::bad_alloc&) {
        m_lastError = kErrorMemory;
        throw OutOfMemoryException("CPicture.LoadFromFile");
    }
    if (!bytes) return false;
    // An empty file takes the buffer path for its size check, which raises the decode error.
    if (bytes->empty()) return LoadFromBufferNoRelease(bytes->data(), 0);
    // Read before the call, because the order in which arguments are evaluated is not fixed and
    // the move could empty the vector first.
    const std::size_t size = bytes->size();
    return LoadFromHGlobalNoRelease(std::move(*bytes), size);
}

bool CPicture::LoadFromBuffer(const std::uint8_t* data, std::size_t size) {
    Release();
    return LoadFromBufferNoRelease(data, size);
}

bool CPicture::LoadFromHGlobal(std::vector<std::uint8_t> block, std::size_t size) {
    Release();
    return LoadFromHGlobalNoRelease(std::move(block), size);
}

bool CPicture::LoadFromBufferNoRelease(const std::uint8_t* data, std::size_t size) {
    // Checked before data is used, so a null pointer with size 0 ends in the decode error.
    if (size == 0) {
        m_lastError = kErrorDecode;
        throw DecodeException("CPicture.LoadFromBufferNoRelease");
    }
    std::vector<std::uint8_t> block;
    try {
        block.assign(data, data + size);
    } catch (const std::bad_alloc&) {
        m_lastError = kErrorMemory;
        throw OutOfMemoryException("CPicture.LoadFromBufferNoRelease");
    }
    return LoadFromHGlobalNoRelease(std::move(block), size);
}

bool CPicture::LoadFromHGlobalNoRelease(std::vector<std::uint8_t> block, std::size_t size) {
    // A size larger than the block is cut to the block's length, so the decoder never gets a range
    // past its end.
    const std::span<const std::uint8_t> bytes(block.data(), std::min(size, block.size()));
    try {
        // m_image is assigned only after Decode has returned; when it throws, the picture held
        // before is still there.
        m_image = platform::imaging::Decode(bytes);
        return true;
    } catch (const platform::imaging::DecodeError& e) {
        // The decoder can report exhausted memory through its own error type, so that case is
        // separated here to give the same exception and code as std::bad_alloc.
        if (e.Failure() == platform::imaging::DecodeFailure::OutOfMemory) {
            m_lastError = kErrorMemory;
            throw OutOfMemoryException("CPicture.LoadFromHGlobalNoRelease");
        }
        m_lastError = kErrorDecode;
        throw DecodeException("CPicture.LoadFromHGlobalNoRelease");
    } catch (const std::bad_alloc&) {
        m_lastError = kErrorMemory;
        throw OutOfMemoryException("CPicture.LoadFromHGlobalNoRelease");
    }
}

Size CPicture::GetSize() const {
    if (!m_image) return {0, 0};
    return m_image->pixels.GetSize();
}

std::unique_ptr<Bitmap> CPicture::GetBmpData(std::uint8_t*& bits, BitmapInfoHeader& header) {
    bits = nullptr;
    if (!m_image) return nullptr;
    // The copy is the one buffer the export makes; it is blackened where it is.
    std::unique_ptr<Bitmap> bitmap = MakeExportBitmap(
        GetSize(), [this] { return m_image->pixels; }, "CPicture.GetBmpData", ExportKind::AsIs);
    // Works on the copy; m_image keeps its original colours and mask, which Render needs.
    Flatten(*bitmap, m_image->alpha);
    Describe(*bitmap, bits, header);
    return bitmap;
}

std::unique_ptr<Bitmap> CPicture::TakeBmpData(std::uint8_t*& bits, BitmapInfoHeader& header) {
    bits = nullptr;
    if (!m_image) return nullptr;
    std::unique_ptr<Bitmap> bitmap;
    try {
        // The empty bitmap object is allocated before the picture is touched, so running out of
        // memory here leaves the picture intact.
        bitmap = std::make_unique<Bitmap>();
    } catch (const std::bad_alloc&) {
        throw OutOfMemoryException("CPicture.TakeBmpData");
    }
    Flatten(m_image->pixels, m_image->alpha);
    *bitmap = std::move(m_image->pixels);
    // Must follow the move: the pixels are gone and were already multiplied by the mask, so
    // neither may be used again with this object.
    Release();
    Describe(*bitmap, bits, header);
    return bitmap;
}

std::unique_ptr<Bitmap> CPicture::GetScaledBmpData(std::uint8_t*& bits, BitmapInfoHeader& header,
                                                   int width, int height) {
    bits = nullptr;
    if (!m_image) return nullptr;
    if (width <= 0 && height <= 0) return nullptr;
    const Size natural = GetSize();
    if (width <= 0) {
        // The ratio is taken in double: a 300 x 200 picture asked for 0 x 50 gives 1.5 * 50 = 75,
        // where integer division would give 50.
        width = static_cast<int>(static_cast<double>(natural.width) / natural.height * height);
    } else if (height <= 0) {
        // A very flat picture can truncate to 0: 1000 x 1 asked for 200 x 0 gives 0.2, so height
        // 0, which MakeExportBitmap refuses with an exception.
        height = static_cast<int>(static_cast<double>(natural.height) / natural.width * width);
    }
    const Size size{width, height};
    const char* const operation = "CPicture.GetScaledBmpData";
    std::unique_ptr<Bitmap> bitmap = MakeExportBitmap(
        size, [size] { return Bitmap(size.width, size.height); }, operation, ExportKind::Scaled);
    try {
        if (m_image->alpha.IsEmpty()) {
            platform::imaging::ScaleInto(m_image->pixels, *bitmap);
        } else {
            Bitmap flat = m_image->pixels;
            Flatten(flat, m_image->alpha);
            platform::imaging::ScaleInto(flat, *bitmap);
        }
    } catch (const std::bad_alloc&) {
        m_lastError = kErrorMemory;
        throw OutOfMemoryException(operation);
    }
    Describe(*bitmap, bits, header);
    return bitmap;
}

std::unique_ptr<Bitmap> CPicture::GetBitmap() {
    std::uint8_t* bits = nullptr;
    BitmapInfoHeader header;
    return GetBmpData(bits, header);
}

std::unique_ptr<Bitmap> CPicture::MakeExportBitmap(Size size, const std::function<Bitmap()>& make,
                                                   const char* operation, ExportKind kind) {
    // A size no bitmap can have fails at once; one that merely finds memory short is retried.
    if (!SizeFitsLimits(size)) {
        if (kind == ExportKind::Scaled) m_lastError = kErrorCreate;
        throw ApplyResourceException(operation);
    }
    // Each attempt calls make afresh, as a failed one leaves nothing to reuse. The calling thread
    // sleeps between attempts, so giving up takes at least half a second.
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        try {
            return std::make_unique<Bitmap>(make());
        } catch (const std::bad_alloc&) {
            if (kind == ExportKind::Scaled) m_lastError = kErrorCreate;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    throw ApplyResourceException(operation);
}

bool CPicture::Render(platform::gfx::DrawContext& dc, int x, int y, int width, int height) const {
    if (!m_image) return false;
    // The rectangle holds edges, not a size: x 10 with width 200 gives a right edge of 210.
    const platform::gfx::Rect dest{x, y, x + width, y + height};
    const platform::gfx::Rect source{0, 0, m_image->pixels.Width(), m_image->pixels.Height()};
    dc.StretchBlt(dest, m_image->pixels, source, m_image->alpha);
    return true;
}
