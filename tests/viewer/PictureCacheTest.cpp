#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/imaging/Image.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "resources/ResourceIds.h"
#include "tests/support/TestPaths.h"
#include "viewer/CPictureCache.h"
#include "viewer/CViewerScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::gfx::Bitmap;
using platform::gfx::BlueOf;
using platform::gfx::RedOf;
using platform::gfx::Rgb;

std::shared_ptr<const CDibImage> Image(int width, int height) {
    return std::make_shared<const CDibImage>(Bitmap(width, height));
}

// Scenes loading pictures of a folder of the test's own through one cache, with the boxes
// recorded and the English library for their texts.
class PictureCache : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = platform::resources::CurrentResourceLibrary();
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
    }
    void TearDown() override {
        platform::resources::SetCurrentResourceLibrary(m_previous);
        platform::fs::RemoveTree(m_folder);
    }

    std::string File(const char* name) const { return platform::fs::Join(m_folder, name); }

    // A 64 x 32 JPEG of one colour, with its modification time set, so that a rewrite within
    // the clock's resolution still reads as another version.
    void WritePicture(const std::string& path, platform::gfx::Color color, int secondsAfter) {
        platform::imaging::WriteJpegFile(path, Bitmap(64, 32, color), 95);
        const auto native = platform::fs::ToNative(path);
        ASSERT_TRUE(native);
        std::filesystem::last_write_time(
            *native,
            std::filesystem::file_time_type(std::chrono::seconds(1'700'000'000 + secondsAfter)));
    }

    // A new scene's load of the file through the cache.
    std::unique_ptr<CViewerScene> Load(const std::string& path, bool expectLoaded = true) {
        auto scene = std::make_unique<CViewerScene>();
        scene->SetImagePath(path);
        EXPECT_EQ(scene->LoadImage(&m_cache), expectLoaded) << path;
        return scene;
    }

    CPictureCache m_cache;
    platform::ui::ScriptedModalServices m_boxes;
    platform::ui::ScopedModalServices m_scope{m_boxes};

private:
    std::string m_folder = platform::fs::MakeTempFolder("bvpicturecache");
    std::shared_ptr<const platform::resources::ResourceLibrary> m_previous;
};

TEST_F(PictureCache, SameFileIsDecodedOnceAndAChangedOneAgain) {
    const std::string path = File("scene.jpg");
    WritePicture(path, Rgb(255, 0, 0), 0);
    const auto first = Load(path);
    const auto second = Load(path);
    ASSERT_NE(first->GetImage(), nullptr);
    EXPECT_EQ(second->GetImage(), first->GetImage());
    EXPECT_EQ(m_cache.GetCount(), 1);

    // The same size written again, a second later: another version.
    WritePicture(path, Rgb(0, 0, 255), 1);
    const auto changed = Load(path);
    ASSERT_NE(changed->GetImage(), nullptr);
    EXPECT_NE(changed->GetImage(), first->GetImage());
    const platform::gfx::Color pixel = changed->GetImage()->GetBitmap().GetPixel(10, 10);
    EXPECT_GT(BlueOf(pixel), 200);
    EXPECT_LT(RedOf(pixel), 50);
    // The old version went; the scene showing it keeps its picture.
    EXPECT_EQ(m_cache.GetCount(), 1);
    EXPECT_EQ(m_cache.GetBytes(), changed->GetImage()->GetByteSize());
    // Pictures kept here carry their reductions: 64 x 32 has one, 32 x 16.
    ASSERT_NE(changed->GetImage()->GetReductions(), nullptr);
    ASSERT_EQ(changed->GetImage()->GetReductions()->GetCount(), 1);
    EXPECT_EQ(changed->GetImage()->GetReductions()->GetLevel(1).pixels.GetSize(),
              (platform::gfx::Size{32, 16}));
    EXPECT_GT(BlueOf(changed->GetImage()->GetReductions()->GetLevel(1).pixels.GetPixel(5, 5)), 200);
    // A viewer without a cache draws its pictures large and is not made to hold them, nor is a
    // flat picture, which is drawn at its own scale.
    CViewerScene uncached;
    uncached.SetImagePath(path);
    ASSERT_TRUE(uncached.LoadImage());
    EXPECT_EQ(uncached.GetImage()->GetReductions(), nullptr);
    const std::string flatPath = File("flat.jpg");
    WritePicture(flatPath, Rgb(0, 0, 255), 0);
    CViewerScene flat;
    flat.SetKind(CViewerScene::kFlat);
    flat.SetImagePath(flatPath);
    ASSERT_TRUE(flat.LoadImage(&m_cache));
    EXPECT_EQ(flat.GetImage()->GetReductions(), nullptr);
    EXPECT_GT(RedOf(first->GetImage()->GetBitmap().GetPixel(10, 10)), 200);
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(PictureCache, HeldFileThatWentMissingShowsItsBox) {
    const std::string path = File("gone.jpg");
    WritePicture(path, Rgb(0, 255, 0), 0);
    Load(path);
    ASSERT_TRUE(platform::fs::RemoveFile(path));
    const auto scene = Load(path, false);
    EXPECT_EQ(scene->GetImage(), nullptr);
    const auto boxes = m_boxes.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, platform::resources::LoadString(res::kStrPictureMissingCaption));
    // Written again, it loads as a new file.
    WritePicture(path, Rgb(0, 255, 0), 5);
    EXPECT_NE(Load(path)->GetImage(), nullptr);
    EXPECT_EQ(m_boxes.Boxes().size(), 1u);
}

TEST(PictureCacheBudget, LeastRecentlyUsedGoFirstAndTheWholeBudgetIsNeverPassed) {
    // 10 x 10 at 24 bits: rows of 32 bytes, 320 bytes a picture.
    const std::size_t picture = Bitmap(10, 10).ByteSize();
    CPictureCache cache(3 * picture);
    const CPictureCache::Stamp stamp{100, 7};
    cache.Insert("\\a.jpg", stamp, Image(10, 10));
    cache.Insert("\\b.jpg", stamp, Image(10, 10));
    cache.Insert("\\c.jpg", stamp, Image(10, 10));
    EXPECT_EQ(cache.GetBytes(), 3 * picture);
    // a is used again, so b is now the oldest.
    EXPECT_NE(cache.Find("\\a.jpg", stamp), nullptr);
    cache.Insert("\\d.jpg", stamp, Image(10, 10));
    EXPECT_EQ(cache.Find("\\b.jpg", stamp), nullptr);
    EXPECT_NE(cache.Find("\\a.jpg", stamp), nullptr);
    EXPECT_NE(cache.Find("\\c.jpg", stamp), nullptr);
    EXPECT_NE(cache.Find("\\d.jpg", stamp), nullptr);
    EXPECT_EQ(cache.GetCount(), 3);

    // The order from the newest is now d, c, a: one twice the size drops a and c.
    cache.Insert("\\wide.jpg", stamp, Image(20, 10));
    EXPECT_EQ(cache.GetCount(), 2);
    EXPECT_NE(cache.Find("\\wide.jpg", stamp), nullptr);
    EXPECT_NE(cache.Find("\\d.jpg", stamp), nullptr);
    EXPECT_LE(cache.GetBytes(), cache.GetBudget());

    // Larger than the whole budget: not kept, and what was there stays.
    cache.Insert("\\huge.jpg", stamp, Image(40, 40));
    EXPECT_EQ(cache.Find("\\huge.jpg", stamp), nullptr);
    EXPECT_EQ(cache.GetCount(), 2);

    // Another version of a held path misses and is dropped.
    EXPECT_EQ(cache.Find("\\d.jpg", CPictureCache::Stamp{100, 8}), nullptr);
    EXPECT_EQ(cache.Find("\\d.jpg", stamp), nullptr);
    EXPECT_EQ(cache.GetCount(), 1);
}

TEST(PictureCacheBudget, StampsTellFilesApartAndNothingForAMissingOne) {
    const std::string folder = platform::fs::MakeTempFolder("bvpicturestamp");
    const std::string path = platform::fs::Join(folder, "x.bin");
    platform::fs::WriteFileAtomic(path, "12345");
    const auto stamp = CPictureCache::StampOf(path);
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->size, 5u);
    EXPECT_FALSE(CPictureCache::StampOf(platform::fs::Join(folder, "none.bin")));
    EXPECT_FALSE(CPictureCache::StampOf(folder));
    platform::fs::RemoveTree(folder);
}

}  // namespace
