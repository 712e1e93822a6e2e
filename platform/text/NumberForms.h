#pragma once
// Locale-independent text forms of numbers, for file formats that fix them. None of these
// functions looks at the C or C++ locale, so a decimal-comma locale changes nothing.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::text {

// Decimal digits with a leading minus sign for negative values, as printf "%li" writes them.
std::string FormatInteger(std::int64_t value);

// Reads an integer the way C's strtol reads a prefix: ASCII white space is skipped, then an
// optional sign and the decimal digits up to the first other character. No digit gives 0.
// Values beyond the 32-bit range saturate at INT32_MIN or INT32_MAX.
std::int32_t ParseInt32Prefix(std::string_view text);

// The printf "%G" form with six significant digits: trailing zeros and a trailing point are
// dropped, the exponent form (capital E, a sign, at least exponentDigits digits) is used when
// the decimal exponent of the rounded value is below -4 or at least 6. Files written on the
// format's home platform carry three exponent digits ("1.23457E+006"), hence the default.
// Infinity and NaN are written "INF", "-INF" and "NAN". ExponentCase::Lower gives the "%g"
// letter instead ("5e-005"), as some formats write it.
enum class ExponentCase { Upper, Lower };
std::string FormatDoubleG(double value, int exponentDigits = 3,
                          ExponentCase exponentCase = ExponentCase::Upper);

// Reads a double the way C's strtod reads a prefix of a decimal number: ASCII white space is
// skipped, then the longest prefix that reads as a decimal floating-point number (sign, digits,
// point, exponent) is taken. Nothing readable gives 0, and so do "inf", "infinity" and "nan" in
// any case: the file formats hold decimal numbers only. Too large a magnitude saturates to the
// largest finite double (with its sign), too small a one gives zero.
double ParseDoublePrefix(std::string_view text);

// True for the six ASCII white-space characters of the C locale.
constexpr bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace platform::text
