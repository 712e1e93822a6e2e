/*
 * Turns a font descriptor into an opened FreeType face and serves glyphs and text widths from it.
 * A Font asks FontFace::Resolve for its face; on a cache miss FindFace has fontconfig choose a
 * file and tells which styles must be imitated, and the FontFace constructor opens and measures
 * that file. Glyphs are rendered on first request and kept per face. Two locks are in play: the
 * library lock covers the face cache and the opening and closing of faces, while a face's own
 * mutex guards its glyph cache.
 */
#include "platform/gfx/Font.h"

#include "platform/fs/Path.h"
#include "platform/gfx/FontFace.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

// GCC names an AddressSanitizer build with a macro, Clang with a feature.
#if defined(__SANITIZE_ADDRESS__)
#define BV_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BV_LEAK_CHECKS 1
#endif
#endif
#if defined(BV_LEAK_CHECKS)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <map>
#include <tuple>

namespace platform::gfx {

namespace {

// FreeType's library object and fontconfig are not safe for concurrent use: face creation,
// destruction and every fontconfig call go through this lock.
std::mutex& LibraryMutex() {
    static std::mutex mutex;
    return mutex;
}

FT_Library Library() {
    // If the initialiser throws, the static stays unset and the next call tries again. The library
    // is not released here, so faces closed at exit still have it.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (const FT_Error error = FT_Init_FreeType(&lib); error != 0) {
            throw FontError("FreeType cannot start", {}, error);
        }
        return lib;
    }();
    return library;
}

// FindFace's answer to Resolve: index picks the face inside a file that holds several, and the
// synth flags ask for a style the chosen face lacks.
struct Match {
    std::string file;
    int index = 0;
    bool synthBold = false;
    bool synthItalic = false;
};

// Windows' logical face "System" and friends have no file here; fontconfig's sans-serif
// default stands in for them.
std::string FamilyFor(const std::string& face) {
    if (face.empty() || face == "System" || face == "MS Shell Dlg" || face == "MS Shell Dlg 2" ||
        face == "MS Sans Serif") {
        return "sans-serif";
    }
    return face;
}

// Loads fontconfig's configuration once. Its configuration parser loses a few bytes for good,
// which leak checks would blame on every program that draws text.
bool StartFontconfig() {
#if defined(BV_LEAK_CHECKS)
    __lsan::ScopedDisabler ignoreFontconfigLeaks;
#endif
    return FcInit() == FcTrue;
}

Match FindFace(const FontDescriptor& d) {
    if (!StartFontconfig()) throw FontError("fontconfig cannot start");
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(),
                                                                    &FcPatternDestroy);
    const std::string family = FamilyFor(d.faceName);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddDouble(pattern.get(), FC_PIXEL_SIZE, d.pixelHeight);
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, d.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, d.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // Both substitutions must precede the match: the first applies the configuration's rules, the
    // second fills in properties still unset.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> found(
        FcFontMatch(nullptr, pattern.get(), &result), &FcPatternDestroy);
    if (!found) throw FontError("no font is installed");
    FcChar8* file = nullptr;
    if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch || !file) {
        throw FontError("no font file is installed");
    }
    Match m;
    m.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &m.index);
    // A failed lookup leaves these values alone, so a face that reports no weight or slant counts
    // as regular and upright.
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(found.get(), FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(found.get(), FC_SLANT, 0, &slant);
    // Demi-bold already passes for bold, and oblique for italic, so such faces are not thickened
    // or slanted again.
    m.synthBold = d.bold && weight < FC_WEIGHT_DEMIBOLD;
    m.synthItalic = d.italic && slant == FC_SLANT_ROMAN;
    return m;
}

// Rounds 26.6 fixed point (64 units to a pixel) up: 64 gives 1, 65 gives 2.
int CeilPixels(FT_Pos value26_6) { return static_cast<int>((value26_6 + 63) >> 6); }

}  // namespace

// Tries a multi-byte sequence at each position and otherwise takes the single byte as the
// character, which is also the path for ASCII. C3 A9 gives (3 << 6) | 0x29 = U+00E9; a lone E9
// lacks its two followers and comes out as U+00E9 too.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = b0;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            extra = 1;
            cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            extra = 2;
            cp = b0 & 0x0F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            extra = 3;
            cp = b0 & 0x07;
        }
        // The last continuation byte sits at i + extra, so that index must lie inside the text
        // before the loop reads it.
        bool valid = extra > 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if (valid && ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
                      (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)) {
            valid = false;
        }
        if (extra > 0 && valid) {
            out.push_back(cp);
            i += static_cast<std::size_t>(extra) + 1;
        } else {
            // cp may already hold shifted bits, so the original byte is stored; advancing by one
            // lets the bytes after it be decoded afresh.
            out.push_back(b0);
            ++i;
        }
    }
    return out;
}

std::shared_ptr<const FontFace> FontFace::Resolve(const FontDescriptor& descriptor) {
    FontDescriptor d = descriptor;
    d.pixelHeight = std::clamp(d.pixelHeight, 1, 2000);
    using Key = std::tuple<std::string, int, bool, bool>;
    // The lock is made before the cache so that it outlives the faces at exit.
    std::mutex& mutex = LibraryMutex();
    static std::map<Key, std::shared_ptr<const FontFace>> s_faces;
    std::lock_guard<std::mutex> lock(mutex);
    // Underline is not in the key, so descriptors differing only there share a face. Heights are
    // already clamped, so 0 and 1 share one too.
    const Key key{d.faceName, d.pixelHeight, d.bold, d.italic};
    auto it = s_faces.find(key);
    if (it != s_faces.end()) return it->second;
    const Match m = FindFace(d);
    auto face = std::make_shared<const FontFace>(d, m.file, m.index, m.synthBold, m.synthItalic);
    s_faces.emplace(key, face);
    return face;
}

