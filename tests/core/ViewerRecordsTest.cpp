/*
 * Checks the viewer's scene and hotspot records: midpoint arithmetic, conversion of floats to
 * whole degrees, and the scene's ownership of its hotspots.
 */
#include "core/ViewerRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ViewerRecords, HotspotIsAtTheCentreOfItsBounds) {
    auto info = CViewerHotspotInfo::FromBounds(10, 20, 5, 7, "Hall");
    // 10 + 5 / 2 gives 12 and 20 + 7 / 2 gives 23: integer division drops the odd half.
    EXPECT_EQ(info->x, 12);
    EXPECT_EQ(info->y, 23);
    EXPECT_EQ(info->label, "Hall");
}

TEST(ViewerRecords, ViewValuesTruncateTowardZeroAndSaturate) {
    EXPECT_EQ(CViewerSceneInfo::ToDegrees(-10.7f), -10);
    EXPECT_EQ(CViewerSceneInfo::ToDegrees(150.9f), 150);
    EXPECT_EQ(CViewerSceneInfo::ToDegrees(-0.5f), 0);
    // A plain cast to int is undefined for values this large and for NaN, so ToDegrees has to sort
    // them out before converting.
    EXPECT_EQ(CViewerSceneInfo::ToDegrees(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(CViewerSceneInfo::ToDegrees(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(CViewerSceneInfo::ToDegrees(std::nanf("")), 0);
}

int s_destroyed = 0;

class CountedHotspot : public CViewerHotspotInfo {
public:
    ~CountedHotspot() override { ++s_destroyed; }
};

TEST(ViewerRecords, SceneRecordDeletesItsHotspotsThroughTheirOwnDestructor) {
    s_destroyed = 0;
    {
        CViewerSceneInfo scene;
        for (int i = 0; i < 3; ++i) scene.hotspots.push_back(std::make_unique<CountedHotspot>());
    }
    EXPECT_EQ(s_destroyed, 3);
}

}  // namespace
