/*
 * Turns numbers, flags and texts into the strings that the configuration text and the published
 * names are made of. AngleForm passes through SaturateToInt, and the colour, bounds and point
 * forms join the results of IntegerForm with a comma and a space. The helpers for characters above
 * 255 decode the text to UTF-16 and judge it unit by unit. No state is kept between calls, so they
 * may come in any order.
 */
#include "publish/config/ValueForms.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/text/NumberForms.h"
#include "platform/text/Utf8.h"

#include <cmath>
#include <limits>

namespace publish {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Takes four bits at a time from the top and keeps leading zeros, so a unit always gives four
// digits: 0x0153 gives 0153.
void AppendHex4(std::string& out, char16_t unit) {
    for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(unit >> shift) & 0xF];
}

}  // namespace

int SaturateToInt(double value) {
    // Every comparison with NaN is false, so without this test it would reach the cast below,
    // whose result is undefined for it.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

std::string IntegerForm(std::int64_t value) { return platform::text::FormatInteger(value); }

std::string AngleForm(double value) { return IntegerForm(SaturateToInt(value)); }

std::string DecimalForm(double value) {
    if (!std::isfinite(value)) return "0";
    return platform::text::FormatDoubleG(value, 3, platform::text::ExponentCase::Lower);
}

std::string FlagForm(bool value) { return value ? "true" : "false"; }

std::string ColourForm(int red, int green, int blue) {
    return IntegerForm(red) + ", " + IntegerForm(green) + ", " + IntegerForm(blue);
}

std::string BoundsForm(int x, int y, int width, int height) {
    return IntegerForm(x) + ", " + IntegerForm(y) + ", " + IntegerForm(width) + ", " +
           IntegerForm(height);
}

std::string PointForm(int x, int y) { return IntegerForm(x) + ", " + IntegerForm(y); }

std::string TargetWord(int target) {
    switch (target) {
        case 0:
            return "_blank";
        case 1:
            return "_parent";
        case 2:
            return "_self";
        default:
            return "_top";
    }
}

std::string EscapeLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Working byte by byte is enough, because in UTF-8 the bytes of a longer character are
        // never equal to LF or CR.
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out;
}

std::string FormatHexColour(int red, int green, int blue) {
    std::string out;
    for (const int component : {red, green, blue}) {
        // The masks keep only the low eight bits: 300 is 0x12c and gives 2c.
        out += kHexDigits[(component >> 4) & 0xF];
        out += kHexDigits[component & 0xF];
    }
    return out;
}

bool HasCharsAbove255(std::string_view text) {
    for (const char16_t unit : platform::text::Utf8ToUtf16(text)) {
        if (unit > 0xFF) return true;
    }
    return false;
}

std::string EncodeCharsAbove255(std::string_view text) {
    std::string out;
    for (const char16_t unit : platform::text::Utf8ToUtf16(text)) {
        // A character beyond U+FFFF arrives as two surrogate units, both above 255, and so becomes
        // eight digits: U+1F600 gives d83dde00.
        if (unit > 0xFF) {
            AppendHex4(out, unit);
        } else {
            platform::text::AppendUtf8(out, unit);
        }
    }
    return out;
}

int CountFilesInFolder(std::string_view folder) {
    int count = 0;
    for (const auto& entry : platform::fs::ListFolder(folder)) {
        // A folder whose name begins with a dot is left out together with everything below it.
        if (entry.name.empty() || entry.name.front() == '.') continue;
        // A folder adds what it contains but not itself: two files beside a folder holding one
        // file give 3, and an empty folder adds 0.
        count += entry.isFolder ? CountFilesInFolder(platform::fs::Join(folder, entry.name)) : 1;
    }
    return count;
}

}  // namespace publish
