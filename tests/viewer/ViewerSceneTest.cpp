/*
 * Pins down how a scene turns stored view values into those the renderers use, and how the loader
 * makes scenes from records. Panorama values go in as degrees and come out as radians with pan
 * shifted by pi, while flat values stay in pixels except for the shifted pan limits. The loader
 * keeps mapped copies of its records and builds scenes, without their pictures, by index; a record
 * can also be found by a keyframe's path.
 */
#include "core/ViewerRecords.h"
#include "viewer/CPathPlayer.h"
#include "viewer/CViewerScene.h"
#include "viewer/CViewerSceneLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr float kPi = 3.1415927f;

// The view values all differ, so two fields swapped in the copying would show.
std::unique_ptr<CViewerSceneInfo> Record(const char* path, int kind, int loadingMode) {
    auto record = std::make_unique<CViewerSceneInfo>();
    record->imagePath = path;
    record->kind = kind;
    record->initialPan = 90;
    record->initialTilt = -10;
    record->initialFov = 70;
    record->maxPan = 170;
    record->minPan = -160;
    record->maxTilt = 80;
    record->minTilt = -70;
    record->maxFov = 120;
    record->minFov = 30;
    record->loadingMode = loadingMode;
    record->hotspots.push_back(CViewerHotspotInfo::FromBounds(10, 20, 5, 7, "to hall"));
    return record;
}

TEST(ViewerScene, PanoramaGettersConvertToRadians) {
    CViewerScene scene;
    // A pan of 0 comes out as pi: degrees are scaled by pi / 180 and then shifted, so 90 gives 1.5
    // pi and the default limits run from 0 to 2 pi. Tilt and field of view get no shift.
    EXPECT_FLOAT_EQ(scene.GetPan(), kPi);
    scene.SetPan(90);
    EXPECT_FLOAT_EQ(scene.GetPan(), kPi * 1.5f);
    EXPECT_FLOAT_EQ(scene.GetMinPan(), 0.0f);
    EXPECT_FLOAT_EQ(scene.GetMaxPan(), 2 * kPi);
    EXPECT_FLOAT_EQ(scene.GetMaxTilt(), kPi / 2);
    EXPECT_FLOAT_EQ(scene.GetFov(), 70 * kPi / 180);
    scene.SetKind(CViewerScene::kCylindrical);
    scene.SetTilt(-45);
    EXPECT_FLOAT_EQ(scene.GetTilt(), -kPi / 4);
}

TEST(ViewerScene, FlatGettersKeepPixelsButOffsetThePanLimits) {
    CViewerScene scene;
    scene.SetKind(CViewerScene::kFlat);
    scene.SetPan(400);
    scene.SetMinPan(0);
    scene.SetMaxPan(800);
    scene.SetTilt(300);
    scene.SetFov(640);
    EXPECT_EQ(scene.GetPan(), 400.0f);
    // Unlike pan itself, its limits carry the shift here too: 0 to 800 reads as pi to 800 + pi,
    // which code using both has to allow for.
    EXPECT_EQ(scene.GetMinPan(), kPi);
    EXPECT_EQ(scene.GetMaxPan(), 800.0f + kPi);
    EXPECT_EQ(scene.GetTilt(), 300.0f);
    EXPECT_EQ(scene.GetFov(), 640.0f);
}

TEST(ViewerScene, UpdateFromCopiesEverythingButTheImage) {
    CViewerScene held;
    held.SetImage(std::make_unique<CDibImage>(platform::gfx::Bitmap(4, 2)));
    CViewerScene other;
    other.SetImagePath("\\b.jpg");
    other.SetKind(CViewerScene::kCylindrical);
    other.SetTransitionEffect(CViewerScene::kEffectStrips);
    other.SetPan(12);
    other.SetMaxFov(99);
    other.SetHotspots({{1, 2, "x"}});
    held.UpdateFrom(other);
    EXPECT_EQ(held.GetImagePath(), "\\b.jpg");
    EXPECT_EQ(held.GetKind(), CViewerScene::kCylindrical);
    EXPECT_EQ(held.GetTransitionEffect(), CViewerScene::kEffectStrips);
    EXPECT_EQ(held.GetPan(), other.GetPan());
    EXPECT_EQ(held.GetMaxFov(), other.GetMaxFov());
    EXPECT_EQ(held.GetHotspots(), other.GetHotspots());
    // The other scene holds no picture, so copying its image would leave null here.
    ASSERT_NE(held.GetImage(), nullptr);
    EXPECT_EQ(held.GetImage()->GetWidth(), 4);
}

struct KindCase {
    const char* name;
    int recordKind;
    int loadingMode;
    int sceneKind;
    int effect;
};

