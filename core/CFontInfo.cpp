/*
 * Turns a face name, a size in tenths of a point and style flags into a drawing descriptor, a
 * saved element or a display text. Drawing goes through LogicalHeight, which combines the size
 * with the process-wide screen resolution at the moment of the call, so a descriptor made earlier
 * keeps its old height when the resolution changes.
 */
#include "core/CFontInfo.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kDefaultPixelsPerInch = 96;
std::atomic<int> s_pixelsPerInch{kDefaultPixelsPerInch};

// a * b / c rounded half away from zero, as the Windows MulDiv rounds; 0 for c == 0.
int MulDiv(int a, int b, int c) {
    if (c == 0) return 0;
    std::int64_t product = static_cast<std::int64_t>(a) * b;
    // Half the divisor is added before the division cuts: 10 points at 96 dpi give (960 + 36) / 72
    // = 13. The sign is put back afterwards.
    std::int64_t magnitude = (std::llabs(product) + std::llabs(c) / 2) / std::llabs(c);
    bool negative = (product < 0) != (c < 0);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

}  // namespace

int CFontInfo::LogicalHeight(int tenthsOfPoint, int pixelsPerInch) {
    // Whole points first: 95 tenths draw as 9 points.
    return -MulDiv(tenthsOfPoint / 10, pixelsPerInch, 72);
}

void CFontInfo::SetScreenPixelsPerInch(int pixelsPerInch) {
    s_pixelsPerInch = pixelsPerInch >= 1 ? pixelsPerInch : kDefaultPixelsPerInch;
}

int CFontInfo::ScreenPixelsPerInch() { return s_pixelsPerInch; }

platform::gfx::FontDescriptor CFontInfo::Descriptor(Underline underline) const {
    platform::gfx::FontDescriptor descriptor;
    descriptor.faceName = m_faceName;
    // The descriptor takes the character height as a positive number of pixels.
    descriptor.pixelHeight = -LogicalHeight(m_size, ScreenPixelsPerInch());
    descriptor.bold = m_bold;
    descriptor.italic = m_italic;
    descriptor.underline = underline == Underline::Use && m_underline;
    return descriptor;
}

platform::gfx::Font CFontInfo::CreateFont(Underline underline) const {
    return platform::gfx::Font(Descriptor(underline));
}

CFontType CFontInfo::Save() const {
    CFontType font;
    font.AddBold(m_bold);
    font.AddItalic(m_italic);
    font.AddName(m_faceName);
    font.AddSize(m_size);
    return font;
}

std::string CFontInfo::Describe() const {
    int whole = m_size / 10;
    int tenth = m_size % 10;
    std::string points = std::to_string(whole);
    if (tenth != 0) {
        // Division drops the sign below one point: -5 tenths has whole part 0 and must still read
        // "-0.5".
        if (m_size < 0 && whole == 0) points = "-0";
        points += "." + std::to_string(tenth < 0 ? -tenth : tenth);
    }
    return m_faceName + "," + points + "pt";
}
