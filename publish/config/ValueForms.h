#pragma once
// The value forms of the applet configuration text and the small text helpers of published
// names. Pure functions; texts are UTF-8 (the program's ANSI text), so "a character above 255"
// is a UTF-16 unit of the decoded text above 0xFF.

#include <cstdint>
#include <string>
#include <string_view>

namespace publish {

// Float to int truncating toward zero, saturated to int's range; NaN gives 0.
int SaturateToInt(double value);

// A signed 32-bit integer in decimal digits.
std::string IntegerForm(std::int64_t value);
// A stored float truncated toward zero (saturated, NaN 0), in integer form: -12.9 gives -12.
std::string AngleForm(double value);
// Six significant digits without trailing zeros; exponent form with a lower-case e, a sign and
// three digits below 1e-4 or from 1e6 (0.00005 gives 5e-005). Infinity and NaN write 0.
std::string DecimalForm(double value);
std::string FlagForm(bool value);
// "r, g, b".
std::string ColourForm(int red, int green, int blue);
// "x, y, width, height".
std::string BoundsForm(int x, int y, int width, int height);
std::string PointForm(int x, int y);
// The target word of a web-address hotspot: 0 "_blank", 1 "_parent", 2 "_self", else "_top".
std::string TargetWord(int target);

// LF becomes the two characters \n and CR becomes \r; every other byte is copied.
std::string EscapeLineBreaks(std::string_view text);
// rrggbb in lower-case hexadecimal; components are taken modulo 256.
std::string FormatHexColour(int red, int green, int blue);

// True when the decoded text holds a UTF-16 unit above 255.
bool HasCharsAbove255(std::string_view text);
// Each UTF-16 unit above 255 as four lower-case hexadecimal digits (U+4E2D gives 4e2d); every
// other character stays as it is (é stays é).
std::string EncodeCharsAbove255(std::string_view text);
// Files below the folder at every depth, names beginning with "." left out; 0 for a folder
// that cannot be listed.
int CountFilesInFolder(std::string_view folder);

}  // namespace publish
