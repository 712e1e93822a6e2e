/*
 * Checks the project model: the values a new scene and new publish settings start with, finding
 * scenes by image path, and how a scene keeps what it learned about its image file. Scenes are
 * built by MakeScene and handed to the project's scene list, which owns them, and the path is then
 * the key for the project's queries. The image tests put different pictures under one path in a
 * temporary folder. There a first successful query fixes the picture's size until ClearImageInfo,
 * while the file size follows the disk.
 */
#include "project/CProject.h"

#include "model/COlePicture.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

namespace fs = platform::fs;

// The caller gets sole ownership and moves the scene into a project's list.
std::unique_ptr<CScene> MakeScene(const std::string& path, const std::string& name, int kind) {
    auto scene = std::make_unique<CScene>();
    scene->SetImagePath(path);
    scene->SetName(name);
    scene->SetKind(kind);
    return scene;
}

std::string Fixture(const std::string& name) {
    return fs::FromNative(bvtest::FixturesDir() + "/model/" + name);
}

TEST(CScene, StartsWithTheValuesOfASphericalScene) {
    const CScene scene;
    EXPECT_EQ(scene.GetKind(), 0);
    // Three groups of minimum, initial and maximum: pan, tilt, field of view. A failure names the
    // index, so "view value 7" is the initial field of view, expected to be 100.
    const float view[] = {scene.GetMinPan(),  scene.GetInitialPan(),  scene.GetMaxPan(),
                          scene.GetMinTilt(), scene.GetInitialTilt(), scene.GetMaxTilt(),
                          scene.GetMinFov(),  scene.GetInitialFov(),  scene.GetMaxFov()};
    const float expected[] = {-180, 0, 180, -90, 0, 90, 30, 100, 150};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(view[i], expected[i]) << "view value " << i;
    EXPECT_EQ(scene.GetSpeed(), 20);
    EXPECT_EQ(scene.GetViewerOption(), 0);
    EXPECT_EQ(scene.GetLoadingMode(), 0);
    EXPECT_TRUE(scene.GetImagePath().empty());
    EXPECT_TRUE(scene.GetName().empty());
    EXPECT_TRUE(scene.GetHotspots().IsEmpty());
    EXPECT_FALSE(scene.IsImageInfoKnown());
    EXPECT_EQ(scene.GetFileSize(), 0.0f);
}

// The first and third scenes share a path but differ in name and kind, so a test can tell which of
// them a look-up found.
class ProjectLookUp : public ::testing::Test {
protected:
    void SetUp() override {
        m_project.GetScenes().push_back(MakeScene("C:\\p\\Hall.jpg", "Hall", 1));
        m_project.GetScenes().push_back(MakeScene("C:\\p\\garden.jpg", "Garden", 2));
        m_project.GetScenes().push_back(MakeScene("C:\\p\\Hall.jpg", "Second hall", 3));
    }
    CProject m_project;
};

TEST_F(ProjectLookUp, FindsTheFirstSceneWithExactlyThatPath) {
    EXPECT_EQ(m_project.FindSceneByPath("C:\\p\\garden.jpg"), 1);
    EXPECT_EQ(m_project.FindSceneByPath("C:\\p\\Hall.jpg"), 0);
    EXPECT_EQ(m_project.GetSceneName("C:\\p\\Hall.jpg"), "Hall");
    // The first match gives kind 1. A search that kept the last match would give 3.
    EXPECT_EQ(m_project.GetSceneKind("C:\\p\\Hall.jpg"), 1);
    EXPECT_EQ(m_project.GetSceneKind("C:\\p\\garden.jpg"), 2);
}

// Paths compare exactly, even in the drive letter. A miss is not an error: the queries answer -1,
// false, an empty name or 0.
TEST_F(ProjectLookUp, OtherLetterCaseIsAnotherPath) {
    EXPECT_EQ(m_project.FindSceneByPath("C:\\p\\hall.jpg"), -1);
    EXPECT_FALSE(m_project.HasScene("c:\\p\\Hall.jpg"));
    EXPECT_EQ(m_project.GetSceneName("C:\\p\\hall.jpg"), "");
    // A path no scene has gives kind 0, like a spherical scene.
    EXPECT_EQ(m_project.GetSceneKind("C:\\p\\hall.jpg"), 0);
    EXPECT_EQ(m_project.GetSceneImageWidth("C:\\p\\hall.jpg"), 0);
    EXPECT_EQ(CProject().FindSceneByPath(""), -1);
}

TEST_F(ProjectLookUp, HotspotListsAreToldApartByIdentity) {
    EXPECT_TRUE(m_project.IsSceneHotspotList(m_project.GetScenes()[2]->GetHotspots()));
    EXPECT_FALSE(m_project.IsSceneHotspotList(m_project.GetMapItems()));
    // Empty, just like the scenes' hotspot lists here, so a comparison by content would take it
    // for one of them.
    CFigureList lookalike;
    EXPECT_FALSE(m_project.IsSceneHotspotList(lookalike));
}

