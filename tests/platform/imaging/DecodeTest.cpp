/*
 * Checks that Decode turns image files of several formats into the expected pixels, and that input
 * it cannot read ends in a DecodeError with the right failure. The bytes come from fixture files
 * through Fixture, or are built or altered in memory. The Image that Decode returns is held
 * against colour tables, a separately decoded PPM, or the decode of an unaltered file. Many checks
 * are parameterised: a case struct names the input and the expectation, and one TEST_P body runs
 * for each case. Other tests pass a misleading format hint, probe the size limits, or cut and flip
 * bytes.
 */
#include "platform/imaging/Image.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>

namespace {

using namespace platform::imaging;
using platform::gfx::Color;
using platform::gfx::Rgb;

std::vector<std::uint8_t> Fixture(const std::string& name) {
    const std::string path =
        platform::fs::FromNative(bvtest::FixturesDir() + "/platform/images/" + name);
    auto bytes = platform::fs::ReadFile(path);
    // ASSERT macros need a function returning void, so a fixture that cannot be read is recorded
    // as a failure here and the caller goes on with an empty vector.
    EXPECT_TRUE(bytes.has_value()) << name;
    return bytes.value_or(std::vector<std::uint8_t>{});
}

// The 5 x 3 pattern the fixture script draws, top row first.
const Color kPattern[3][5] = {
    {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(255, 255, 255), Rgb(0, 0, 0)},
    {Rgb(255, 255, 0), Rgb(0, 255, 255), Rgb(255, 0, 255), Rgb(128, 128, 128), Rgb(10, 20, 30)},
    {Rgb(200, 100, 50), Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(255, 0, 0), Rgb(0, 255, 0)},
};
// The same pattern as grey levels (luma, as the fixture tool computed them).
const int kGreyPattern[3][5] = {
    {54, 182, 18, 255, 0},
    {236, 200, 72, 128, 18},
    {117, 0, 255, 54, 182},
};

// The largest difference in any one channel, not a sum: (10, 20, 30) against (12, 20, 25) gives 5.
// A tolerance therefore bounds each channel by itself.
int Distance(Color a, Color b) {
    using platform::gfx::BlueOf;
    using platform::gfx::GreenOf;
    using platform::gfx::RedOf;
    return std::max({std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)),
                     std::abs(BlueOf(a) - BlueOf(b))});
}

enum class Expect { Pattern, GreyPattern };

// One fixture file holding the 5 x 3 pattern. Tolerance is the largest channel difference
// accepted: 0 demands exact pixels, while the 5-6-5 bitmap gets 8 because 32 levels of red and
// blue lie about 8 apart.
struct DecodeCase {
    const char* name;
    const char* file;
    Format format;
    Expect expect;
    int tolerance;
    bool greyscale;
};

class DecodeFixture : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeFixture, GivesTheKnownPixels) {
    const DecodeCase& c = GetParam();
    const std::vector<std::uint8_t> bytes = Fixture(c.file);
    const Image image = Decode(bytes);
    EXPECT_EQ(image.format, c.format);
    EXPECT_EQ(image.greyscale, c.greyscale);
    // The size checks are fatal because the loops below read fixed coordinates up to (4, 2).
    ASSERT_EQ(image.pixels.Width(), 5);
    ASSERT_EQ(image.pixels.Height(), 3);
    // These fixtures carry no transparency, and an opaque picture is expected to have an empty
    // alpha plane rather than one filled with 255.
    EXPECT_TRUE(image.alpha.IsEmpty());
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const Color expected =
                c.expect == Expect::Pattern
                    ? kPattern[y][x]
                    : Rgb(kGreyPattern[y][x], kGreyPattern[y][x], kGreyPattern[y][x]);
            EXPECT_LE(Distance(image.pixels.GetPixel(x, y), expected), c.tolerance)
                << "pixel " << x << "," << y << " is " << std::hex << image.pixels.GetPixel(x, y);
        }
    }
}

