#pragma once
// Fonts for the draw context: a plain descriptor and the face that fontconfig finds for it.
//
// The descriptor is what callers choose (face name, size in pixels, style); Font resolves it to a
// real face once. A face that is not installed, and "System", resolve to fontconfig's best match
// (DejaVu Sans on a stock machine), so every descriptor gives a usable font. Text is laid out with
// whole-pixel advances and no kerning, so the same text always lays out to the same pixels.
//
// Fonts are cheap to copy (the face is shared) and may be used from several threads.

#include "platform/Error.h"
#include "platform/gfx/Geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::gfx {

struct FontDescriptor {
    std::string faceName = "System";
    // The character (em) height in pixels, what a negative LOGFONT height asks for. Values
    // below 1 are taken as 1; the cell (ascent + descent) is a little taller than this.
    int pixelHeight = 16;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const FontDescriptor&, const FontDescriptor&) = default;
};

// The machine has no usable font: fontconfig or FreeType does not start, fontconfig finds no
// font, or FreeType cannot open or size the file it chose. Path() is that file (Windows form)
// and Code() FreeType's error where there is one.
class FontError : public platform::Error {
public:
    explicit FontError(std::string message, std::string fontFile = {},
                       std::optional<int> code = std::nullopt)
        : platform::Error(std::move(message), std::move(fontFile), code) {}
};

class FontFace;

class Font {
public:
    // The default descriptor ("System", 16 pixels).
    Font();
    // Resolves the descriptor through fontconfig. Throws FontError only when the machine has
    // no usable font at all.
    explicit Font(const FontDescriptor& descriptor);

    const FontDescriptor& Descriptor() const { return m_descriptor; }
    // The file of the face fontconfig chose (for diagnostics).
    const std::string& FaceFile() const;

    // Pixels above and below the baseline; Height() = Ascent() + Descent() is the line cell.
    int Ascent() const;
    int Descent() const;
    int Height() const { return Ascent() + Descent(); }

    // Width and height (Height()) of one line of UTF-8 text; bytes that are not UTF-8 count as
    // Latin-1 characters. Line breaks are not interpreted.
    Size TextExtent(std::string_view text) const;

    // Internal: the shared face, used by the draw context.
    const FontFace& Face() const { return *m_face; }

private:
    FontDescriptor m_descriptor;
    std::shared_ptr<const FontFace> m_face;
};

}  // namespace platform::gfx