class LoaderMapping : public ::testing::TestWithParam<KindCase> {};

TEST_P(LoaderMapping, KindAndEffect) {
    const KindCase& c = GetParam();
    auto record = Record("\\a.jpg", c.recordKind, c.loadingMode);
    auto scene = CViewerSceneLoader::MakeScene(record.get());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetKind(), c.sceneKind);
    EXPECT_EQ(scene->GetTransitionEffect(), c.effect);
    CViewerSceneLoader loader;
    loader.SetScenes({record.get()});
    EXPECT_EQ(loader.GetAt(0)->kind, c.sceneKind) << "kept copies are mapped too";
}

// The effect is 20 plus the loading mode. Record kinds 0 to 2 are kept, 3 becomes 1 and 4 becomes
// 0, so kind 4 with mode 2 must give kind 0 and effect 22.
INSTANTIATE_TEST_SUITE_P(Kinds, LoaderMapping,
                         ::testing::Values(KindCase{"spherical", 0, 0, 0, 20},
                                           KindCase{"cylindrical", 1, 1, 1, 21},
                                           KindCase{"flat", 2, 2, 2, 22},
                                           KindCase{"legacy_cylinder", 3, 0, 1, 20},
                                           KindCase{"legacy_sphere", 4, 2, 0, 22}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ViewerSceneLoader, MakeSceneCopiesViewValuesAndHotspots) {
    auto record = Record("\\a.jpg", 2, 0);
    auto scene = CViewerSceneLoader::MakeScene(record.get());
    EXPECT_EQ(scene->GetImagePath(), "\\a.jpg");
    EXPECT_EQ(scene->GetPan(), 90.0f);  // flat: unconverted
    EXPECT_EQ(scene->GetTilt(), -10.0f);
    EXPECT_EQ(scene->GetFov(), 70.0f);
    EXPECT_EQ(scene->GetMaxPan(), 170.0f + kPi);
    EXPECT_EQ(scene->GetMinPan(), -160.0f + kPi);
    EXPECT_EQ(scene->GetMaxTilt(), 80.0f);
    EXPECT_EQ(scene->GetMinTilt(), -70.0f);
    EXPECT_EQ(scene->GetMaxFov(), 120.0f);
    EXPECT_EQ(scene->GetMinFov(), 30.0f);
    ASSERT_EQ(scene->GetHotspots().size(), 1u);
    // The hotspot sits at the centre of its bounds in whole pixels: 10 + 5 / 2 = 12 and 20 + 7 / 2
    // = 23.
    EXPECT_EQ(scene->GetHotspots()[0], (CViewerScene::Hotspot{12, 23, "to hall"}));
    EXPECT_EQ(scene->GetImage(), nullptr) << "not loaded";
    EXPECT_EQ(CViewerSceneLoader::MakeScene(nullptr), nullptr);
}

TEST(ViewerSceneLoader, RecordsByIndexAndByKeyframe) {
    auto a = Record("\\a.jpg", 0, 0);
    auto b = Record("\\b.jpg", 1, 2);
    CViewerSceneLoader loader;
    loader.SetScenes({a.get(), b.get()});
    a.reset();  // the loader keeps its own copies
    EXPECT_EQ(loader.GetCount(), 2);
    // Indexes outside 0 to count - 1 yield null, and MakeSceneAt follows the same rule.
    EXPECT_EQ(loader.GetAt(-1), nullptr);
    EXPECT_EQ(loader.GetAt(2), nullptr);
    EXPECT_EQ(loader.GetAt(0)->imagePath, "\\a.jpg");
    EXPECT_EQ(loader.MakeSceneAt(1)->GetImagePath(), "\\b.jpg");
    EXPECT_EQ(loader.MakeSceneAt(5), nullptr);
    // Effect 22 identifies the second record, whose loading mode is 2.
    EXPECT_EQ(loader.FindScene(CPathKeyframe("\\b.jpg", 0, 0, 60, 1, 0))->GetTransitionEffect(),
              22);
    EXPECT_EQ(loader.FindScene(CPathKeyframe("\\B.jpg", 0, 0, 60, 1, 0)), nullptr)
        << "exact comparison";
    EXPECT_EQ(loader.FindScene(CPathKeyframe("\\c.jpg", 0, 0, 60, 1, 0)), nullptr);
    // Add is handed the record itself, whereas SetScenes copies from plain pointers.
    loader.Add(Record("\\c.jpg", 2, 1));
    EXPECT_EQ(loader.GetCount(), 3);
    // SetScenes replaces the whole list, the added record included, rather than appending to it.
    loader.SetScenes({});
    EXPECT_EQ(loader.GetCount(), 0);
}

}  // namespace
