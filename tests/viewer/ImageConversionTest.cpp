/*
 * Checks the conversions between bitmaps, packed DIBs, BMP files and JPEG files. The header tests
 * read bytes at fixed offsets of the result in memory. The file tests write into a temporary
 * folder, decode what was written and compare size and colours, with a tolerance because JPEG is
 * lossy. Failing conversions must return false, and where the target could have been created the
 * tests also check that no file was left behind.
 */
#include "viewer/ImageConversion.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/imaging/Image.h"
#include "platform/ui/ScriptedSurfaces.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using platform::gfx::Bitmap;
using platform::gfx::Color;
using platform::gfx::Rgb;

// The fixtures folder is a native path, so the joined path is converted to the form that the file
// functions here take.
std::string ImagePath(const std::string& name) {
    return platform::fs::FromNative(bvtest::FixturesDir() + "/platform/images/" + name);
}

// Reads a little-endian value. The top byte is widened to unsigned before its shift, since 128 or
// more shifted by 24 would not fit a signed int.
std::uint32_t U32At(const std::vector<std::uint8_t>& d, std::size_t at) {
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) |
           (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

// The largest difference of one channel, so a strong error in one colour is not averaged away by
// the other two.
int Distance(Color a, Color b) {
    using namespace platform::gfx;
    return std::max({std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)),
                     std::abs(BlueOf(a) - BlueOf(b))});
}

// Gives each test a fresh folder and removes it afterwards, so files of one test cannot satisfy
// the checks of another.
class ConversionFolder : public ::testing::Test {
protected:
    void SetUp() override { m_folder = platform::fs::MakeTempFolder("bv_convert"); }
    void TearDown() override { platform::fs::RemoveTree(m_folder); }
    std::string In(const std::string& name) const { return m_folder + "\\" + name; }
    platform::imaging::Image Load(const std::string& path) const {
        const auto bytes = platform::fs::ReadFile(path);
        // The fatal ASSERT macros need a function that returns void, so a failed read is recorded
        // here and decoding goes on with empty bytes.
        EXPECT_TRUE(bytes.has_value()) << path;
        return platform::imaging::Decode(bytes.value_or(std::vector<std::uint8_t>{}));
    }
    std::string m_folder;
};

