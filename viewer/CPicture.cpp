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
    return static_cast<std::uint64_t>(Bitmap::StrideFor(size.width)) *
               static_cast<std::uint64_t>(size.height) <=
           platform::imaging::kMaxDecodedBytes;
}

// The picture over black, as rendering a transparent picture into a new bitmap leaves it.
Bitmap Flatten(const platform::imaging::Image& image) {
    if (image.alpha.IsEmpty()) return image.pixels;
    Bitmap out = image.pixels;
    for (int y = 0; y < out.Height(); ++y) {
        std::uint8_t* row = out.Scanline(y);
        const std::uint8_t* alpha = image.alpha.Row(y);
        for (int x = 0; x < out.Width(); ++x) {
            for (int c = 0; c < 3; ++c) {
                row[x * 3 + c] = static_cast<std::uint8_t>((row[x * 3 + c] * alpha[x] + 127) / 255);
            }
        }
    }
    return out;
}

}  // namespace

CPicture::~CPicture() = default;

void CPicture::Release() { m_image.reset(); }

bool CPicture::LoadFromFile(const std::string& path) {
    Release();
    if (!platform::fs::FileExists(path)) throw FIOException("CPicture.LoadFromFile");
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = platform::fs::ReadFile(path);
    } catch (const std::bad_alloc&) {
        m_lastError = kErrorMemory;
        throw OutOfMemoryException("CPicture.LoadFromFile");
    }
    if (!bytes) return false;
    return LoadFromBufferNoRelease(bytes->data(), bytes->size());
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
    const std::span<const std::uint8_t> bytes(block.data(), std::min(size, block.size()));
    try {
        m_image = platform::imaging::Decode(bytes);
        return true;
    } catch (const platform::imaging::DecodeError& e) {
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
    return Export(bits, header, GetSize(), "CPicture.GetBmpData", false);
}

std::unique_ptr<Bitmap> CPicture::GetScaledBmpData(std::uint8_t*& bits, BitmapInfoHeader& header,
                                                   int width, int height) {
    bits = nullptr;
    if (!m_image) return nullptr;
    if (width <= 0 && height <= 0) return nullptr;
    const Size natural = GetSize();
    if (width <= 0) {
        width = static_cast<int>(static_cast<double>(natural.width) / natural.height * height);
    } else if (height <= 0) {
        height = static_cast<int>(static_cast<double>(natural.height) / natural.width * width);
    }
    return Export(bits, header, {width, height}, "CPicture.GetScaledBmpData", true);
}

std::unique_ptr<Bitmap> CPicture::GetBitmap() {
    std::uint8_t* bits = nullptr;
    BitmapInfoHeader header;
    return GetBmpData(bits, header);
}

std::unique_ptr<Bitmap> CPicture::Export(std::uint8_t*& bits, BitmapInfoHeader& header, Size size,
                                         const char* operation, bool scaled) {
    header = BitmapInfoHeader{};
    header.width = size.width;
    header.height = size.height;

    // A size no bitmap can have fails at once; one that merely finds memory short is retried.
    std::unique_ptr<Bitmap> bitmap;
    if (SizeFitsLimits(size)) {
        for (int attempt = 0; attempt < kCreateAttempts && !bitmap; ++attempt) {
            try {
                bitmap = std::make_unique<Bitmap>(size.width, size.height);
            } catch (const std::bad_alloc&) {
                if (scaled) m_lastError = kErrorCreate;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    } else if (scaled) {
        m_lastError = kErrorCreate;
    }
    if (!bitmap) throw ApplyResourceException(operation);

    try {
        Bitmap flat = Flatten(*m_image);
        *bitmap = size == flat.GetSize() ? std::move(flat) : platform::imaging::Scale(flat, size);
    } catch (const std::bad_alloc&) {
        if (scaled) m_lastError = kErrorMemory;
        throw OutOfMemoryException(operation);
    }
    header.sizeImage = static_cast<std::uint32_t>(bitmap->ByteSize());
    bits = bitmap->Bits();
    return bitmap;
}

bool CPicture::Render(platform::gfx::DrawContext& dc, int x, int y, int width, int height) const {
    if (!m_image) return false;
    const platform::gfx::Rect dest{x, y, x + width, y + height};
    const platform::gfx::Rect source{0, 0, m_image->pixels.Width(), m_image->pixels.Height()};
    dc.StretchBlt(dest, m_image->pixels, source, m_image->alpha);
    return true;
}
