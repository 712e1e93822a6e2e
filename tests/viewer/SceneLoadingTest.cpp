/*
 * Covers how a viewer scene gets its picture from disk, what the user is told when that fails, and
 * what the renderers report about the view after drawing. The loading tests share a fixture that
 * records message boxes and makes the English library current, since the expected texts come from
 * there. A scene's LoadImage turns a failure into a box and a false result, while
 * CViewerSceneLoader throws and shows nothing. The status tests use blank pictures in memory and
 * compare the numbers a listener receives.
 */
#include "core/Exception.h"
#include "core/Listeners.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "resources/ResourceIds.h"
#include "tests/support/TestPaths.h"
#include "viewer/CFlatRenderer.h"
#include "viewer/CSphereRenderer.h"
#include "viewer/CViewerScene.h"
#include "viewer/CViewerSceneLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::gfx::Rgb;

std::string Fixture(const char* name) {
    return platform::fs::FromNative(bvtest::FixturesDir() + "/viewer/" + name);
}

std::string Text(unsigned id) { return platform::resources::LoadString(id); }

// Boxes recorded, and the English library as the current resource module for their texts.
class SceneLoading : public ::testing::Test {
protected:
    // The current library outlives the fixture, so the previous one is kept for TearDown to put
    // back.
    void SetUp() override {
        m_previous = platform::resources::CurrentResourceLibrary();
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
    }
    void TearDown() override { platform::resources::SetCurrentResourceLibrary(m_previous); }

    std::unique_ptr<CViewerScene> SceneAt(const std::string& path) {
        auto scene = std::make_unique<CViewerScene>();
        scene->SetImagePath(path);
        return scene;
    }

    // Declared before m_scope, which is built on it: members are destroyed in reverse order, so
    // the scope ends while the recorder still exists.
    platform::ui::ScriptedModalServices m_boxes;
    platform::ui::ScopedModalServices m_scope{m_boxes};

private:
    std::shared_ptr<const platform::resources::ResourceLibrary> m_previous;
};

