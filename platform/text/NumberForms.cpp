#include "platform/text/NumberForms.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace platform::text {

namespace {

std::string_view SkipSpace(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsAsciiSpace(text[i])) ++i;
    return text.substr(i);
}

// from_chars reports a value it cannot represent without giving it; a huge magnitude saturates
// to the largest finite value and a tiny one gives zero. An exponent with a minus sign is
// the only way to spell a tiny magnitude.
double OutOfRangeValue(std::string_view number) {
    const bool negative = !number.empty() && number.front() == '-';
    bool tiny = false;
    for (std::size_t i = 0; i + 1 < number.size(); ++i) {
        if ((number[i] == 'e' || number[i] == 'E') && number[i + 1] == '-') tiny = true;
    }
    if (tiny) return negative ? -0.0 : 0.0;
    const double largest = std::numeric_limits<double>::max();
    return negative ? -largest : largest;
}

}  // namespace

std::string FormatInteger(std::int64_t value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::int32_t ParseInt32Prefix(std::string_view text) {
    text = SkipSpace(text);
    bool negative = false;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate in 64 bits and stop growing once past the 32-bit range, so any number of
    // digits saturates instead of overflowing.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (magnitude <= kLimit) magnitude = magnitude * 10 + (text[i] - '0');
    }
    if (negative) {
        return magnitude >= kLimit ? std::numeric_limits<std::int32_t>::min()
                                   : static_cast<std::int32_t>(-magnitude);
    }
    return magnitude >= kLimit ? std::numeric_limits<std::int32_t>::max()
                               : static_cast<std::int32_t>(magnitude);
}

std::string FormatDoubleG(double value, int exponentDigits, ExponentCase exponentCase) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    char buffer[64];
    // to_chars with a precision behaves as printf "%g" in the C locale.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    if (e == std::string::npos) return text;
    std::string mantissa = text.substr(0, e);
    const char sign = text[e + 1];
    std::string digits = text.substr(e + 2);
    while (digits.size() > 1 && digits.front() == '0') digits.erase(0, 1);
    while (static_cast<int>(digits.size()) < exponentDigits) digits.insert(0, 1, '0');
    return mantissa + (exponentCase == ExponentCase::Lower ? 'e' : 'E') + sign + digits;
}

double ParseDoublePrefix(std::string_view text) {
    text = SkipSpace(text);
    // from_chars takes no plus sign; strtod does, but not a second sign after it.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return 0.0;
    }
    // Only decimal forms: from_chars would also take "inf" and "nan".
    const std::size_t first = !text.empty() && text.front() == '-' ? 1 : 0;
    if (first >= text.size() ||
        !(text[first] == '.' || (text[first] >= '0' && text[first] <= '9'))) {
        return 0.0;
    }
    double value = 0.0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument) return 0.0;
    if (result.ec == std::errc::result_out_of_range) {
        return OutOfRangeValue(text.substr(0, static_cast<std::size_t>(result.ptr - text.data())));
    }
    return value;
}

}  // namespace platform::text
