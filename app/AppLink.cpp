/*
 * Matches the prefix one character at a time, folding only ASCII letters; "app:" alone gives an
 * empty string, not nullopt.
 */
#include "app/AppLink.h"

namespace shell {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::optional<std::string> AppLinkText(std::string_view address) {
    constexpr std::string_view kPrefix = "app:";
    // Keeps the loop from reading past a shorter address.
    if (address.size() < kPrefix.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kPrefix.size(); ++i) {
        if (Lower(address[i]) != kPrefix[i]) {
            return std::nullopt;
        }
    }
    return std::string(address.substr(kPrefix.size()));
}

}  // namespace shell