// An 8-bit packed DIB, 16 x 16, with a 256-entry colour table of which four are used: the top
// half red on the left and blue on the right, the bottom half white.
std::vector<std::uint8_t> EightBitDib() {
    // Fields not set below stay zero, which for a BMP header means no compression and, as the
    // count of colours, the full 256-entry table. The values set are below 256, so writing their
    // low byte is enough.
    std::vector<std::uint8_t> d(40, 0);
    d[0] = 40;  // header size
    d[4] = 16;  // width
    d[8] = 16;  // height
    d[12] = 1;  // planes
    d[14] = 8;  // bits per pixel
    std::vector<std::uint8_t> table(256 * 4, 0);
    const std::uint8_t colours[4][3] = {
        {0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {255, 255, 255}};  // BGR
    // An entry takes four bytes, blue, green, red and a reserved zero. Index 0 is thus red, 2 blue
    // and 3 white.
    for (int i = 0; i < 4; ++i) {
        table[i * 4] = colours[i][0];
        table[i * 4 + 1] = colours[i][1];
        table[i * 4 + 2] = colours[i][2];
    }
    d.insert(d.end(), table.begin(), table.end());
    for (int line = 0; line < 16; ++line) {  // bottom row first
        for (int x = 0; x < 16; ++x) d.push_back(line < 8 ? 3 : (x < 8 ? 0 : 2));
    }
    return d;
}

TEST(DDBToDIB, BitfieldsAreRefused) {
    EXPECT_FALSE(DDBToDIB(Bitmap(4, 4), kBiBitfields).has_value());
}

TEST(DDBToDIB, HeaderAndRowsOfAnUncompressedDib) {
    Bitmap bmp(3, 2, Rgb(10, 20, 30));
    bmp.SetPixel(0, 1, Rgb(1, 2, 3));  // bottom-left
    const auto dib = DDBToDIB(bmp, kBiRgb);
    ASSERT_TRUE(dib.has_value());
    // Three pixels take 9 bytes, padded to 12 so that the row ends on a four-byte boundary.
    ASSERT_EQ(dib->size(), 40u + 12u * 2u);
    EXPECT_EQ(U32At(*dib, 0), 40u);
    EXPECT_EQ(U32At(*dib, 4), 3u);
    EXPECT_EQ(U32At(*dib, 8), 2u);
    EXPECT_EQ((*dib)[14], 24);
    // The 40-byte header ends here. The pixel Rgb(1, 2, 3) is stored as 3, 2, 1, so red is found
    // two bytes on.
    EXPECT_EQ((*dib)[40], 3) << "first pixel in memory is the bottom-left one, blue first";
    EXPECT_EQ((*dib)[42], 1);
}

// A packed DIB with the offset at which its pixels must start once it is a file.
struct OffsetCase {
    const char* name;
    std::vector<std::uint8_t> dib;
    std::uint32_t offset;
};
class BmpFileOffset : public ::testing::TestWithParam<OffsetCase> {};
TEST_P(BmpFileOffset, PixelOffsetSkipsHeaderAndColourTable) {
    const auto file = MakeBmpFile(GetParam().dib);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ((*file)[0], 'B');
    EXPECT_EQ((*file)[1], 'M');
    // The file header adds 14 bytes; the total size is stored at offset 2 and the start of the
    // pixels at offset 10.
    EXPECT_EQ(U32At(*file, 2), GetParam().dib.size() + 14);
    EXPECT_EQ(U32At(*file, 10), GetParam().offset);
}
// Without a colour table the pixels start at 14 + 40 = 54; with 256 entries of four bytes they
// start at 54 + 1024 = 1078.
INSTANTIATE_TEST_SUITE_P(Depths, BmpFileOffset,
                         ::testing::Values(OffsetCase{"24_bit", *DDBToDIB(Bitmap(5, 5), kBiRgb),
                                                      54},
                                           OffsetCase{"8_bit", EightBitDib(), 1078}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConversionFolder, SaveDibAsJpegWritesTheColours) {
    Bitmap bmp(16, 16, Rgb(255, 0, 0));
    for (int y = 8; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) bmp.SetPixel(x, y, Rgb(0, 0, 255));
    }
    ASSERT_TRUE(SaveDibAsJpeg(In("snap.jpg"), *DDBToDIB(bmp, kBiRgb)));
    const auto image = Load(In("snap.jpg"));
    ASSERT_EQ(image.pixels.GetSize(), bmp.GetSize());
    // The samples keep clear of the border at row 8, where lossy compression may blend the two
    // colours. Their order also shows that the bottom-up rows were not written upside down.
    EXPECT_LE(Distance(image.pixels.GetPixel(4, 2), Rgb(255, 0, 0)), 10);
    EXPECT_LE(Distance(image.pixels.GetPixel(4, 13), Rgb(0, 0, 255)), 10);
}

// The window's current frame from its top-left corner, at the window's size: black where the
// frame does not reach, and nothing written for a window without area or a target that
// cannot be written.
TEST_F(ConversionFolder, CaptureWritesTheWindowsCurrentFrameAtTheWindowsSize) {
    platform::ui::ScriptedSurfaces surfaces;
    platform::ui::SurfaceClient client;
    // The window is twice as wide as the frame presented below, so columns 16 to 31 have no frame
    // content; the sample at x = 28 tests that part.
    const auto window = surfaces.CreateSurface(nullptr, {0, 0, 32, 16}, client);
    Bitmap frame(16, 16, Rgb(255, 0, 0));
    for (int y = 8; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) frame.SetPixel(x, y, Rgb(0, 0, 255));
    }
    window->Present(frame, platform::ui::PresentMode::Now);
    ASSERT_TRUE(CaptureWindowToFile(In("window.jpg"), *window));
    const auto image = Load(In("window.jpg"));
    ASSERT_EQ(image.pixels.GetSize(), (platform::gfx::Size{32, 16}));
    EXPECT_LE(Distance(image.pixels.GetPixel(3, 2), Rgb(255, 0, 0)), 10);
    EXPECT_LE(Distance(image.pixels.GetPixel(3, 13), Rgb(0, 0, 255)), 10);
    EXPECT_LE(Distance(image.pixels.GetPixel(28, 8), Rgb(0, 0, 0)), 10);

    EXPECT_FALSE(CaptureWindowToFile(In("missing\\window.jpg"), *window));
    // A width of zero leaves nothing to capture, and the call must fail before it creates the
    // file.
    window->SetRect({0, 0, 0, 16});
    EXPECT_FALSE(CaptureWindowToFile(In("flat.jpg"), *window));
    EXPECT_FALSE(platform::fs::FileExists(In("flat.jpg")));
}