TEST(CPublishSettings, StartsEmptyAndCompressRateTruncates) {
    const CPublishSettings settings;
    EXPECT_EQ(settings.activeFormat, 0);
    EXPECT_EQ(settings.activeOutput, CPublishSettings::kOutputLocal);
    EXPECT_FALSE(settings.compressed || settings.encrypt || settings.autorun || settings.openDir ||
                 settings.custApplet || settings.ftp.useProxy);
    EXPECT_TRUE(settings.local.outputPath.empty());
    EXPECT_TRUE(settings.ftp.password.IsEmpty() && settings.email.password.IsEmpty());

    // Cuts towards zero: 75.9 gives 75, and -0.9 gives 0 where rounding down would give -1. NaN
    // and 1e30 have no int value and C++ leaves their plain conversion undefined, so they need
    // answers of their own: 0 and the largest int.
    EXPECT_EQ(CPublishSettings::CompressRateFromFile(75.9), 75);
    EXPECT_EQ(CPublishSettings::CompressRateFromFile(-0.9), 0);
    EXPECT_EQ(CPublishSettings::CompressRateFromFile(std::nan("")), 0);
    EXPECT_EQ(CPublishSettings::CompressRateFromFile(1e30), std::numeric_limits<int>::max());
}

// Image information on a real file that the tests replace under the scene's feet.
class SceneImageInfo : public ::testing::Test {
protected:
    // The scene names its image before the file exists. Tests decide when, and with which picture,
    // it appears.
    void SetUp() override {
        m_folder = fs::MakeTempFolder("BVproject");
        m_image = fs::Join(m_folder, "scene.png");
        m_project.GetScenes().push_back(MakeScene(m_image, "Scene", 0));
    }
    void TearDown() override { fs::RemoveTree(m_folder); }
    void Install(const std::string& fixture) {
        ASSERT_TRUE(fs::CopyFile(Fixture(fixture), m_image, fs::Overwrite::Yes));
    }
    CScene& Scene() { return *m_project.GetScenes()[0]; }

    std::string m_folder;
    std::string m_image;
    CProject m_project;
};

// A failed load must not mark the information as known, or the picture installed later would never
// be read.
TEST_F(SceneImageInfo, MissingFileIsTriedAgainOnEveryQuery) {
    EXPECT_EQ(m_project.GetSceneImageWidth(m_image), 0);
    EXPECT_EQ(m_project.GetSceneImageHeight(m_image), 0);
    EXPECT_FALSE(Scene().IsImageInfoKnown());
    // regression: an image that appears after a query that missed it is loaded
    Install("pic_5x3.png");
    EXPECT_EQ(m_project.GetSceneImageWidth(m_image), 5);
    EXPECT_EQ(m_project.GetSceneImageHeight(m_image), 3);
}

TEST_F(SceneImageInfo, KnownInformationOnlyRefreshesTheFileSize) {
    Install("pic_5x3.png");
    EXPECT_EQ(m_project.GetSceneImageWidth(m_image), 5);
    Install("pic_7x4.jpg");  // another picture under the same name: not loaded again
    // Still the first picture's width, though the file now holds one 7 wide. The query has only
    // brought the file size up to date.
    EXPECT_EQ(m_project.GetSceneImageWidth(m_image), 5);
    // Divides in double and narrows afterwards, to arrive at the same float as the scene.
    EXPECT_FLOAT_EQ(
        Scene().GetFileSize(),
        static_cast<float>(static_cast<double>(fs::FileSize(m_image).value()) / 1024.0));
    // Forgetting the information is what makes the next query load again. The JPEG is read
    // correctly under its .png name, so the content decides the format.
    Scene().ClearImageInfo();
    EXPECT_EQ(m_project.GetSceneImageWidth(m_image), 7);
}

TEST_F(SceneImageInfo, FileSizeIsInKilobytesAndAMissingFileKeepsTheOldOne) {
    // 1536 bytes divided by 1024 is exactly 1.5.
    fs::WriteFileAtomic(m_image, std::string(1536, 'x'));
    COlePicture notAPicture;
    ASSERT_FALSE(notAPicture.LoadFromFile(m_image));
    Scene().UpdateImageInfo(notAPicture);
    EXPECT_FLOAT_EQ(Scene().GetFileSize(), 1.5f);
    EXPECT_EQ(Scene().GetImageWidth(), 0);
    // A file that is no picture still counts as known, with width 0, unlike a missing file.
    EXPECT_TRUE(Scene().IsImageInfoKnown());

    fs::RemoveFile(m_image);
    // The false result reports the missing file, and the last size stays instead of dropping to 0.
    EXPECT_FALSE(Scene().UpdateFileSize());
    EXPECT_FLOAT_EQ(Scene().GetFileSize(), 1.5f);
}

}  // namespace
