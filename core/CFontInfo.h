#pragma once
// The program's description of a text font: face name, size in tenths of a point, bold,
// italic and underline. The default font of new text skin controls, the font of every text
// control and the content of every saved TextFont element.
//
// Pixel sizes follow the screen's vertical dots per inch, one process-wide value that the
// program sets once at start-up from the display (96 until then, and in tools without one).

#include "document/skin/CFontType.h"
#include "platform/gfx/Font.h"

#include <string>

class CFontInfo {
public:
    static constexpr const char* kDefaultFace = "System";
    static constexpr int kDefaultSize = 100;

    CFontInfo() = default;
    virtual ~CFontInfo() = default;
    CFontInfo(const CFontInfo&) = default;
    CFontInfo& operator=(const CFontInfo&) = default;

    std::string GetFaceName() const { return m_faceName; }
    void SetName(std::string faceName) { m_faceName = std::move(faceName); }
    int GetSize() const { return m_size; }
    void SetSize(int tenthsOfPoint) { m_size = tenthsOfPoint; }
    bool IsBold() const { return m_bold; }
    void SetBold(bool bold) { m_bold = bold; }
    bool IsItalic() const { return m_italic; }
    void SetItalic(bool italic) { m_italic = italic; }
    // Underline is not saved: text links set it from their link behaviour before they make
    // their font.
    bool IsUnderline() const { return m_underline; }
    void SetUnderline(bool underline) { m_underline = underline; }

    enum class Underline { Ignore, Use };
    // The descriptor for our draw context: the character height is -(whole points * dpi / 72)
    // rounded as MulDiv rounds, whole points being the size cut to full points (95 draws as 9
    // points); weight and slant from bold and italic; underline only with Underline::Use.
    platform::gfx::FontDescriptor Descriptor(Underline underline) const;
    // The font for the draw context: Descriptor resolved through fontconfig, which finds a real
    // face for "System" and for faces that are not installed.
    platform::gfx::Font CreateFont(Underline underline) const;

    // A new detached TextFont element holding the font, its children in the order Bold,
    // Italic, Name, Size (readers find them by name); underline is not saved.
    CFontType Save() const;

    // The text the property grid shows: face, "," and the point size with one decimal where
    // needed ("Arial,10pt", "Arial,9.5pt").
    std::string Describe() const;

    // The character height in pixels for a size, as a negative Windows font height:
    // -MulDiv(size / 10, pixelsPerInch, 72).
    static int LogicalHeight(int tenthsOfPoint, int pixelsPerInch);

    // The screen's vertical dots per inch used by every font; 96 until set. Values below 1 are
    // taken as 96.
    static void SetScreenPixelsPerInch(int pixelsPerInch);
    static int ScreenPixelsPerInch();

    friend bool operator==(const CFontInfo&, const CFontInfo&) = default;

private:
    std::string m_faceName = kDefaultFace;
    int m_size = kDefaultSize;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
};
