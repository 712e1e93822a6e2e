/*
 * Loads small picture files through COlePicture::LoadFromFile and checks validity and size,
 * without drawing. A table covers the readable formats and the kinds of bad file, and a separate
 * test reuses one holder to see what a failed load does to the picture it held.
 */
#include "model/COlePicture.h"

#include "platform/fs/Path.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

std::string Fixture(const std::string& name) {
    return platform::fs::FromNative(bvtest::FixturesDir() + "/model/" + name);
}

// One file and what loading it should give. A file that can't be loaded is expected to have size 0
// x 0.
struct PictureCase {
    const char* name;
    const char* file;
    bool valid;
    int width;
    int height;
};

class PictureSize : public ::testing::TestWithParam<PictureCase> {};

// The load's result and IsValid must agree. Truncated files count as failures, so a partly decoded
// picture is not kept.
TEST_P(PictureSize, LoadsTheSizeOrNothing) {
    const PictureCase& c = GetParam();
    COlePicture picture;
    EXPECT_EQ(picture.LoadFromFile(Fixture(c.file)), c.valid);
    EXPECT_EQ(picture.IsValid(), c.valid);
    EXPECT_EQ(picture.GetWidth(), c.width);
    EXPECT_EQ(picture.GetHeight(), c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PictureSize,
    ::testing::Values(PictureCase{"png", "pic_5x3.png", true, 5, 3},
                      PictureCase{"jpeg", "pic_7x4.jpg", true, 7, 4},
                      PictureCase{"progressive_jpeg", "prog_4x4.jpg", true, 4, 4},
                      PictureCase{"gif", "pic_6x2.gif", true, 6, 2},
                      PictureCase{"bmp", "pic_3x9.bmp", true, 3, 9},
                      PictureCase{"top_down_bmp", "topdown_3x9.bmp", true, 3, 9},
                      PictureCase{"truncated_png", "truncated.png", false, 0, 0},
                      PictureCase{"truncated_jpeg", "truncated.jpg", false, 0, 0},
                      PictureCase{"text", "not_a_picture.jpg", false, 0, 0},
                      PictureCase{"empty", "empty.gif", false, 0, 0},
                      PictureCase{"missing", "absent.png", false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The holder doesn't fall back to the 5 x 3 picture: after the failed load its size is 0 x 0.
TEST(COlePicture, AFailedLoadReleasesTheEarlierPicture) {
    COlePicture picture;
    ASSERT_TRUE(picture.LoadFromFile(Fixture("pic_5x3.png")));
    EXPECT_FALSE(picture.LoadFromFile(Fixture("not_a_picture.jpg")));
    EXPECT_FALSE(picture.IsValid());
    EXPECT_EQ(picture.GetWidth(), 0);
    EXPECT_EQ(picture.GetHeight(), 0);
}

}  // namespace