// The case name becomes part of the test name, so it must be unique here and hold only letters,
// digits and underscores. Storage variants of one format (row order, palette depth, strips, tiles)
// share the same expected table, so a row or index mix-up shows as wrong pixels.
INSTANTIATE_TEST_SUITE_P(
    Formats, DecodeFixture,
    ::testing::Values(
        DecodeCase{"bmp24_bottom_up", "bmp24.bmp", Format::Bmp, Expect::Pattern, 0, false},
        DecodeCase{"bmp24_top_down", "bmp24_topdown.bmp", Format::Bmp, Expect::Pattern, 0, false},
        DecodeCase{"bmp32", "bmp32.bmp", Format::Bmp, Expect::Pattern, 0, false},
        DecodeCase{"bmp16_bitfields", "bmp16_565.bmp", Format::Bmp, Expect::Pattern, 8, false},
        DecodeCase{"bmp_core_header", "bmp_core.bmp", Format::Bmp, Expect::Pattern, 0, false},
        DecodeCase{"bmp8_palette", "bmp8.bmp", Format::Bmp, Expect::Pattern, 0, false},
        DecodeCase{"bmp4_palette", "bmp4.bmp", Format::Bmp, Expect::Pattern, 0, false},
        DecodeCase{"bmp8_rle", "bmp8_rle.bmp", Format::Bmp, Expect::Pattern, 0, false},
        DecodeCase{"png_rgb", "png24.png", Format::Png, Expect::Pattern, 0, false},
        DecodeCase{"png_grey", "png_grey.png", Format::Png, Expect::GreyPattern, 0, true},
        DecodeCase{"gif", "gif.gif", Format::Gif, Expect::Pattern, 0, false},
        DecodeCase{"tiff_lzw", "tiff.tif", Format::Tiff, Expect::Pattern, 0, false},
        DecodeCase{"tiff_grey", "tiff_grey.tif", Format::Tiff, Expect::GreyPattern, 2, true},
        DecodeCase{"tiff_strips_stored_bottom_up", "tiff_strips_bottom_up.tif", Format::Tiff,
                   Expect::Pattern, 0, false},
        DecodeCase{"tiff_tiled", "tiff_tiled.tif", Format::Tiff, Expect::Pattern, 0, false},
        DecodeCase{"jp2_file", "jp2.jp2", Format::Jpeg2000, Expect::Pattern, 0, false},
        DecodeCase{"j2k_codestream", "j2k.j2k", Format::Jpeg2000, Expect::Pattern, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeBmp, OneBitPaletteAlternates) {
    const Image image = Decode(Fixture("bmp1.bmp"));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(image.pixels.GetPixel(x, y), (x + y) % 2 ? 0xFFFFFFu : 0u) << x << "," << y;
        }
    }
    // A palette of just black and white counts as greyscale, even though the file stores palette
    // indexes.
    EXPECT_TRUE(image.greyscale);
}

TEST(DecodeBmp, RleDeltaSkipsPixelsWhichKeepTheFirstColour) {
    const Image image = Decode(Fixture("bmp8_rle_delta.bmp"));
    ASSERT_EQ(image.pixels.GetSize(), (platform::gfx::Size{6, 2}));
    const Color red = Rgb(255, 0, 0), blue = Rgb(0, 0, 255);
    // Columns 2 and 3 of the top row are the ones the delta jumps over. They must show red, the
    // colour the picture starts out with, and not black or the blue of the run before them.
    const Color top[6] = {blue, blue, red, red, blue, blue};
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(image.pixels.GetPixel(x, 0), top[x]) << x;
        EXPECT_EQ(image.pixels.GetPixel(x, 1), red) << x;
    }
}

