#pragma once
// Scrambles the bytes of a published scene image so that it cannot be opened as a picture;
// the viewer applet reverses it. The tables are the applet's, so they come with it: the file
// resource/scrambler.txt beside the other runtime files, two lines "permutation" and "key",
// each followed by 26 decimal numbers (a permutation of 0..25; bytes 0..255), read when the
// scrambler is made.
//
// Bytes are permuted inside each 26-byte block that has at least one byte after it (the last
// block is never permuted, even a full one), then every byte i is combined by XOR with
// key[i mod 26]. Thread-safe once made.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

class CImageScrambler {
public:
    static constexpr int kBlockLength = 26;
    using Table = std::array<std::uint8_t, kBlockLength>;

    // The tables of the file; nullopt when it cannot be read or is not as described (a line
    // missing or repeated, a count other than 26, a value out of range, a permutation that
    // repeats a position).
    static std::optional<CImageScrambler> Load(std::string_view path);
    static std::optional<CImageScrambler> Parse(std::string_view text);

    // Writes the scrambled input into the output, which must be as long; empty does nothing.
    void Scramble(std::span<const std::uint8_t> input, std::span<std::uint8_t> output) const;
    // The reverse, as the applet does it.
    void Unscramble(std::span<const std::uint8_t> input, std::span<std::uint8_t> output) const;

private:
    CImageScrambler(const Table& permutation, const Table& key)
        : m_permutation(permutation),
          m_key(key) {}

    Table m_permutation;
    Table m_key;
};