// Called with the library lock held (from Resolve).
FontFace::FontFace(const FontDescriptor& d, std::string file, int index, bool synthBold,
                   bool synthItalic)
    : m_file(std::move(file)),
      m_synthBold(synthBold),
      m_synthItalic(synthItalic) {
    FT_Face face = nullptr;
    if (const FT_Error error = FT_New_Face(Library(), m_file.c_str(), index, &face); error != 0) {
        throw FontError("cannot open font file " + m_file, platform::fs::FromNative(m_file), error);
    }
    m_face = face;
    if (const FT_Error error = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(d.pixelHeight));
        error != 0) {
        // The destructor does not run when a constructor throws, so the face has to be closed
        // here.
        FT_Done_Face(face);
        throw FontError("cannot size font " + m_file, platform::fs::FromNative(m_file), error);
    }
    const FT_Size_Metrics& metrics = face->size->metrics;
    m_ascent = CeilPixels(metrics.ascender);
    m_descent = CeilPixels(-metrics.descender);
    // Makes the cell at least as tall as the requested height by adding above the baseline: ascent
    // 11 and descent 3 at height 16 become 13 and 3.
    if (m_ascent + m_descent < d.pixelHeight) m_ascent = d.pixelHeight - m_descent;
    if (FT_IS_SCALABLE(face)) {
        // Scales font units to 26.6 pixels. FreeType's position is negative below the baseline and
        // marks the middle of the line, hence the sign change and the half thickness below:
        // position -160 and thickness 128 give two rows starting at 3 - 1 = 2.
        const FT_Pos position = FT_MulFix(face->underline_position, metrics.y_scale);
        const FT_Pos thickness = FT_MulFix(face->underline_thickness, metrics.y_scale);
        m_underlineThickness = std::max(1, static_cast<int>((thickness + 32) >> 6));
        m_underlineOffset =
            std::max(1, static_cast<int>((-position + 32) >> 6) - m_underlineThickness / 2);
    }
    // Keeps the underline inside the descent where it fits: descent 4 and thickness 1 allow an
    // offset of at most 3.
    m_underlineOffset = std::min(m_underlineOffset, std::max(1, m_descent - m_underlineThickness));
}

FontFace::~FontFace() {
    std::lock_guard<std::mutex> lock(LibraryMutex());
    FT_Done_Face(m_face);
}

const Glyph& FontFace::CachedGlyph(char32_t ch) const {
    auto it = m_cache.find(ch);
    if (it != m_cache.end()) return it->second;
    Glyph glyph;
    FT_UInt index = FT_Get_Char_Index(m_face, ch);
    // Other characters the font lacks go on with index 0 and get its missing-glyph picture.
    if (index == 0 && ch < 0x20) {
        return m_cache.emplace(ch, glyph).first->second;  // control characters draw nothing
    }
    if (FT_Load_Glyph(m_face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) ==
        0) {
        FT_GlyphSlot slot = m_face->glyph;
        // Emboldening widens the advance as well as the outline, so it must come before the
        // advance is read.
        if (m_synthBold) FT_GlyphSlot_Embolden(slot);
        if (m_synthItalic) FT_GlyphSlot_Oblique(slot);
        glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bm = slot->bitmap;
            glyph.left = slot->bitmap_left;
            glyph.top = slot->bitmap_top;
            glyph.width = static_cast<int>(bm.width);
            glyph.rows = static_cast<int>(bm.rows);
            glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
            for (int y = 0; y < glyph.rows; ++y) {
                // Rows are pitch bytes apart, which may exceed the width, so they are copied one
                // by one into the packed coverage.
                const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
                std::copy(src, src + glyph.width, glyph.coverage.begin() + y * glyph.width);
            }
        }
    }
    // Failures are cached too: a glyph that did not load stays empty with advance 0, one that did
    // not render keeps its advance.
    return m_cache.emplace(ch, std::move(glyph)).first->second;
}

Glyph FontFace::GetGlyph(char32_t ch) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return CachedGlyph(ch);
}

int FontFace::Advance(char32_t ch) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return CachedGlyph(ch).advance;
}

Font::Font() : Font(FontDescriptor{}) {}

Font::Font(const FontDescriptor& descriptor)
    : m_descriptor(descriptor),
      m_face(FontFace::Resolve(descriptor)) {}

const std::string& Font::FaceFile() const { return m_face->File(); }
int Font::Ascent() const { return m_face->Ascent(); }
int Font::Descent() const { return m_face->Descent(); }

Size Font::TextExtent(std::string_view text) const {
    int width = 0;
    // Measuring renders and caches each new glyph, so drawing the same text later finds it ready.
    // Empty text has width 0 but the full line height.
    for (char32_t ch : DecodeUtf8(text)) width += m_face->Advance(ch);
    return {width, Height()};
}

}  // namespace platform::gfx
