// Each hotspot kind and the compass number their instances apart, from 1 after a reset.

#include "model/hotspot/CCompass.h"
#include "model/hotspot/CMapHotspot.h"
#include "model/hotspot/CSceneHotspot.h"
#include "model/hotspot/HotspotNumbering.h"
#include "resources/ResourceIds.h"
#include "tests/model/hotspot/HotspotTestSupport.h"

#include <functional>
#include <memory>

namespace {

using namespace hotspottest;

// Checks the counters behind GetDisplayName: InitNew takes the next number of the hotspot's kind,
// and ResetHotspotNumbering starts the kinds again. The counters are shared between the instances
// of a kind, so the order of the InitNew calls decides the numbers, and a test that expects 1
// needs counters nobody has advanced. Kinds supplies both the parameters and the other kinds that
// each case is checked against.
struct NumberingCase {
    const char* name;
    std::function<std::unique_ptr<CHotspotElement>()> make;
    unsigned nameId;
};

const std::vector<NumberingCase>& Kinds() {
    // The local static is built on the first call, so it is ready when gtest asks for the
    // parameters, and the returned reference stays valid afterwards. Scene and map kinds share a
    // name id here although they count apart.
    static const std::vector<NumberingCase> kinds = {
        {"scene_image", [] { return std::make_unique<CSceneImageHotspot>(); },
         res::kStrImageHotspotName},
        {"scene_sound", [] { return std::make_unique<CSceneSoundHotspot>(); },
         res::kStrSoundHotspotName},
        {"scene_tour", [] { return std::make_unique<CSceneTourHotspot>(); },
         res::kStrTourHotspotName},
        {"scene_url", [] { return std::make_unique<CSceneUrlHotspot>(); }, res::kStrUrlHotspotName},
        {"map_image", [] { return std::make_unique<CMapImageHotspot>(); },
         res::kStrImageHotspotName},
        {"map_sound", [] { return std::make_unique<CMapSoundHotspot>(); },
         res::kStrSoundHotspotName},
        {"map_tour", [] { return std::make_unique<CMapTourHotspot>(); }, res::kStrTourHotspotName},
        {"map_url", [] { return std::make_unique<CMapUrlHotspot>(); }, res::kStrUrlHotspotName},
        {"compass", [] { return std::make_unique<CCompass>(); }, res::kStrCompassName},
    };
    return kinds;
}

class HotspotNumbering : public HotspotTest, public ::testing::WithParamInterface<NumberingCase> {};

TEST_P(HotspotNumbering, CountsItsOwnKindOnlyAndStartsAgainAfterAReset) {
    const NumberingCase& c = GetParam();
    const auto first = c.make();
    // Construction takes no number, so prototypes and discarded objects leave no gaps in the
    // count.
    EXPECT_EQ(first->GetDisplayName(), Text(c.nameId) + "0");  // not yet numbered
    first->InitNew();
    const auto second = c.make();
    second->InitNew();
    EXPECT_EQ(first->GetDisplayName(), Text(c.nameId) + "1");
    EXPECT_EQ(second->GetDisplayName(), Text(c.nameId) + "2");

    // Every other kind still starts at 1.
    for (const NumberingCase& other : Kinds()) {
        // The kind under test is skipped because its counter already stands at 2. Wrapping one
        // side in std::string compares the characters and not the pointers.
        if (std::string(other.name) == c.name) continue;
        const auto hotspot = other.make();
        hotspot->InitNew();
        // This also covers pairs with the same text: after two scene image hotspots the first map
        // image hotspot is still number 1.
        EXPECT_EQ(hotspot->GetDisplayName(), Text(other.nameId) + "1") << other.name;
    }

    ResetHotspotNumbering();
    const auto afterReset = c.make();
    afterReset->InitNew();
    EXPECT_EQ(afterReset->GetDisplayName(), Text(c.nameId) + "1");
    EXPECT_EQ(second->GetDisplayName(), Text(c.nameId) + "2");  // numbers already given stay
}

INSTANTIATE_TEST_SUITE_P(Kinds, HotspotNumbering, ::testing::ValuesIn(Kinds()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HotspotTest, AfterAProjectWithTwoImageHotspotsTheNextOneIsNumberThree) {
    // As the reader does: reset, then each stored hotspot is built, loaded and numbered.
    ResetHotspotNumbering();
    std::vector<std::unique_ptr<CSceneImageHotspot>> loaded;
    for (int i = 0; i < 2; ++i) {
        auto stored = std::make_unique<CSceneImageHotspot>();
        // The two hotspots are placed at left 1 and left 11.
        stored->SetRect(10 * i + 1, 1, 22, 22);
        CHotspotType record;
        // The stored hotspot is saved without InitNew, so it uses up no number; otherwise the two
        // loaded ones would become 2 and 4.
        stored->Save(record, kProjectFile);
        auto hotspot = std::make_unique<CSceneImageHotspot>();
        hotspot->Load(record, kProjectFile);
        hotspot->SetImage(kHall);
        // The record holds no number, so a loaded hotspot gets one here, by its place in the
        // reading order.
        hotspot->InitNew();
        loaded.push_back(std::move(hotspot));
    }
    EXPECT_EQ(loaded[1]->GetDisplayName(), Text(res::kStrImageHotspotName) + "2");

    // Then the creation tool makes one from its prototype.
    const std::unique_ptr<CFigure> created = CSceneImageHotspot().CreateAt(40, 40);
    // The prototype was not numbered, so the created hotspot takes 3, the next after the two
    // loaded ones.
    created->InitNew();
    EXPECT_EQ(created->GetDisplayName(), Text(res::kStrImageHotspotName) + "3");
    const std::unique_ptr<CFigure> sound = CSceneSoundHotspot().CreateAt(40, 40);
    sound->InitNew();
    // Three image hotspots have been numbered by now, and the sound count has not moved.
    EXPECT_EQ(sound->GetDisplayName(), Text(res::kStrSoundHotspotName) + "1");
    // The first map image hotspot shares the name but not the count.
    CMapImageHotspot map;
    map.InitNew();
    EXPECT_EQ(map.GetDisplayName(), Text(res::kStrImageHotspotName) + "1");
}

}  // namespace