TEST_F(SceneLoading, PictureLoadsIntoTheScene) {
    auto scene = SceneAt(Fixture("four_by_two.bmp"));
    ASSERT_TRUE(scene->LoadImage());
    ASSERT_NE(scene->GetImage(), nullptr);
    EXPECT_EQ(scene->GetImage()->GetWidth(), 4);
    EXPECT_EQ(scene->GetImage()->GetHeight(), 2);
    EXPECT_EQ(scene->GetImage()->GetBitmap().GetPixel(2, 0), Rgb(0, 0, 255));
    EXPECT_EQ(scene->GetImage()->GetBitmap().GetPixel(1, 1), Rgb(128, 128, 128));
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(SceneLoading, EmptyPathLoadsNothingQuietly) {
    auto scene = SceneAt("");
    EXPECT_FALSE(scene->LoadImage());
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// The expected text is assembled from two string resources, before and after, with the file's path
// between them; file is relative to the viewer fixtures.
struct FailureCase {
    const char* name;
    const char* file;
    unsigned before;
    unsigned after;
    unsigned caption;
};

class SceneLoadFailure : public SceneLoading, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SceneLoadFailure, ShowsItsBoxAndHoldsNoImage) {
    const FailureCase& c = GetParam();
    const std::string path = Fixture(c.file);
    auto scene = SceneAt(path);
    scene->SetImage(
        std::make_unique<CDibImage>(platform::gfx::Bitmap(2, 2)));  // replaced by the load
    EXPECT_FALSE(scene->LoadImage());
    // The scene held a 2 x 2 picture before the call, so null here means that a failed load also
    // drops the old image.
    EXPECT_EQ(scene->GetImage(), nullptr);
    const auto boxes = m_boxes.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // Both sides of the comparison below take their text from the same library, so a string
    // missing from it would go unnoticed without this check.
    ASSERT_FALSE(Text(c.before).empty());
    // The box names the file as the user reads it.
    EXPECT_EQ(boxes[0].text,
              Text(c.before) + platform::fs::ToNative(path)->string() + Text(c.after));
    EXPECT_EQ(boxes[0].caption, Text(c.caption));
    EXPECT_EQ(boxes[0].flags, platform::ui::kMbIconError | platform::ui::kMbTaskModal);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SceneLoadFailure,
    ::testing::Values(FailureCase{"missing", "no_such_picture.jpg", res::kStrPictureMissingBefore,
                                  res::kStrPictureMissingAfter, res::kStrPictureMissingCaption},
                      FailureCase{"not_a_picture", "not_an_image.jpg",
                                  res::kStrPictureUnreadableBefore, res::kStrPictureUnreadableAfter,
                                  res::kStrPictureUnreadableCaption}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoading, RendererLoadsASceneWithoutImage) {
    CFlatRenderer renderer;
    platform::gfx::Bitmap output(8, 4);
    auto scene = SceneAt(Fixture("four_by_two.bmp"));
    scene->SetKind(CViewerScene::kFlat);
    scene->SetFov(8);
    scene->SetMinFov(1);
    scene->SetMaxFov(100);
    renderer.SetScene(std::move(scene));
    renderer.SetOutput(&output);
    // Nothing in the test calls LoadImage, so the renderer must have fetched the picture when it
    // was given the scene or the output.
    ASSERT_NE(renderer.GetScene()->GetImage(), nullptr);
    EXPECT_EQ(renderer.Render(), 1);
    EXPECT_EQ(output.GetPixel(2, 1), Rgb(255, 0, 0));
}

TEST_F(SceneLoading, LoaderDecodesOrThrows) {
    CViewerSceneLoader loader;
    const auto image = loader.LoadImageFile(Fixture("four_by_two.bmp"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetBitmap().GetPixel(3, 1), Rgb(0, 255, 255));
    EXPECT_THROW(loader.LoadImageFile(Fixture("no_such_picture.jpg")), FIOException);
    EXPECT_THROW(loader.LoadImageFile(Fixture("not_an_image.jpg")), DecodeException);
    EXPECT_TRUE(m_boxes.Boxes().empty()) << "the caller reports";
}

class RecordingListener final : public CViewStatusListener {
public:
    void ShowView(int pan, int tilt, int fov) override { views.push_back({pan, tilt, fov}); }
    std::vector<std::vector<int>> views;
};

constexpr float kPi = 3.1415927f;

TEST(ViewStatus, PanoramaReportsRoundedDegreesAfterEachDrawing) {
    CSphereRenderer renderer;
    RecordingListener listener;
    renderer.SetViewStatusListener(&listener);
    platform::gfx::Bitmap output(16, 12);
    auto scene = std::make_unique<CViewerScene>();
    scene->SetImagePath("\\p.jpg");
    scene->SetImage(std::make_unique<CDibImage>(platform::gfx::Bitmap(64, 32)));
    renderer.SetScene(std::move(scene));
    renderer.SetOutput(&output);
    renderer.SetFov(60.4f * kPi / 180);
    renderer.SetTilt(-20.6f * kPi / 180);
    // Pan is centred on pi in the renderer and reported with pi taken off, so this view is at
    // -10.3 degrees.
    renderer.SetPan(-10.3f * kPi / 180 + kPi);
    ASSERT_EQ(renderer.Render(), 1);
    renderer.SetPan(10.3f * kPi / 180 + kPi);
    ASSERT_EQ(renderer.Render(), 1);
    // Nothing changed since the last drawing, so Render returns 0 and must not report; a third
    // entry would break the comparison below.
    EXPECT_EQ(renderer.Render(), 0);
    // The figures fit adding one half and then cutting toward zero: -10.3 becomes -9.8 and so -9,
    // 10.3 becomes 10.8 and so 10, -20.6 becomes -20.1 and so -20. Rounding to nearest would yield
    // -10 and -21.
    const std::vector<std::vector<int>> expected = {{-9, -20, 60}, {10, -20, 60}};
    EXPECT_EQ(listener.views, expected);
    renderer.ClearViewStatusListener();
    // An unchanged view is skipped, as above, so without this call the missing report would say
    // nothing about the cleared listener.
    renderer.Invalidate();
    renderer.Render();
    EXPECT_EQ(listener.views.size(), 2u);
}

TEST(ViewStatus, FlatReportsPixels) {
    CFlatRenderer renderer;
    RecordingListener listener;
    renderer.SetViewStatusListener(&listener);
    platform::gfx::Bitmap output(80, 60);
    auto scene = std::make_unique<CViewerScene>();
    scene->SetKind(CViewerScene::kFlat);
    scene->SetImagePath("\\f.jpg");
    scene->SetImage(std::make_unique<CDibImage>(platform::gfx::Bitmap(400, 300)));
    scene->SetMinPan(0);
    scene->SetMaxPan(400);
    scene->SetMinTilt(0);
    scene->SetMaxTilt(300);
    scene->SetMinFov(1);
    scene->SetMaxFov(1000);
    scene->SetPan(150.7f);
    scene->SetTilt(100.2f);
    scene->SetFov(120.9f);
    renderer.SetScene(std::move(scene));
    renderer.SetOutput(&output);
    ASSERT_EQ(renderer.Render(), 1);
    // Flat views are cut to whole pixels with no half added: 150.7 gives 150, not 151, and 120.9
    // gives 120.
    const std::vector<std::vector<int>> expected = {{150, 100, 120}};
    EXPECT_EQ(listener.views, expected);
}

}  // namespace
