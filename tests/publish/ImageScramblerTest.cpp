/*
 * Checks the scrambler from two ends: its output is compared with bytes worked out here by a plain
 * block loop, and its table parser is given small texts that it must take or refuse. The byte
 * tests load one fixture file whose tables are repeated here as two functions, so the file and
 * those functions must change together. The round trip needs no expected bytes, because Unscramble
 * has to undo Scramble.
 */
#include "publish/CImageScrambler.h"

#include "tests/publish/PublishFixture.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

// The fixture's tables: the permutation reverses a block, the key is 1..26.
constexpr int kPermutation(int k) { return 25 - k; }
// The key starts again after 26 bytes: index 25 gives 26 and index 26 gives 1. No key byte is 0,
// so the XOR changes every byte.
constexpr std::uint8_t kKey(std::size_t i) { return static_cast<std::uint8_t>(i % 26 + 1); }

CImageScrambler FixtureScrambler() {
    const auto scrambler = CImageScrambler::Load(pubtest::Fixture("scrambler.txt"));
    EXPECT_TRUE(scrambler);
    return *scrambler;
}

// Values run up from 100 and wrap after 255, so index 156 holds 0. Up to 256 bytes no value
// repeats, which makes a misplaced byte show.
std::vector<std::uint8_t> Counting(std::size_t length) {
    std::vector<std::uint8_t> bytes(length);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{100});
    return bytes;
}

struct BlockCase {
    const char* name;
    std::size_t length;
    // Equals (length - 1) / 26, because the last block stays in place even when it is full: 52
    // bytes give 1, 53 give 2.
    int permutedBlocks;
};
class ScrambleBlocks : public ::testing::TestWithParam<BlockCase> {};
TEST_P(ScrambleBlocks, PermutesEveryBlockButTheLastThenCombinesWithTheKey) {
    const std::size_t length = GetParam().length;
    const auto input = Counting(length);
    std::vector<std::uint8_t> output(length);
    FixtureScrambler().Scramble(input, output);
    std::vector<std::uint8_t> expected = input;
    for (int b = 0; b < GetParam().permutedBlocks; ++b) {
        // Reads from input, not from expected, since reversing in place would overwrite bytes that
        // are still to be moved.
        for (int k = 0; k < 26; ++k) expected[b * 26 + kPermutation(k)] = input[b * 26 + k];
    }
    // The key goes by a byte's final position. In a permuted first block, the 100 from index 0
    // lands at 25 and becomes 100 ^ 26 = 126.
    for (std::size_t i = 0; i < length; ++i) expected[i] ^= kKey(i);
    EXPECT_EQ(output, expected);
}
INSTANTIATE_TEST_SUITE_P(Lengths, ScrambleBlocks,
                         ::testing::Values(BlockCase{"one_byte", 1, 0},
                                           BlockCase{"full_block_alone", 26, 0},
                                           BlockCase{"block_and_one", 27, 1},
                                           BlockCase{"two_full_blocks", 52, 1},
                                           BlockCase{"two_blocks_and_one", 53, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImageScrambler, UnscrambleRestoresEveryLengthUpTo200) {
    const CImageScrambler scrambler = FixtureScrambler();
    for (std::size_t length = 1; length <= 200; ++length) {
        const auto input = Counting(length);
        std::vector<std::uint8_t> scrambled(length);
        std::vector<std::uint8_t> restored(length);
        scrambler.Scramble(input, scrambled);
        scrambler.Unscramble(scrambled, restored);
        ASSERT_EQ(restored, input) << "length " << length;
        if (length > 1) {
            // The last block is only XORed, with key bytes from 1 to 26, so it has to differ from
            // the input.
            ASSERT_NE(scrambled, input) << "length " << length;
        }
    }
}

TEST(ImageScrambler, EmptyInputWritesNothing) {
    std::vector<std::uint8_t> output(3, 9);
    // The span has a valid pointer but size 0, so a write through it would replace one of the 9s.
    FixtureScrambler().Scramble({}, std::span<std::uint8_t>(output.data(), 0));
    EXPECT_EQ(output, std::vector<std::uint8_t>(3, 9));
}

// Each number brings its own leading space, so the result can follow a keyword directly:
// Numbers(2, 3) gives " 2 3 4".
std::string Numbers(int from, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += " " + std::to_string(from + i);
    return text;
}

struct TablesCase {
    const char* name;
    std::string text;
    bool valid;
};
class ScramblerTables : public ::testing::TestWithParam<TablesCase> {};
TEST_P(ScramblerTables, AcceptsOnlyTwoCompleteTables) {
    EXPECT_EQ(CImageScrambler::Parse(GetParam().text).has_value(), GetParam().valid);
}
const std::string kGoodPermutation = "permutation" + Numbers(0, 26) + "\n";
// Runs from 230 to 255, so the accepted case reaches the largest byte value.
const std::string kGoodKey = "key" + Numbers(230, 26) + "\n";
// The cases with a bad entry still hold 26 entries, so the count cannot be what refuses them. For
// example, "permutation 0 0" followed by 2 to 25 repeats 0 and lacks 1.
INSTANTIATE_TEST_SUITE_P(
    Files, ScramblerTables,
    ::testing::Values(
        TablesCase{"both", kGoodPermutation + kGoodKey, true},
        TablesCase{"key_first_crlf", "key" + Numbers(0, 26) + "\r\n" + kGoodPermutation, true},
        TablesCase{"key_missing", kGoodPermutation, false},
        TablesCase{"permutation_missing", kGoodKey, false},
        TablesCase{"twenty_five", "permutation" + Numbers(0, 25) + "\n" + kGoodKey, false},
        TablesCase{"twenty_seven", kGoodPermutation + "key" + Numbers(0, 27) + "\n", false},
        TablesCase{"position_26", "permutation" + Numbers(1, 26) + "\n" + kGoodKey, false},
        TablesCase{"repeated_position", "permutation 0 0" + Numbers(2, 24) + "\n" + kGoodKey,
                   false},
        TablesCase{"key_byte_256", kGoodPermutation + "key 256" + Numbers(0, 25) + "\n", false},
        TablesCase{"not_a_number", kGoodPermutation + "key x" + Numbers(0, 25) + "\n", false},
        TablesCase{"negative", kGoodPermutation + "key -1" + Numbers(0, 25) + "\n", false},
        TablesCase{"unknown_line", kGoodPermutation + kGoodKey + "salt 1\n", false},
        TablesCase{"table_twice", kGoodPermutation + kGoodKey + kGoodKey, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageScrambler, MissingFileGivesNoScrambler) {
    EXPECT_FALSE(CImageScrambler::Load(pubtest::Fixture("no_such_tables.txt")));
}

}  // namespace
