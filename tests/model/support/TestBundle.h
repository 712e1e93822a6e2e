#pragma once
// Small language libraries made in memory, for tests that must tell built-in pictures apart:
// a bundle is a ZIP archive of stored entries with the manifest and string table the resource
// library requires (platform/resources/ResourceLibrary.h), and the pictures are solid-colour
// GIFs of a chosen size.

#include "platform/gfx/Geometry.h"
#include "platform/resources/ResourceLibrary.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace modeltest {

using Bytes = std::vector<std::uint8_t>;

namespace bundle_detail {

inline void Put16(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

inline void Put32(Bytes& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

inline void PutText(Bytes& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}

inline std::uint32_t Crc32(const Bytes& data) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::uint8_t byte : data) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

}  // namespace bundle_detail

// A GIF of width x height pixels, all of the colour. Every pixel is coded as a clear code and
// the colour's index, so the 3-bit code width never grows and no compressor is needed.
inline Bytes SolidGif(int width, int height, platform::gfx::Color color) {
    using namespace bundle_detail;
    Bytes gif;
    PutText(gif, "GIF89a");
    Put16(gif, static_cast<unsigned>(width));
    Put16(gif, static_cast<unsigned>(height));
    gif.insert(gif.end(), {0x80, 0, 0});  // a global table of two colours
    gif.insert(gif.end(), {static_cast<std::uint8_t>(platform::gfx::RedOf(color)),
                           static_cast<std::uint8_t>(platform::gfx::GreenOf(color)),
                           static_cast<std::uint8_t>(platform::gfx::BlueOf(color)), 0, 0, 0});
    gif.push_back(0x2C);
    Put16(gif, 0);
    Put16(gif, 0);
    Put16(gif, static_cast<unsigned>(width));
    Put16(gif, static_cast<unsigned>(height));
    gif.push_back(0);
    constexpr unsigned kClear = 4;
    constexpr unsigned kEnd = 5;
    std::vector<unsigned> codes;
    for (int i = 0; i < width * height; ++i) codes.insert(codes.end(), {kClear, 0});
    codes.push_back(kEnd);
    Bytes packed;
    unsigned bits = 0;
    int count = 0;
    for (unsigned code : codes) {
        bits |= code << count;
        count += 3;
        while (count >= 8) {
            packed.push_back(static_cast<std::uint8_t>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0) packed.push_back(static_cast<std::uint8_t>(bits));
    gif.push_back(2);  // the minimum code size for a two-colour table
    for (std::size_t at = 0; at < packed.size(); at += 255) {
        const std::size_t length = std::min<std::size_t>(255, packed.size() - at);
        gif.push_back(static_cast<std::uint8_t>(length));
        gif.insert(gif.end(), packed.begin() + static_cast<std::ptrdiff_t>(at),
                   packed.begin() + static_cast<std::ptrdiff_t>(at + length));
    }
    gif.push_back(0);
    gif.push_back(0x3B);
    return gif;
}

// A bundle holding the strings (id, text) and further entries by their names inside the
// bundle ("gif/193.gif"), loaded as a library named "memory.dll".
inline std::shared_ptr<const platform::resources::ResourceLibrary> MakeLibrary(
    const std::map<unsigned, std::string>& strings, const std::map<std::string, Bytes>& entries) {
    using namespace bundle_detail;
    std::map<std::string, Bytes> all = entries;
    std::string table;
    for (const auto& [id, text] : strings) table += std::to_string(id) + "\t" + text + "\n";
    all["strings.txt"] = Bytes(table.begin(), table.end());
    const std::string manifest = "Brimvale language bundle 1\nlanguage: Memory\n";
    all["manifest.txt"] = Bytes(manifest.begin(), manifest.end());

    constexpr unsigned kDosDate = 0x21;  // 1 January 1980
    Bytes zip;
    Bytes directory;
    for (const auto& [name, data] : all) {
        const std::uint32_t offset = static_cast<std::uint32_t>(zip.size());
        const std::uint32_t crc = Crc32(data);
        const auto size = static_cast<std::uint32_t>(data.size());
        Put32(zip, 0x04034B50);
        Put16(zip, 20);
        Put16(zip, 0);  // flags
        Put16(zip, 0);  // stored
        Put16(zip, 0);
        Put16(zip, kDosDate);
        Put32(zip, crc);
        Put32(zip, size);
        Put32(zip, size);
        Put16(zip, static_cast<unsigned>(name.size()));
        Put16(zip, 0);
        PutText(zip, name);
        zip.insert(zip.end(), data.begin(), data.end());

        Put32(directory, 0x02014B50);
        Put16(directory, 20);
        Put16(directory, 20);
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, kDosDate);
        Put32(directory, crc);
        Put32(directory, size);
        Put32(directory, size);
        Put16(directory, static_cast<unsigned>(name.size()));
        Put16(directory, 0);  // extra field
        Put16(directory, 0);  // comment
        Put16(directory, 0);  // disk
        Put16(directory, 0);  // internal attributes
        Put32(directory, 0);  // external attributes
        Put32(directory, offset);
        PutText(directory, name);
    }
    const auto directoryOffset = static_cast<std::uint32_t>(zip.size());
    zip.insert(zip.end(), directory.begin(), directory.end());
    Put32(zip, 0x06054B50);
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, static_cast<unsigned>(all.size()));
    Put16(zip, static_cast<unsigned>(all.size()));
    Put32(zip, static_cast<std::uint32_t>(directory.size()));
    Put32(zip, directoryOffset);
    Put16(zip, 0);
    return platform::resources::ResourceLibrary::FromBytes(std::move(zip), "memory.dll");
}

// Makes a library the current one for its lifetime and puts the previous one back.
class ScopedLibrary {
public:
    explicit ScopedLibrary(std::shared_ptr<const platform::resources::ResourceLibrary> library)
        : m_previous(platform::resources::CurrentResourceLibrary()) {
        platform::resources::SetCurrentResourceLibrary(std::move(library));
    }
    ~ScopedLibrary() { platform::resources::SetCurrentResourceLibrary(m_previous); }
    ScopedLibrary(const ScopedLibrary&) = delete;
    ScopedLibrary& operator=(const ScopedLibrary&) = delete;

private:
    std::shared_ptr<const platform::resources::ResourceLibrary> m_previous;
};

}  // namespace modeltest