TEST_F(ConversionFolder, SaveDibAsJpegReadsAnEightBitDibThroughItsColourTable) {
    ASSERT_TRUE(SaveDibAsJpeg(In("eight.jpg"), EightBitDib()));
    const auto image = Load(In("eight.jpg"));
    ASSERT_EQ(image.pixels.GetSize(), (platform::gfx::Size{16, 16}));
    EXPECT_LE(Distance(image.pixels.GetPixel(3, 3), Rgb(255, 0, 0)), 10);
    EXPECT_LE(Distance(image.pixels.GetPixel(12, 3), Rgb(0, 0, 255)), 10);
    EXPECT_LE(Distance(image.pixels.GetPixel(5, 12), Rgb(255, 255, 255)), 10);
}

TEST_F(ConversionFolder, SaveDibAsJpegReportsATargetThatCannotBeWritten) {
    EXPECT_FALSE(SaveDibAsJpeg(In("no_folder\\snap.jpg"), *DDBToDIB(Bitmap(4, 4), kBiRgb)));
    // An empty vector has no header to read, so it must be refused before the target is opened.
    EXPECT_FALSE(SaveDibAsJpeg(In("empty.jpg"), {}));
    EXPECT_FALSE(platform::fs::FileExists(In("empty.jpg")));
}

TEST_F(ConversionFolder, ConvertKeepsColourAndGreyscale) {
    ASSERT_TRUE(ConvertImageFile(ImagePath("png24.png"), In("colour.jpg"), 90));
    const auto colour = Load(In("colour.jpg"));
    EXPECT_FALSE(colour.greyscale);
    EXPECT_EQ(colour.pixels.GetSize(), (platform::gfx::Size{5, 3}));

    // A grey source must stay greyscale in the JPEG, not become a colour image that merely looks
    // grey.
    ASSERT_TRUE(ConvertImageFile(ImagePath("png_grey.png"), In("grey.jpg"), 90));
    EXPECT_TRUE(Load(In("grey.jpg")).greyscale);

    ASSERT_TRUE(ConvertImageFile(ImagePath("bmp8_rle.bmp"), In("rle.jpg"), 90));
    EXPECT_EQ(Load(In("rle.jpg")).pixels.GetSize(), (platform::gfx::Size{5, 3}));
}

TEST_F(ConversionFolder, ConvertQualityChangesTheSize) {
    ASSERT_TRUE(ConvertImageFile(ImagePath("jpeg_1024x512.jpg"), In("q95.jpg"), 95));
    ASSERT_TRUE(ConvertImageFile(ImagePath("jpeg_1024x512.jpg"), In("q5.jpg"), 5));
    // Both files come from one source, so the quality argument alone accounts for the difference
    // in size.
    EXPECT_LT(*platform::fs::FileSize(In("q5.jpg")), *platform::fs::FileSize(In("q95.jpg")));
}

TEST_F(ConversionFolder, ConvertFailureWritesNothingAndSaysSo) {
    // The source is a fixture that does not decode here, and the next one cannot be read; neither
    // failure may leave a target file that a later step could take for a picture.
    EXPECT_FALSE(ConvertImageFile(ImagePath("not_an_image.txt"), In("a.jpg"), 80));
    EXPECT_FALSE(ConvertImageFile(ImagePath("missing.bmp"), In("b.jpg"), 80));
    EXPECT_FALSE(platform::fs::FileExists(In("a.jpg")));
    EXPECT_FALSE(platform::fs::FileExists(In("b.jpg")));
}

}  // namespace
