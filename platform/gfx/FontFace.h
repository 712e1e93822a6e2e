#pragma once
// Internal to platform/gfx: a resolved FreeType face at one pixel size with its glyph cache.
// Font shares one FontFace among its copies; the draw context reads glyphs from it.

#include "platform/gfx/Font.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

namespace platform::gfx {

// One rendered glyph: an 8-bit coverage image placed relative to the pen position on the
// baseline (left to the right, top upwards), and the whole-pixel advance.
struct Glyph {
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    int advance = 0;
    std::vector<std::uint8_t> coverage;  // rows * width, top row first
};

class FontFace {
public:
    // Shared per distinct descriptor for the life of the process.
    static std::shared_ptr<const FontFace> Resolve(const FontDescriptor& descriptor);

    FontFace(const FontDescriptor& descriptor, std::string file, int index, bool synthBold,
             bool synthItalic);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& File() const { return m_file; }
    int Ascent() const { return m_ascent; }
    int Descent() const { return m_descent; }
    // Underline rows below the baseline (first row, thickness), in pixels.
    int UnderlineOffset() const { return m_underlineOffset; }
    int UnderlineThickness() const { return m_underlineThickness; }

    // The glyph of a character; a copy, so the cache may grow meanwhile. Thread-safe.
    Glyph GetGlyph(char32_t ch) const;
    int Advance(char32_t ch) const;

private:
    const Glyph& CachedGlyph(char32_t ch) const;  // caller holds m_mutex

    std::string m_file;
    FT_FaceRec_* m_face = nullptr;
    bool m_synthBold = false;
    bool m_synthItalic = false;
    int m_ascent = 0;
    int m_descent = 0;
    int m_underlineOffset = 1;
    int m_underlineThickness = 1;
    mutable std::mutex m_mutex;
    mutable std::unordered_map<char32_t, Glyph> m_cache;
};

// The characters of UTF-8 text; a byte that does not start a valid sequence stands for the
// Latin-1 character of the same value.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace platform::gfx
