/*
 * Publishes small pictures from a test project and checks the files, the published names and the
 * run state that result. Most tests take the same path: write sources into the project, set a
 * document that names them, call BeginRun, adjust the run state, call PublishSceneImages, then
 * compare bytes or decoded sizes. State set by hand, such as the scrambler or the thumbnail box,
 * goes in after BeginRun, which also names the folders that the expected paths are built from.
 * Expected JPEGs are made with the same encoder from the decoded source, so a wrong quality shows
 * as a byte difference. Message box answers and write faults are queued before the call that meets
 * them.
 */
#include "tests/publish/PublishFixture.h"

#include "core/UserPaths.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/imaging/Image.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"
#include "tests/support/PictureSupport.h"

#include <cerrno>

namespace {

using platform::fs::Join;

class PublisherImages : public pubtest::PublishTest {
protected:
    // One Scene element is made per path, in the order given, and the options text follows the
    // closed SceneSet, so it must be a whole element beside it, such as PublishOption. Paths go
    // into the XML as they are and must hold no markup characters.
    void Scenes(const std::vector<std::string>& paths, const std::string& options = "") {
        std::string xml = "<SceneSet>";
        for (const std::string& path : paths)
            xml += "<Scene><FilePath>" + path + "</FilePath></Scene>";
        SetDocument(xml + "</SceneSet>" + options);
    }
    // Puts scrambler tables straight into the run, so a scene test needs no program folder and no
    // CheckViewerFiles call. It has to come after BeginRun and before publishing.
    void UseFixtureScrambler() {
        m_publisher.State().scrambler = CImageScrambler::Load(pubtest::Fixture("scrambler.txt"));
    }
    platform::fs::Bytes Read(const std::string& path) {
        // An unreadable file fails the test with its path, yet the caller goes on with empty
        // bytes. Two unreadable files would then compare equal, and only this expectation tells
        // that apart from a real match.
        const auto bytes = platform::fs::ReadFile(path);
        EXPECT_TRUE(bytes) << path;
        return bytes.value_or(platform::fs::Bytes());
    }
    platform::gfx::Size DecodedSize(const std::string& path) {
        // The size comes from the written file and not from the publisher's state, so it proves
        // what a browser would get.
        const auto image = platform::imaging::Decode(Read(path));
        return {image.pixels.Width(), image.pixels.Height()};
    }
};

struct QualityCase {
    // gtest takes this as the test's suffix and accepts only letters, digits and underscores
    // there, hence rate_60_7 for a rate of 60.7.
    const char* name;
    const char* options;
    int quality;
};
class BmpSceneQuality : public PublisherImages,
                        public ::testing::WithParamInterface<QualityCase> {};
TEST_P(BmpSceneQuality, ConvertsAtTheCompressionRate) {
    pubtest::WriteBmp(Project("a.bmp"), 16, 8);
    Scenes({"a.bmp"}, GetParam().options);
    BeginRun();
    ASSERT_TRUE(m_publisher.PublishSceneImages());
    const auto bmp = platform::imaging::Decode(Read(Project("a.bmp")));
    // JPEG quality decides the quantization tables stored in the file, so equal bytes mean equal
    // quality and not merely a similar picture.
    EXPECT_EQ(Read(Join(m_publisher.State().sceneFolder, "a.jpg")),
              platform::imaging::EncodeJpeg(bmp.pixels, GetParam().quality));
    EXPECT_EQ(m_publisher.GetPublishedName("a.bmp"), "Scene/a.jpg");
}
// The rate counts only when Compressed is true and the number is usable: 60.7 is cut to 60, not
// rounded to 61, while 0 and 150 fall back to 95, the quality used with compression off. The first
// row keeps 60.7 in the document to show that the switch decides before the rate does.
INSTANTIATE_TEST_SUITE_P(
    Rates, BmpSceneQuality,
    ::testing::Values(QualityCase{"off",
                                  "<PublishOption><Compressed>false</"
                                  "Compressed><CompressRate>60.7</CompressRate></PublishOption>",
                                  95},
                      QualityCase{"rate_60_7",
                                  "<PublishOption><Compressed>true</Compressed><CompressRate>60.7</"
                                  "CompressRate></PublishOption>",
                                  60},
                      QualityCase{"rate_0",
                                  "<PublishOption><Compressed>true</Compressed><CompressRate>0</"
                                  "CompressRate></PublishOption>",
                                  95},
                      QualityCase{"rate_150",
                                  "<PublishOption><Compressed>true</Compressed><CompressRate>150</"
                                  "CompressRate></PublishOption>",
                                  95}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PublisherImages, NonBmpScenesAreCopiedByteForByte) {
    // Text under a .jpg name cannot be decoded, so the scene passes only if it is copied without a
    // look inside. The rate of 10 shows that compression leaves a scene alone that needs no
    // conversion.
    pubtest::WriteText(Project("p.jpg"), "not decoded at all");
    Scenes({"p.jpg"},
           "<PublishOption><Compressed>true</Compressed><CompressRate>10</CompressRate></"
           "PublishOption>");
    BeginRun();
    ASSERT_TRUE(m_publisher.PublishSceneImages());
    EXPECT_EQ(Read(Join(m_publisher.State().sceneFolder, "p.jpg")), Read(Project("p.jpg")));
}

TEST_F(PublisherImages, EncryptScramblesScenesUnderTheirScrambledNames) {
    pubtest::WriteText(Project("a.jpg"), std::string(60, 'a'));
    pubtest::WriteText(Project("b.PNG"), std::string(30, 'b'));
    pubtest::WriteText(Project("d.jpeg"), std::string(27, 'd'));
    pubtest::WriteBmp(Project("c.bmp"), 4, 4);
    Scenes({"a.jpg", "b.PNG", "c.bmp", "d.jpeg"});
    m_publisher.SetEncrypt(true);
    BeginRun();
    UseFixtureScrambler();
    ASSERT_TRUE(m_publisher.PublishSceneImages());
    // A scrambled .jpg becomes .jp1 and .PNG becomes .pn1 in lower case; the BMP is converted to
    // JPEG first and so ends in .jp1 too. A .jpeg scene keeps its extension, though its bytes are
    // scrambled like the others, which the loop below checks.
    EXPECT_EQ(m_publisher.GetPublishedName("a.jpg"), "Scene/a.jp1");
    EXPECT_EQ(m_publisher.GetPublishedName("b.PNG"), "Scene/b.pn1");
    EXPECT_EQ(m_publisher.GetPublishedName("c.bmp"), "Scene/c.jp1");
    EXPECT_EQ(m_publisher.GetPublishedName("d.jpeg"), "Scene/d.jpeg");
    for (const char* name : {"a.jpg", "d.jpeg"}) {
        // The path is built from the published name, which ties the name the tour uses to the file
        // that holds the bytes. It mixes both separators, so it goes to the native form and back
        // before it is read.
        const std::string target = m_outputFolder + "\\" + m_publisher.GetPublishedName(name);
        const auto scrambled = Read(platform::fs::FromNative(*platform::fs::ToNative(target)));
        // The buffer takes the scrambled size, so the comparison also requires that scrambling
        // leaves the length unchanged.
        std::vector<std::uint8_t> plain(scrambled.size());
        m_publisher.State().scrambler->Unscramble(scrambled, plain);
        EXPECT_EQ(plain, Read(Project(name))) << name;
    }
    // The project holds no JPEG to compare c.jp1 with. Decoding the unscrambled bytes to a picture
    // 4 wide shows that the conversion ran before the scrambling.
    const auto jp1 = Read(Join(m_publisher.State().sceneFolder, "c.jp1"));
    std::vector<std::uint8_t> jpeg(jp1.size());
    m_publisher.State().scrambler->Unscramble(jp1, jpeg);
    EXPECT_EQ(platform::imaging::Decode(jpeg).pixels.Width(), 4);
}

struct ThumbCase {
    const char* name;
    // Rows are filled by position and all six are int, so a swapped pair compiles: first the box,
    // then the source picture, then the thumbnail expected.
    int boxWidth, boxHeight, imageWidth, imageHeight, width, height;
};
class ThumbnailSize : public PublisherImages, public ::testing::WithParamInterface<ThumbCase> {};
TEST_P(ThumbnailSize, FitsTheBoxKeepingProportions) {
    const ThumbCase& c = GetParam();
    pubtest::WriteBmp(Project("pano.bmp"), c.imageWidth, c.imageHeight);
    Scenes({"pano.bmp"});
    BeginRun();
    m_publisher.State().thumbnailWidth = c.boxWidth;
    m_publisher.State().thumbnailHeight = c.boxHeight;
    ASSERT_TRUE(m_publisher.PublishSceneImages());
    // Stops the test when no thumbnail was recorded, since the next lines read element 0.
    ASSERT_EQ(m_publisher.State().thumbnails.size(), 1u);
    EXPECT_EQ(m_publisher.State().thumbnails[0].path,
              Join(m_publisher.State().sceneFolder, "pano$nail$.jpg"));
    EXPECT_EQ(DecodedSize(m_publisher.State().thumbnails[0].path),
              (platform::gfx::Size{c.width, c.height}));
}
// The tighter side sets the scale: 400x100 in a 100x75 box has ratios 0.25 and 0.75, so 0.25 gives
// 100x25. A 1x900 picture scaled by 75/900 would be 0.08 wide and is raised to 1. The last box is
// 70000 wide, yet the thumbnail stays at 30000x1.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ThumbnailSize,
    ::testing::Values(ThumbCase{"wide_panorama", 100, 75, 400, 100, 100, 25},
                      ThumbCase{"square_picture", 100, 75, 100, 100, 75, 75},
                      ThumbCase{"sliver_keeps_one_pixel", 100, 75, 1, 900, 1, 75},
                      ThumbCase{"flat_line_keeps_one_pixel", 10, 10, 900, 1, 10, 1},
                      ThumbCase{"box_beyond_the_picture_bound", 70000, 10, 30000, 1, 30000, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A hostile thumbnail box is bounded as every picture is: each side and the area, keeping the
// proportions.
TEST(BoundPictureSize, ShrinksOnlyWhatExceedsTheBounds) {
    using platform::imaging::kMaxDecodedBytes;
    using platform::imaging::kMaxSide;
    // 70000x10 is too long on one side only, while 2147483647 is the largest 32-bit int, so any
    // int product of the two sides would overflow. 29000x29000 at three bytes a pixel takes
    // 2523000000 bytes, also past a 32-bit int.
    for (const platform::gfx::Size given :
         {platform::gfx::Size{100000, 100000}, platform::gfx::Size{70000, 10},
          platform::gfx::Size{2147483647, 2147483647}, platform::gfx::Size{29000, 29000}}) {
        platform::gfx::Size size = given;
        publish::BoundPictureSize(size);
        EXPECT_LE(size.width, kMaxSide);
        EXPECT_LE(size.height, kMaxSide);
        EXPECT_GE(size.height, 1);
        // 3ULL and the casts keep the product in 64 bits; in int it could wrap and slip under the
        // limit.
        EXPECT_LE(
            3ULL * static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height),
            kMaxDecodedBytes);
        // The proportions within the pixel that truncation costs.
        EXPECT_NEAR(size.height, static_cast<double>(given.height) * size.width / given.width, 1.0)
            << given.width << "x" << given.height;
    }
    platform::gfx::Size fine{640, 480};
    publish::BoundPictureSize(fine);
    EXPECT_EQ(fine, (platform::gfx::Size{640, 480}));
}
// A JPEG scene is copied and its thumbnail made from a reduced decode; a BMP scene's thumbnail
// comes from the picture its conversion decodes anyway. Whatever the pool, the scene pictures
// are the bytes they always were (the copy, the whole picture's JPEG at 95) and each thumbnail
// is the plain area average of the whole picture but for resampling and its JPEG at 75.
class ThumbnailPixels : public PublisherImages, public ::testing::WithParamInterface<int> {};
TEST_P(ThumbnailPixels, ScenesKeepTheirBytesAndThumbnailsTheirPicture) {
    const platform::gfx::Bitmap drawn = testsupport::DrawPicture(800, 400);
    // Quality 90 differs from the 95 of a converted scene, so a JPEG scene that was encoded again
    // instead of copied would fail the byte comparison below.
    const auto jpeg = platform::imaging::EncodeJpeg(drawn, 90);
    pubtest::WriteText(Project("p.jpg"), std::string(jpeg.begin(), jpeg.end()));
    const auto bmp = testsupport::BmpFile(testsupport::DrawPicture(300, 150));
    pubtest::WriteText(Project("b.bmp"), std::string(bmp.begin(), bmp.end()));
    Scenes({"p.jpg", "b.bmp"});
    m_publisher.SetPoolSize(GetParam());
    BeginRun();
    // Both pictures are twice as wide as high, like this 100x50 box, so each thumbnail fills it
    // exactly and can be compared pixel by pixel.
    m_publisher.State().thumbnailWidth = 100;
    m_publisher.State().thumbnailHeight = 50;
    ASSERT_TRUE(m_publisher.PublishSceneImages());

    const std::string& folder = m_publisher.State().sceneFolder;
    EXPECT_EQ(Read(Join(folder, "p.jpg")), jpeg);
    const auto bmpPicture = platform::imaging::Decode(bmp).pixels;
    EXPECT_EQ(Read(Join(folder, "b.jpg")), platform::imaging::EncodeJpeg(bmpPicture, 95));
    // The reference for p.jpg starts from its decoded JPEG and not from the drawn bitmap, so the
    // loss of the first encoding is not counted against the thumbnail.
    const std::pair<const char*, platform::gfx::Bitmap> cases[] = {
        {"p$nail$.jpg", platform::imaging::Decode(jpeg).pixels}, {"b$nail$.jpg", bmpPicture}};
    for (const auto& [name, whole] : cases) {
        SCOPED_TRACE(name);
        const auto thumbnail = platform::imaging::Decode(Read(Join(folder, name))).pixels;
        // Asserted, because the pixel comparison below makes sense only for pictures of equal
        // size.
        ASSERT_EQ(thumbnail.GetSize(), (platform::gfx::Size{100, 50}));
        // The reference goes through the same JPEG at 75, so what remains is the resampling.
        const auto reference = platform::imaging::Decode(
            platform::imaging::EncodeJpeg(testsupport::AreaAverageReference(whole, 100, 50), 75));
        const testsupport::Difference d = testsupport::Compare(thumbnail, reference.pixels);
        // Measured: 7 and 0.5 for the reduced JPEG, nothing for the BMP.
        EXPECT_LE(d.largest, 10);
        EXPECT_LE(d.mean, 1.0);
    }
}
INSTANTIATE_TEST_SUITE_P(Pools, ThumbnailPixels, ::testing::Values(0, 2),
                         [](const auto& info) { return "pool_" + std::to_string(info.param); });

TEST_F(PublisherImages, ThumbnailsAreMadeOncePerImageWithNumberedNames) {
    platform::fs::CreateFolder(Project("a"));
    pubtest::WriteBmp(Project("a\\pano.bmp"), 8, 4);
    pubtest::WriteBmp(Project("pano.bmp"), 8, 4);
    // Five entries give two thumbnails: the third is the first path in other case, and the last
    // two name no file. The second entry lies in another folder, so it is a picture of its own and
    // its name takes _1 before the $nail$ part.
    Scenes({"a\\pano.bmp", "pano.bmp", "A\\PANO.BMP", "", "_defaultvalue_"});
    BeginRun();
    m_publisher.State().thumbnailWidth = 4;
    m_publisher.State().thumbnailHeight = 4;
    ASSERT_TRUE(m_publisher.PublishSceneImages());
    const auto& thumbnails = m_publisher.State().thumbnails;
    ASSERT_EQ(thumbnails.size(), 2u);
    EXPECT_EQ(thumbnails[0].path, Join(m_publisher.State().sceneFolder, "pano$nail$.jpg"));
    EXPECT_EQ(thumbnails[1].path, Join(m_publisher.State().sceneFolder, "pano_1$nail$.jpg"));
    // scenePath keeps the path as the document spells it, not the full project path.
    EXPECT_EQ(thumbnails[1].scenePath, "pano.bmp");
}

TEST_F(PublisherImages, MissingSceneAsksAndYesGoesOn) {
    pubtest::WriteText(Project("b.jpg"), "b");
    Scenes({"gone.jpg", "b.jpg"});
    BeginRun();
    m_boxes.QueueAnswer(platform::ui::kIdYes);
    ASSERT_TRUE(m_publisher.PublishSceneImages());
    ASSERT_EQ(Boxes().size(), 1u);
    // The mask keeps the low byte, which holds the buttons and the icon, so flags above it may
    // change without failing the test.
    EXPECT_EQ(Boxes()[0].flags & 0xFF, platform::ui::kMbYesNo | platform::ui::kMbIconQuestion);
    EXPECT_EQ(Boxes()[0].text, platform::resources::LoadString(res::kStrPublishMissingBefore) +
                                   ShownPath(Project("gone.jpg")) +
                                   platform::resources::LoadString(res::kStrPublishMissingAfter));
    EXPECT_EQ(Boxes()[0].text.find('\\'), std::string::npos) << "the box names the file natively";
    EXPECT_EQ(m_publisher.GetPublishedName("gone.jpg"), "");
    EXPECT_EQ(m_publisher.GetPublishedName("b.jpg"), "Scene/b.jpg");
    BeginRun();
    // The same missing scene answered with No ends the step before b.jpg, which comes later in the
    // list. The empty name for b.jpg also shows that the first run's entry is gone.
    m_boxes.QueueAnswer(platform::ui::kIdNo);
    EXPECT_FALSE(m_publisher.PublishSceneImages());
    EXPECT_EQ(m_publisher.GetPublishedName("b.jpg"), "");
}

TEST_F(PublisherImages, UndecodableBmpAsksTheUnreadableQuestion) {
    // The file exists and begins like a bitmap, so it gets past the missing-file question and
    // fails only when decoded.
    pubtest::WriteText(Project("bad.bmp"), "BM but nothing else");
    Scenes({"bad.bmp"});
    BeginRun();
    m_boxes.QueueAnswer(platform::ui::kIdNo);
    EXPECT_FALSE(m_publisher.PublishSceneImages());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption,
              platform::resources::LoadString(res::kStrPublishUnreadableCaption));
}

struct WriteFaultCase {
    const char* name;
    int errorNumber;
    int code;
    // True asks that errorText be the failed target; false leaves errorText unchecked and does not
    // expect it to be empty.
    bool textIsTarget;
};
class FailedSceneWrite : public PublisherImages,
                         public ::testing::WithParamInterface<WriteFaultCase> {};
TEST_P(FailedSceneWrite, EndsTheStepAndIsNeverPublished) {
    pubtest::WriteText(Project("p.jpg"), "p");
    pubtest::WriteBmp(Project("q.bmp"), 2, 2);
    // The two scenes are written in different ways, p.jpg as a copy and q.bmp as an encoded q.jpg,
    // and a fault must be reported alike from both.
    for (const char* scene : {"p.jpg", "q.bmp"}) {
        Scenes({scene});
        BeginRun();
        const std::string target = Join(m_publisher.State().sceneFolder,
                                        scene == std::string("p.jpg") ? "p.jpg" : "q.jpg");
        m_files.FailTarget(target, GetParam().errorNumber);
        EXPECT_FALSE(m_publisher.PublishSceneImages()) << scene;
        EXPECT_EQ(m_publisher.State().errorCode, GetParam().code) << scene;
        if (GetParam().textIsTarget) {
            EXPECT_EQ(m_publisher.State().errorText, target) << scene;
        }
        EXPECT_EQ(m_publisher.GetPublishedName(scene), "") << scene;
        // A failed write ends the step without a question, unlike a missing or unreadable scene,
        // where the user may choose.
        EXPECT_TRUE(Boxes().empty());
    }
}
INSTANTIATE_TEST_SUITE_P(Faults, FailedSceneWrite,
                         ::testing::Values(WriteFaultCase{"disk_full", ENOSPC, 3, false},
                                           WriteFaultCase{"in_use", ETXTBSY, 32, true},
                                           WriteFaultCase{"denied", EACCES, 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PublisherImages, AFailedThumbnailWriteEndsTheStep) {
    pubtest::WriteBmp(Project("pano.bmp"), 8, 4);
    Scenes({"pano.bmp"});
    BeginRun();
    m_publisher.State().thumbnailWidth = 4;
    m_publisher.State().thumbnailHeight = 4;
    const std::string thumbnail = Join(m_publisher.State().sceneFolder, "pano$nail$.jpg");
    // Only the thumbnail's path fails; pano.jpg itself can be written, so the error must come from
    // the thumbnail.
    m_files.FailTarget(thumbnail, EIO);
    EXPECT_FALSE(m_publisher.PublishSceneImages());
    EXPECT_EQ(m_publisher.State().errorCode, 6);
    EXPECT_EQ(m_publisher.State().errorText, thumbnail);
    EXPECT_TRUE(m_publisher.State().thumbnails.empty());
}

TEST_F(PublisherImages, BmpSkinFilesBecomeJpegsAtQuality95) {
    pubtest::WriteBmp(Project("Back Ground.bmp"), 6, 6);
    SetDocument("");
    BeginRun();
    // A relative source is taken from the project folder. The blank in its name becomes an
    // underscore and the extension follows the conversion.
    ASSERT_TRUE(
        m_publisher.PublishFile("Back Ground.bmp", m_publisher.State().skinFolder, "Skin/"));
    EXPECT_EQ(m_publisher.GetPublishedName("Back Ground.bmp"), "Skin/Back_Ground.jpg");
    const auto bmp = platform::imaging::Decode(Read(Project("Back Ground.bmp")));
    EXPECT_EQ(Read(Join(m_publisher.State().skinFolder, "Back_Ground.jpg")),
              platform::imaging::EncodeJpeg(bmp.pixels, 95));
}

TEST_F(PublisherImages, TextsAreWrittenByteForByte) {
    BeginRun();
    // CR LF line ends and a lone 0xE9, which is not valid UTF-8, would both change under newline
    // translation or re-encoding.
    const std::string text = "a = 1\r\nb = \xE9\r\n";
    EXPECT_EQ(m_publisher.WriteTextFile(Output("c.txt"), text, CPublisher::Scramble::No), 0);
    EXPECT_EQ(platform::fs::ReadTextFile(Output("c.txt")), text);
    m_files.FailTarget(Output("d.txt"), ENOSPC);
    // The raw errno comes back here, whereas a failed scene write leaves a mapped code in
    // State().errorCode, 3 for ENOSPC.
    EXPECT_EQ(m_publisher.WriteTextFile(Output("d.txt"), text, CPublisher::Scramble::No), ENOSPC);
}

}  // namespace
