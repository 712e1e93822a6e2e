/*
 * Scrambles bytes reversibly with two tables read from text: one reorders the bytes inside each
 * block, the other is XORed over the whole data by position. Parsing yields an object only when
 * both tables are complete and valid, so the two transforms index without checks. Unscrambling
 * undoes the steps in reverse order, XOR first.
 */
#include "publish/CImageScrambler.h"

#include "platform/Assert.h"
#include "platform/fs/FileSystem.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

std::optional<CImageScrambler::Table> ParseNumbers(std::istringstream& line, bool permutation) {
    CImageScrambler::Table table{};
    std::array<bool, CImageScrambler::kBlockLength> seen{};
    std::string word;
    int count = 0;
    while (line >> word) {
        if (count == CImageScrambler::kBlockLength) return std::nullopt;
        // At most three digits reach stoi, so it can neither throw nor overflow; signs are refused
        // too.
        if (word.empty() || word.size() > 3 ||
            word.find_first_not_of("0123456789") != std::string::npos) {
            return std::nullopt;
        }
        const int value = std::stoi(word);
        const int limit = permutation ? CImageScrambler::kBlockLength - 1 : 255;
        if (value > limit) return std::nullopt;
        if (permutation) {
            // Distinct values, each below the block length, and exactly a block of them make a
            // true permutation, which is what lets Unscramble invert it.
            if (seen[value]) return std::nullopt;
            seen[value] = true;
        }
        table[count++] = static_cast<std::uint8_t>(value);
    }
    if (count != CImageScrambler::kBlockLength) return std::nullopt;
    return table;
}

// The block starts that are permuted: each with at least one byte after its block.
template <typename Visit>
void ForEachPermutedBlock(std::size_t length, Visit visit) {
    const std::size_t block = CImageScrambler::kBlockLength;
    // The comparison is strict: data of exactly two blocks has only its first permuted, and data
    // of one block or less has none.
    for (std::size_t p = 0; p + block < length; p += block) visit(p);
}

}  // namespace

std::optional<CImageScrambler> CImageScrambler::Load(std::string_view path) {
    const auto text = platform::fs::ReadTextFile(path);
    if (!text) return std::nullopt;
    return Parse(*text);
}

std::optional<CImageScrambler> CImageScrambler::Parse(std::string_view text) {
    std::optional<Table> permutation;
    std::optional<Table> key;
    std::istringstream lines{std::string(text)};
    std::string lineText;
    while (std::getline(lines, lineText)) {
        std::istringstream line(lineText);
        std::string name;
        if (!(line >> name)) continue;
        std::optional<Table>* target = name == "permutation" ? &permutation
                                       : name == "key"       ? &key
                                                             : nullptr;
        // An unknown name or a second line for the same table rejects the whole text; the two
        // lines may come in either order.
        if (target == nullptr || target->has_value()) return std::nullopt;
        *target = ParseNumbers(line, target == &permutation);
        if (!target->has_value()) return std::nullopt;
    }
    if (!permutation || !key) return std::nullopt;
    return CImageScrambler(*permutation, *key);
}

void CImageScrambler::Scramble(std::span<const std::uint8_t> input,
                               std::span<std::uint8_t> output) const {
    BV_ASSERT(output.size() >= input.size(), "scramble output shorter than its input");
    const std::size_t length = input.size();
    // Copied first so that the tail, which the block loop never touches, is in place for the XOR.
    // The loop still reads input after writing output, so the two must not overlap.
    std::copy(input.begin(), input.end(), output.begin());
    ForEachPermutedBlock(length, [&](std::size_t p) {
        for (int k = 0; k < kBlockLength; ++k) output[p + m_permutation[k]] = input[p + k];
    });
    for (std::size_t i = 0; i < length; ++i) output[i] ^= m_key[i % kBlockLength];
}

void CImageScrambler::Unscramble(std::span<const std::uint8_t> input,
                                 std::span<std::uint8_t> output) const {
    BV_ASSERT(output.size() >= input.size(), "unscramble output shorter than its input");
    const std::size_t length = input.size();
    std::vector<std::uint8_t> plain(input.begin(), input.end());
    // The key was applied at the final positions, so it comes off before bytes move. If
    // m_permutation[0] is 3, Scramble moved byte p to p + 3 and used m_key[3]; here p + 3 is XORed
    // with m_key[3], then copied back to p.
    for (std::size_t i = 0; i < length; ++i) plain[i] ^= m_key[i % kBlockLength];
    std::copy(plain.begin(), plain.end(), output.begin());
    ForEachPermutedBlock(length, [&](std::size_t p) {
        for (int k = 0; k < kBlockLength; ++k) output[p + k] = plain[p + m_permutation[k]];
    });
}
