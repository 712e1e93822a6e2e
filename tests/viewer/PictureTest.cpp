/*
 * Checks loading, scaling and exporting of pictures against fixture images. A failed load or
 * scaling comes as an exception that names an operation, with a code left behind in GetLastError.
 * The exports hand the caller a bitmap of its own and fill in a raw pointer to its pixels and a
 * header that describes them. What a picture still holds after a failed load depends on which load
 * was used.
 */
#include "viewer/CPicture.h"

#include "core/Exception.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using platform::gfx::Bitmap;
using platform::gfx::Rgb;
using platform::gfx::Size;

std::string ImagePath(const std::string& name) {
    return platform::fs::FromNative(bvtest::FixturesDir() + "/platform/images/" + name);
}

std::vector<std::uint8_t> ImageBytes(const std::string& name) {
    // A file that cannot be read gives an empty vector here, so the trouble shows up only at the
    // load or check that follows.
    return platform::fs::ReadFile(ImagePath(name)).value_or(std::vector<std::uint8_t>{});
}

enum class Kind { Decode, FileIO, ApplyResource };

struct FailureCase {
    const char* name;
    std::function<void(CPicture&)> act;
    Kind kind;
    // The message names the stage that failed, which need not be the method called: through
    // LoadFromFile, a missing file is reported as LoadFromFile, an empty one as
    // LoadFromBufferNoRelease and undecodable bytes as LoadFromHGlobalNoRelease.
    const char* message;
    int lastError;
};

class CPictureFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CPictureFailures, ThrowTheKindWithTheOperationName) {
    const FailureCase& c = GetParam();
    CPicture picture;
    std::string message;
    // The starting value equals a real kind, so only thrown tells whether a catch ran, and it must
    // be asserted before the kinds are compared. An exception of another type leaves the body and
    // fails the test.
    Kind kind = Kind::Decode;
    bool thrown = false;
    try {
        c.act(picture);
    } catch (const DecodeException& e) {
        thrown = true;
        kind = Kind::Decode;
        message = e.GetMessageText();
    } catch (const FIOException& e) {
        thrown = true;
        kind = Kind::FileIO;
        message = e.GetMessageText();
    } catch (const ApplyResourceException& e) {
        thrown = true;
        kind = Kind::ApplyResource;
        message = e.GetMessageText();
    }
    ASSERT_TRUE(thrown);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(picture.GetLastError(), c.lastError);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, CPictureFailures,
    ::testing::Values(
        FailureCase{"zero_length_file", [](CPicture& p) { p.LoadFromFile(ImagePath("empty.bin")); },
                    Kind::Decode, "CPicture.LoadFromBufferNoRelease", 4},
        FailureCase{"not_an_image",
                    [](CPicture& p) { p.LoadFromFile(ImagePath("not_an_image.txt")); },
                    Kind::Decode, "CPicture.LoadFromHGlobalNoRelease", 4},
        FailureCase{"missing_file",
                    [](CPicture& p) { p.LoadFromFile(ImagePath("no_such_file.jpg")); },
                    Kind::FileIO, "CPicture.LoadFromFile", 0},
        FailureCase{"wider_than_30000",
                    [](CPicture& p) { p.LoadFromFile(ImagePath("too_wide.png")); }, Kind::Decode,
                    "CPicture.LoadFromHGlobalNoRelease", 4},
        FailureCase{"jpeg_cut_in_its_scan",
                    [](CPicture& p) { p.LoadFromFile(ImagePath("jpeg_cut_in_scan.jpg")); },
                    Kind::Decode, "CPicture.LoadFromHGlobalNoRelease", 4},
        FailureCase{"over_one_gib",
                    [](CPicture& p) { p.LoadFromFile(ImagePath("too_many_bytes.bmp")); },
                    Kind::Decode, "CPicture.LoadFromHGlobalNoRelease", 4},
        FailureCase{"empty_buffer", [](CPicture& p) { p.LoadFromBuffer(nullptr, 0); }, Kind::Decode,
                    "CPicture.LoadFromBufferNoRelease", 4},
        FailureCase{"scaled_past_the_limit",
                    [](CPicture& p) {
                        // This load is expected to pass, so that the exception comes from the
                        // scaling. A height of 0 follows from the aspect, so the request is for
                        // 40000 x 10000.
                        p.LoadFromFile(ImagePath("wide_400x100.png"));
                        std::uint8_t* bits = nullptr;
                        BitmapInfoHeader header;
                        p.GetScaledBmpData(bits, header, 40000, 0);
                    },
                    Kind::ApplyResource, "CPicture.GetScaledBmpData", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A side of 0 or less is worked out from the other by the picture's 400 x 100: width 200 gives 200
// * 100 / 400 = 50, and a height of -3 counts as 0, so width 100 gives 25. With both sides given
// the aspect is not kept, and 40 x 40 squeezes the picture.
struct ScaleCase {
    const char* name;
    int width;
    int height;
    Size expected;
};
class CPictureScaled : public ::testing::TestWithParam<ScaleCase> {};
TEST_P(CPictureScaled, KeepsTheAspectWhenOneSideIsZero) {
    const ScaleCase& c = GetParam();
    CPicture picture;
    ASSERT_TRUE(picture.LoadFromFile(ImagePath("wide_400x100.png")));
    std::uint8_t* bits = nullptr;
    BitmapInfoHeader header;
    const std::unique_ptr<Bitmap> bmp = picture.GetScaledBmpData(bits, header, c.width, c.height);
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->GetSize(), c.expected);
    // The pointer leads into the returned bitmap and is not a copy, so it can be used only as long
    // as bmp lives.
    EXPECT_EQ(bits, bmp->Bits());
    EXPECT_EQ(header.width, c.expected.width);
    EXPECT_EQ(header.height, c.expected.height);
    EXPECT_EQ(header.size, 40u);
    EXPECT_EQ(header.bitCount, 24);
    EXPECT_EQ(header.compression, 0u);
    // Left half red, right half blue, whatever the size.
    EXPECT_EQ(bmp->GetPixel(0, 0), Rgb(255, 0, 0));
    // The corners lie as far as possible from the border between the colours, where scaling could
    // mix them, so exact colours can be expected.
    EXPECT_EQ(bmp->GetPixel(c.expected.width - 1, c.expected.height - 1), Rgb(0, 0, 255));
}
INSTANTIATE_TEST_SUITE_P(Sizes, CPictureScaled,
                         ::testing::Values(ScaleCase{"width_200_height_0", 200, 0, {200, 50}},
                                           ScaleCase{"width_0_height_50", 0, 50, {200, 50}},
                                           ScaleCase{"negative_height", 100, -3, {100, 25}},
                                           ScaleCase{"both_given", 40, 40, {40, 40}},
                                           ScaleCase{"enlarged", 800, 0, {800, 200}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CPicture, BothSizesZeroGiveNothingWithoutException) {
    CPicture picture;
    ASSERT_TRUE(picture.LoadFromFile(ImagePath("wide_400x100.png")));
    // Starts as a pointer that is not null, so the null expected below proves that the call itself
    // cleared it.
    std::uint8_t* bits = reinterpret_cast<std::uint8_t*>(&picture);
    BitmapInfoHeader header;
    EXPECT_EQ(picture.GetScaledBmpData(bits, header, 0, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
}

TEST(CPicture, SizeBeforeAndAfterLoading) {
    CPicture picture;
    EXPECT_EQ(picture.GetSize(), (Size{0, 0}));
    EXPECT_EQ(picture.GetBitmap(), nullptr);
    ASSERT_TRUE(picture.LoadFromFile(ImagePath("jpeg_1024x512.jpg")));
    EXPECT_EQ(picture.GetSize(), (Size{1024, 512}));
}

TEST(CPicture, SecondLoadReleasesTheFirst) {
    CPicture picture;
    ASSERT_TRUE(picture.LoadFromFile(ImagePath("jpeg_1024x512.jpg")));
    ASSERT_TRUE(picture.LoadFromFile(ImagePath("wide_400x100.png")));
    EXPECT_EQ(picture.GetSize(), (Size{400, 100}));
    // LoadFromFile lets go of the old picture even when the new one fails to decode, so nothing is
    // loaded afterwards.
    EXPECT_THROW(picture.LoadFromFile(ImagePath("not_an_image.txt")), DecodeException);
    EXPECT_EQ(picture.GetSize(), (Size{0, 0}));
    EXPECT_FALSE(picture.IsLoaded());
}

TEST(CPicture, NoReleaseLoadKeepsThePictureOnFailure) {
    CPicture picture;
    ASSERT_TRUE(picture.LoadFromFile(ImagePath("wide_400x100.png")));
    const std::vector<std::uint8_t> text = ImageBytes("not_an_image.txt");
    // The held picture may be replaced only once the new bytes have decoded, so 400 x 100 survives
    // the failure.
    EXPECT_THROW(picture.LoadFromBufferNoRelease(text.data(), text.size()), DecodeException);
    EXPECT_EQ(picture.GetSize(), (Size{400, 100}));
}

TEST(CPicture, NaturalExportHoldsTheDecodedPixels) {
    CPicture picture;
    const std::vector<std::uint8_t> bytes = ImageBytes("bmp24.bmp");
    ASSERT_TRUE(picture.LoadFromHGlobal(bytes, bytes.size()));
    std::uint8_t* bits = nullptr;
    BitmapInfoHeader header;
    const std::unique_ptr<Bitmap> bmp = picture.GetBmpData(bits, header);
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->GetSize(), (Size{5, 3}));
    // Five pixels take 15 bytes, and each row is padded to a multiple of 4, hence 16.
    EXPECT_EQ(header.sizeImage, 16u * 3u);
    // Bottom-up rows: the first bytes in memory are the bottom row, (200,100,50) first, as BGR.
    EXPECT_EQ(bits[0], 50);
    EXPECT_EQ(bits[1], 100);
    EXPECT_EQ(bits[2], 200);
    // GetPixel counts rows from the top, so (0, 0) is the first pixel of the last row in memory,
    // 32 bytes in.
    EXPECT_EQ(bmp->GetPixel(0, 0), Rgb(255, 0, 0));
}

TEST(CPicture, TransparentPartsExportBlackAndRenderSeeThrough) {
    CPicture picture;
    const std::vector<std::uint8_t> bytes = ImageBytes("gif_transparent.gif");
    ASSERT_TRUE(picture.LoadFromBuffer(bytes.data(), bytes.size()));
    const std::unique_ptr<Bitmap> bmp = picture.GetBitmap();
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->GetPixel(3, 0), 0u) << "white was the transparent colour";
    EXPECT_EQ(bmp->GetPixel(0, 0), Rgb(255, 0, 0));

    // The background is neither black nor white, so a pixel that still has it after Render was
    // left alone, not painted in the black of the export or the white of the source.
    Bitmap canvas(10, 6, Rgb(1, 2, 3));
    platform::gfx::DrawContext dc(canvas);
    ASSERT_TRUE(picture.Render(dc, 0, 0, 10, 6));
    EXPECT_EQ(canvas.GetPixel(6, 0), Rgb(1, 2, 3));
    EXPECT_EQ(canvas.GetPixel(1, 1), Rgb(255, 0, 0));
    EXPECT_EQ(canvas.GetPixel(9, 5), Rgb(0, 255, 0));
}

}  // namespace