// Run-length bitmaps made here: palette 0 black, 1 red, 2 green, 3 blue; expected rows are
// palette indexes, top row first.
std::vector<std::uint8_t> RleBitmap(int width, int height, int bits,
                                    const std::vector<std::uint8_t>& data) {
    // Builds a whole file in memory: a 14-byte file header, a 40-byte info header, four palette
    // entries of 4 bytes, then the run-length data. The order of the put calls is the file layout,
    // so none can be moved or dropped without shifting the fields after it.
    std::vector<std::uint8_t> file = {'B', 'M'};
    // Writes the low bytes of v, least significant first, as BMP fields are stored: put(40, 4)
    // appends 28 00 00 00 in hex.
    auto put = [&file](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) file.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // Offset of the pixel data from the start of the file: 14 + 40 + 16 = 70. It has to follow any
    // change to the headers or to the palette size.
    const std::uint32_t pixelsAt = 14 + 40 + 4 * 4;
    put(pixelsAt + static_cast<std::uint32_t>(data.size()), 4);
    put(0, 4);
    put(pixelsAt, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(width), 4);
    // A positive height means the rows are stored bottom-up, so the first encoded line is the last
    // row of the picture.
    put(static_cast<std::uint32_t>(height), 4);
    put(1, 2);
    put(static_cast<std::uint32_t>(bits), 2);
    put(bits == 8 ? 1 : 2, 4);  // RLE8, RLE4
    put(static_cast<std::uint32_t>(data.size()), 4);
    put(0, 4);
    put(0, 4);
    // Four palette entries are in use. Without this count a reader would take 256 entries for 8
    // bits or 16 for 4 bits, and so expect a longer palette than the one written.
    put(4, 4);
    put(0, 4);
    // Little-endian output turns each value into the blue, green, red, zero order of a palette
    // entry: 0xFF0000 becomes 00 00 FF 00, which is red.
    for (std::uint32_t bgr0 : {0x000000u, 0xFF0000u, 0x00FF00u, 0x0000FFu}) put(bgr0, 4);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

std::vector<std::uint8_t> Repeated(std::vector<std::uint8_t> unit, std::size_t times,
                                   std::vector<std::uint8_t> tail = {}) {
    std::vector<std::uint8_t> out;
    // Reserving the full size avoids regrowth while millions of units are appended: 8.5 million
    // units of 4 bytes come to 34 MB.
    out.reserve(unit.size() * times + tail.size());
    for (std::size_t i = 0; i < times; ++i) out.insert(out.end(), unit.begin(), unit.end());
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

// More runs or deltas than an int counts pixels: 255 * 8.5 million passes INT_MAX.
constexpr std::size_t kPastIntMax = 8'500'000;

struct RleCase {
    const char* name;
    int width;
    int bits;
    // The data is unit repeated times, then tail: made when the case runs, since the runs past
    // INT_MAX are many megabytes that every process of the program would otherwise build.
    std::vector<std::uint8_t> unit;
    std::size_t times;
    std::vector<std::uint8_t> tail;
    // One string per picture row, top first, with one palette digit per pixel. The number of
    // strings sets the bitmap height, and each string must be as long as width.
    std::vector<std::string> rows;
};
class DecodeRle : public ::testing::TestWithParam<RleCase> {};
TEST_P(DecodeRle, KeepsToTheBitmap) {
    const RleCase& c = GetParam();
    const int height = static_cast<int>(c.rows.size());
    const Image image =
        Decode(RleBitmap(c.width, height, c.bits, Repeated(c.unit, c.times, c.tail)));
    ASSERT_EQ(image.pixels.GetSize(), (platform::gfx::Size{c.width, height}));
    const Color palette[4] = {Rgb(0, 0, 0), Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            // The digit character gives the palette index: '2' - '0' is 2, green.
            EXPECT_EQ(image.pixels.GetPixel(x, y), palette[c.rows[y][x] - '0']) << x << "," << y;
        }
    }
}
// Encoded lines run bottom-up, so the first line of data is the last string. Pixels beyond the
// right edge are dropped, not wrapped: with width 4, {6, 1} fills the bottom row with 1111 and
// loses two pixels, {0, 0} moves up a line, and {2, 3} gives 3300. Moving past the top ends the
// picture, so what follows draws nothing. The cases with kPastIntMax units do the same with a
// column that would overflow an int if it were simply added up.
INSTANTIATE_TEST_SUITE_P(
    Crafted, DecodeRle,
    ::testing::Values(
        RleCase{"runs_without_end_of_line_past_int_max",
                4,
                8,
                {255, 1},
                kPastIntMax,
                {},
                {"0000", "1111"}},
        RleCase{"rle4_runs_without_end_of_line_past_int_max",
                5,
                4,
                {255, 0x12},
                kPastIntMax,
                {},
                {"00000", "12121"}},
        RleCase{"deltas_right_past_int_max",
                4,
                8,
                {0, 2, 255, 0},
                kPastIntMax,
                {2, 3, 0, 0, 4, 2},
                {"2222", "0000"}},
        RleCase{"run_past_the_right_edge", 4, 8, {6, 1, 0, 0, 2, 3}, 1, {}, {"3300", "1111"}},
        RleCase{"literal_past_the_right_edge",
                4,
                8,
                {0, 6, 1, 2, 3, 1, 2, 3, 0, 0, 1, 2},
                1,
                {},
                {"2000", "1231"}},
        RleCase{"delta_past_the_right_edge",
                4,
                8,
                {0, 2, 200, 0, 2, 2, 0, 0, 4, 3},
                1,
                {},
                {"3333", "0000"}},
        RleCase{"delta_past_the_top_ends_the_picture",
                4,
                8,
                {4, 1, 0, 2, 0, 200, 4, 2},
                1,
                {},
                {"0000", "1111"}},
        RleCase{"ends_of_line_past_the_top", 4, 8, {0, 0}, 1000, {4, 1}, {"0000", "0000"}}),
    [](const auto& info) { return std::string(info.param.name); });

// An interlaced GIF stores its rows in four passes. For height 10 the order is 0, 8, then 4, then
// 2, 6, then 1, 3, 5, 7, 9. Each row has its own colour, for example (75, 180, 210) for row 3, so
// a row left in stored order is noticed.
TEST(DecodeGif, InterlacedRowsLandInPictureOrder) {
    const Image image = Decode(Fixture("gif_interlaced.gif"));
    ASSERT_EQ(image.pixels.GetSize(), (platform::gfx::Size{4, 10}));
    for (int y = 0; y < 10; ++y) {
        const Color expected = Rgb(y * 25, 255 - y * 25, (y * 70) % 256);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(image.pixels.GetPixel(x, y), expected) << x << "," << y;
    }
}

struct JpegCase {
    const char* name;
    const char* file;
    bool greyscale;
};
class DecodeJpegFixture : public ::testing::TestWithParam<JpegCase> {};
TEST_P(DecodeJpegFixture, QuadrantsKeepTheirColours) {
    const Image image = Decode(Fixture(GetParam().file));
    ASSERT_EQ(image.pixels.GetSize(), (platform::gfx::Size{16, 16}));
    EXPECT_EQ(image.greyscale, GetParam().greyscale);
    const Color colour[4] = {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(255, 255, 255)};
    const int grey[4] = {54, 182, 18, 255};
    for (int q = 0; q < 4; ++q) {
        // Samples the middle of each 8 x 8 quadrant, away from the edges where lossy coding blurs
        // neighbouring colours. For q = 3 that is (12, 12).
        const int x = (q % 2) * 8 + 4, y = (q / 2) * 8 + 4;
        const Color expected = GetParam().greyscale ? Rgb(grey[q], grey[q], grey[q]) : colour[q];
        // JPEG is lossy, so each channel may be off by up to 12, which is still far less than the
        // distance between any two of the quadrant colours.
        EXPECT_LE(Distance(image.pixels.GetPixel(x, y), expected), 12) << "quadrant " << q;
    }
}
INSTANTIATE_TEST_SUITE_P(Kinds, DecodeJpegFixture,
                         ::testing::Values(JpegCase{"baseline", "jpeg.jpg", false},
                                           JpegCase{"progressive", "jpeg_progressive.jpg", false},
                                           JpegCase{"greyscale", "jpeg_grey.jpg", true},
                                           JpegCase{"cmyk", "jpeg_cmyk.jpg", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A binary PPM as opj_decompress writes it: "P6", a comment, width, height, 255, RGB triplets.
platform::gfx::Bitmap ReadPpm(const std::vector<std::uint8_t>& bytes) {
    std::size_t at = 0;
    // Reads the next header word, skipping comments and leading white space. It consumes exactly
    // one white-space byte after the word, so after "255" the position is on the first pixel byte,
    // even if that byte happens to have the value of a space or newline.
    auto token = [&] {
        std::string t;
        while (at < bytes.size()) {
            const char ch = static_cast<char>(bytes[at]);
            if (ch == '#') {
                while (at < bytes.size() && bytes[at] != '\n') ++at;
            } else if (std::isspace(static_cast<unsigned char>(ch))) {
                ++at;
                if (!t.empty()) return t;
            } else {
                t += ch;
                ++at;
            }
        }
        return t;
    };
    EXPECT_EQ(token(), "P6");
    const int width = std::stoi(token());
    const int height = std::stoi(token());
    EXPECT_EQ(token(), "255");
    platform::gfx::Bitmap bmp(width, height);
    // This check does not stop the function, so the loop below tests the remaining length itself
    // and leaves pixels without data untouched.
    EXPECT_EQ(bytes.size() - at, static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width && at + 3 <= bytes.size(); ++x, at += 3)
            bmp.SetPixel(x, y, Rgb(bytes[at], bytes[at + 1], bytes[at + 2]));
    }
    return bmp;
}

// Chroma at half resolution, each sample differing strongly from its neighbours: a pixel that
// takes the sample after the one covering it shows as a colour far from OpenJPEG's own decode.
struct SubsampledCase {
    const char* name;
    const char* file;
    const char* expected;  // opj_decompress of the file
};
class DecodeSubsampledJpeg2000 : public ::testing::TestWithParam<SubsampledCase> {};
TEST_P(DecodeSubsampledJpeg2000, MatchesAnIndependentDecode) {
    const Image image = Decode(Fixture(GetParam().file));
    const platform::gfx::Bitmap expected = ReadPpm(Fixture(GetParam().expected));
    ASSERT_EQ(image.pixels.GetSize(), expected.GetSize());
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            // The two round the colour conversion differently by one level at most.
            EXPECT_LE(Distance(image.pixels.GetPixel(x, y), expected.GetPixel(x, y)), 2)
                << "pixel " << x << "," << y << " is " << std::hex << image.pixels.GetPixel(x, y)
                << ", expected " << expected.GetPixel(x, y);
        }
    }
}
// The bare codestream has its own reference file because it has no container to state a colour
// space, so its reference is kept apart from that of the JP2 file.
INSTANTIATE_TEST_SUITE_P(
    Chroma, DecodeSubsampledJpeg2000,
    ::testing::Values(SubsampledCase{"jp2_420", "j2k_420.jp2", "j2k_420.expected.ppm"},
                      SubsampledCase{"jp2_422", "j2k_422.jp2", "j2k_422.expected.ppm"},
                      SubsampledCase{"codestream_420_without_colour_space", "j2k_420.j2k",
                                     "j2k_420_j2k.expected.ppm"}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the first scan's entropy-coded data begin, after its SOS header.
std::size_t FirstScanData(const std::vector<std::uint8_t>& jpeg) {
    for (std::size_t i = 0; i + 3 < jpeg.size(); ++i) {
        // FF DA marks the start of a scan. The two bytes after it hold the header length, high
        // byte first, and count themselves but not the marker: a length of 12 puts the data at i +
        // 14.
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) return i + 2 + (jpeg[i + 2] << 8 | jpeg[i + 3]);
    }
    ADD_FAILURE() << "no scan";
    return jpeg.size();
}

// Like FirstScanData, but goes on to the end so that the last match wins. Without a match it
// returns the size of the file, which the caller's check on the cut position rejects.
std::size_t LastScanData(const std::vector<std::uint8_t>& jpeg) {
    std::size_t last = jpeg.size();
    for (std::size_t i = 0; i + 3 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) last = i + 2 + (jpeg[i + 2] << 8 | jpeg[i + 3]);
    }
    return last;
}

// The two places to cut. At the start of the last scan a progressive file still has its earlier
// scans complete, so a coarse picture is there, and yet the decode must report damage.
enum class CutAt { MiddleOfFirstScan, StartOfLastScan };

struct CutJpegCase {
    const char* name;
    const char* file;
    CutAt cut;
};
class DecodeCutJpeg : public ::testing::TestWithParam<CutJpegCase> {};
TEST_P(DecodeCutJpeg, IsADamagedPicture) {
    std::vector<std::uint8_t> bytes = Fixture(GetParam().file);
    // Shows first that the uncut file decodes, so that the failure expected below can only come
    // from the cut.
    ASSERT_NO_THROW(Decode(bytes));
    const std::size_t first = FirstScanData(bytes);
    // The 2 leaves out the end marker. With scan data from 600 in a file of 1002 bytes, the cut
    // falls at 600 + (1000 - 600) / 2 = 800.
    const std::size_t cut = GetParam().cut == CutAt::MiddleOfFirstScan
                                ? first + (bytes.size() - 2 - first) / 2
                                : LastScanData(bytes);
    // The cut has to remove picture data and not just the end marker.
    ASSERT_LT(cut, bytes.size() - 2);
    bytes.resize(cut);
    try {
        Decode(bytes);
        FAIL() << "decoded";
    } catch (const DecodeError& e) {
        EXPECT_EQ(e.Failure(), DecodeFailure::Corrupt) << e.what();
    }
}
INSTANTIATE_TEST_SUITE_P(
    Cut, DecodeCutJpeg,
    ::testing::Values(
        CutJpegCase{"baseline", "jpeg_1024x512.jpg", CutAt::MiddleOfFirstScan},
        CutJpegCase{"baseline_small", "jpeg.jpg", CutAt::MiddleOfFirstScan},
        CutJpegCase{"cmyk", "jpeg_cmyk.jpg", CutAt::MiddleOfFirstScan},
        CutJpegCase{"progressive_in_first_scan", "jpeg_progressive.jpg", CutAt::MiddleOfFirstScan},
        CutJpegCase{"progressive_at_last_scan", "jpeg_progressive.jpg", CutAt::StartOfLastScan}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST can share its suite name with the parameterised one, because the instances of that
// run under the prefix "Cut/".
TEST(DecodeCutJpeg, CommittedFixtureCutInItsScanFails) {
    try {
        Decode(Fixture("jpeg_cut_in_scan.jpg"));
        FAIL() << "decoded";
    } catch (const DecodeError& e) {
        EXPECT_EQ(e.Failure(), DecodeFailure::Corrupt) << e.what();
    }
}

TEST(DecodeCutJpeg, OtherWarningsLeaveThePictureWhole) {
    // Bytes between the scan and the end marker: libjpeg warns of extraneous data and the
    // picture is all there.
    const std::vector<std::uint8_t> whole = Fixture("jpeg.jpg");
    // Confirms that the file ends in the end marker FF D9, since the next lines strip two bytes
    // and append that marker again after the padding.
    ASSERT_EQ(whole[whole.size() - 2], 0xFF);
    ASSERT_EQ(whole[whole.size() - 1], 0xD9);
    std::vector<std::uint8_t> padded(whole.begin(), whole.end() - 2);
    // FF followed by 00 is a stuffed data byte and not a marker, so the five bytes count as stray
    // data and do not start a new segment.
    for (std::uint8_t b : {0xFF, 0x00, 0x12, 0x34, 0x56}) padded.push_back(b);
    padded.push_back(0xFF);
    padded.push_back(0xD9);
    const Image expected = Decode(whole);
    const Image image = Decode(padded);
    EXPECT_EQ(image.pixels, expected.pixels);
}

TEST(DecodeTransparency, PngAlphaIsKeptBesideThePixels) {
    const Image image = Decode(Fixture("png_alpha.png"));
    ASSERT_FALSE(image.alpha.IsEmpty());
    EXPECT_EQ(image.alpha.At(0, 0), 0);
    // Allows one level either way for the half-transparent pixel, while fully clear and fully
    // opaque must be exact.
    EXPECT_NEAR(image.alpha.At(1, 0), 128, 1);
    EXPECT_EQ(image.alpha.At(2, 0), 255);
    EXPECT_EQ(image.alpha.At(4, 2), 255);
    EXPECT_EQ(image.pixels.GetPixel(2, 0), Rgb(0, 0, 255));
}

TEST(DecodeTransparency, GifTransparentIndexBecomesClear) {
    const Image image = Decode(Fixture("gif_transparent.gif"));
    ASSERT_FALSE(image.alpha.IsEmpty());
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // White is the transparent colour of this fixture: pixels (3, 0) and (2, 2) of the
            // pattern. Their own colour is left unchecked, as only the alpha matters there.
            const bool white = kPattern[y][x] == 0xFFFFFF;
            EXPECT_EQ(image.alpha.At(x, y), white ? 0 : 255) << x << "," << y;
            if (!white) {
                EXPECT_EQ(image.pixels.GetPixel(x, y), kPattern[y][x]);
            }
        }
    }
}

struct FailCase {
    const char* name;
    const char* file;
    DecodeFailure failure;
};
class DecodeRefuses : public ::testing::TestWithParam<FailCase> {};
TEST_P(DecodeRefuses, WithTheRightFailure) {
    const std::vector<std::uint8_t> bytes = Fixture(GetParam().file);
    try {
        Decode(bytes);
        FAIL() << "decoded";
    } catch (const DecodeError& e) {
        EXPECT_EQ(e.Failure(), GetParam().failure) << e.what();
    }
}
// Data of no known format is NotAnImage, a recognised but broken file is Corrupt, and a picture
// beyond the size limits is TooLarge.
INSTANTIATE_TEST_SUITE_P(
    Bad, DecodeRefuses,
    ::testing::Values(FailCase{"empty", "empty.bin", DecodeFailure::NotAnImage},
                      FailCase{"text", "not_an_image.txt", DecodeFailure::NotAnImage},
                      FailCase{"jpeg_cut_in_header", "jpeg_truncated_header.jpg",
                               DecodeFailure::Corrupt},
                      FailCase{"bmp_wider_than_30000", "too_wide.bmp", DecodeFailure::TooLarge},
                      FailCase{"bmp_over_one_gib", "too_many_bytes.bmp", DecodeFailure::TooLarge},
                      FailCase{"png_wider_than_30000", "too_wide.png", DecodeFailure::TooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

// The hint is only a first guess: the result must report the format found in the bytes, not the
// one passed in.
TEST(DecodeHint, WrongHintFallsBackToTheContent) {
    const Image image = Decode(Fixture("png24.png"), Format::Bmp);
    EXPECT_EQ(image.format, Format::Png);
    EXPECT_EQ(image.pixels.GetPixel(0, 0), Rgb(255, 0, 0));
}

TEST(DecodeHint, TextUnderAPictureHintIsStillNoPicture) {
    try {
        Decode(Fixture("not_an_image.txt"), Format::Bmp);
        FAIL() << "decoded";
    } catch (const DecodeError& e) {
        EXPECT_EQ(e.Failure(), DecodeFailure::NotAnImage);
    }
}

// Covers a full path with an upper-case extension, a bare extension with its dot, and a name
// without any, which gives Unknown.
TEST(DecodeHint, ExtensionsName) {
    EXPECT_EQ(FormatFromExtension("C:\\a\\b.JPG"), Format::Jpeg);
    EXPECT_EQ(FormatFromExtension(".tiff"), Format::Tiff);
    EXPECT_EQ(FormatFromExtension("x.jp2"), Format::Jpeg2000);
    EXPECT_EQ(FormatFromExtension("x.bmp"), Format::Bmp);
    EXPECT_EQ(FormatFromExtension("noextension"), Format::Unknown);
}

TEST(DecodeLimits, SidesAndBytesAreChecked) {
    EXPECT_NO_THROW(CheckDimensions(30000, 10));
    EXPECT_THROW(CheckDimensions(30001, 10), DecodeError);
    EXPECT_THROW(CheckDimensions(10, 30001), DecodeError);
    EXPECT_NO_THROW(CheckDimensions(18000, 19000));  // 1.02e9 bytes, just under 1 GiB
    // Both sides are within 30000, but 20000 * 20000 * 3 is 1.2e9 bytes, more than 1 GiB, so it is
    // the byte limit that refuses this one.
    EXPECT_THROW(CheckDimensions(20000, 20000), DecodeError);
    EXPECT_THROW(CheckDimensions(0, 10), DecodeError);
}

}  // namespace

namespace {

// Damaged input must give a picture or a DecodeError, never a crash or another exception:
// every fixture cut at many lengths, and with bytes flipped in its header and body.
class DecodeDamaged : public ::testing::TestWithParam<const char*> {};
TEST_P(DecodeDamaged, CutOrFlippedBytesFailCleanly) {
    const std::vector<std::uint8_t> whole = Fixture(GetParam());
    // An empty file would make the modulo by bytes.size() below a division by zero.
    ASSERT_FALSE(whole.empty());
    int refused = 0;
    // Only DecodeError counts as a refusal. Any other exception leaves the lambda and fails the
    // test, and a decode that succeeds must have pixels.
    auto attempt = [&](const std::vector<std::uint8_t>& bytes) {
        try {
            const Image image = Decode(bytes);
            EXPECT_FALSE(image.pixels.IsEmpty());
        } catch (const DecodeError&) {
            ++refused;
        }
    };
    // The step keeps the number of cuts near 64 whatever the file size: 1000 bytes give a step of
    // 16 and 63 cuts. The first cut is the empty input.
    for (std::size_t cut = 0; cut < whole.size(); cut += 1 + whole.size() / 64) {
        attempt(std::vector<std::uint8_t>(whole.begin(),
                                          whole.begin() + static_cast<std::ptrdiff_t>(cut)));
    }
    // A fixed seed makes the damage the same on each run, so a failure can be repeated.
    std::uint32_t seed = 7;
    for (int round = 0; round < 64; ++round) {
        // Starts from a fresh copy, so damage does not build up from round to round.
        std::vector<std::uint8_t> bytes = whole;
        for (int flip = 0; flip < 3; ++flip) {
            seed = seed * 1103515245u + 12345u;
            // The generator's lowest bits repeat after short periods, so the byte position comes
            // from bit 8 upwards and the bit to flip from bits 4 to 6.
            bytes[(seed >> 8) % bytes.size()] ^= static_cast<std::uint8_t>(1u << ((seed >> 4) % 8));
        }
        attempt(bytes);
    }
    EXPECT_GT(refused, 0);
}
INSTANTIATE_TEST_SUITE_P(Fixtures, DecodeDamaged,
                         ::testing::Values("bmp24.bmp", "bmp8.bmp", "bmp4.bmp", "bmp8_rle.bmp",
                                           "bmp16_565.bmp", "bmp_core.bmp", "png24.png",
                                           "png_alpha.png", "gif.gif", "gif_interlaced.gif",
                                           "tiff.tif", "jp2.jp2", "j2k.j2k", "jpeg.jpg",
                                           "jpeg_progressive.jpg", "jpeg_cmyk.jpg"),
                         [](const auto& info) {
                             // Test names may not contain dots, so "gif.gif" becomes "gif_gif".
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (c == '.') c = '_';
                             }
                             return name;
                         });

}  // namespace
