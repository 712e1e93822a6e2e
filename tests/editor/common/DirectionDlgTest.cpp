// The direction dialog on a scripted surface: the pictures decoded by content and laid out, and
// a drag on the surface turning the sector.
#include "editor/common/CDirectionDlg.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedSurfaces.h"
#include "resources/ResourceIds.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/WxWait.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/scrolbar.h>

#include <set>

namespace {

namespace ui = platform::ui;

class DirectionDlg : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bvtest::WxEnvironment::Started()) << "no display for the toolkit";
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
        frame = new wxFrame(nullptr, wxID_ANY, "direction", wxDefaultPosition, wxSize(820, 600));
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        bvtest::Flush();
        platform::resources::SetCurrentResourceLibrary(nullptr);
    }
    static std::string Fixture(const char* name) {
        return platform::fs::FromNative(bvtest::FixturesDir() + "/editor/" + name);
    }

    ui::ScriptedSurfaces surfaces;
    ui::ScopedSurfaceServices installedSurfaces{surfaces};
    wxFrame* frame = nullptr;
};

TEST_F(DirectionDlg, ALargeMapScrollsAndADragTurnsTheSector) {
    // The map picture is far larger than 320 x 240: both bars; the marker is a picture too.
    auto* dialog =
        new CDirectionDlg(Fixture("map_1160x664.png"), Fixture("pic_16x8.png"), 40, 40, 10.0f);
    dialog->Create(frame, wxRect(0, 0, 320, 240));
    EXPECT_TRUE(dialog->GetRules().HasHorizontalBar());
    EXPECT_TRUE(dialog->GetRules().HasVerticalBar());
    EXPECT_TRUE(dialog->GetScrollBar(true)->IsShown());
    EXPECT_EQ(dialog->GetRules().HorizontalMax(), 1160 - 320 + 16);
    EXPECT_FLOAT_EQ(dialog->GetAngle(), 10.0f);
    ASSERT_NE(dialog->GetSurface(), nullptr);
    // The centre is the marker's middle: 40 + 8, 40 + 4.
    EXPECT_EQ(dialog->GetCentre(), (platform::gfx::Point{48, 44}));

    auto& surface = static_cast<ui::ScriptedSurface&>(*dialog->GetSurface());
    surface.PressLeft(48, 10);  // straight up
    EXPECT_FLOAT_EQ(dialog->GetAngle(), 90.0f);
    surface.MoveMouse(10, 44, ui::kMkLButton);  // to the left
    EXPECT_FLOAT_EQ(dialog->GetAngle(), 180.0f);
    surface.ReleaseLeft(10, 44);
    surface.MoveMouse(100, 44, 0);  // no drag after the release
    EXPECT_FLOAT_EQ(dialog->GetAngle(), 180.0f);
}

TEST_F(DirectionDlg, ASmallPictureIsCentredWithoutBars) {
    auto* dialog = new CDirectionDlg(Fixture("pic_16x8.png"), Fixture("missing.png"), 2, 2, 0);
    dialog->Create(frame, wxRect(0, 0, 320, 240));
    EXPECT_FALSE(dialog->GetRules().HasHorizontalBar());
    EXPECT_FALSE(dialog->GetScrollBar(true)->IsShown());
    EXPECT_FALSE(dialog->GetScrollBar(false)->IsShown());
    EXPECT_EQ(dialog->GetRules().Offset(), (platform::gfx::Point{(320 - 16) / 2, (240 - 8) / 2}));
    // Without a marker picture the centre lies 16 right of and below the marker's place.
    EXPECT_EQ(dialog->GetCentre(), (platform::gfx::Point{152 + 2 + 16, 116 + 2 + 16}));
}

// A compass with the default picture shows that picture at its place, as the map page does, and
// the sector turns about the middle of the 64 x 64 picture.
TEST_F(DirectionDlg, TheDefaultCompassPictureIsShownAndCentresTheSector) {
    const std::string defaultText = platform::resources::LoadString(res::kStrDefaultImage);
    ASSERT_FALSE(defaultText.empty());
    auto* dialog = new CDirectionDlg(Fixture("pic_16x8.png"), defaultText, 2, 2, 0);
    dialog->Create(frame, wxRect(0, 0, 320, 240));
    const platform::gfx::Point corner = dialog->GetRules().MarkerOrigin();
    EXPECT_EQ(dialog->GetCentre(), (platform::gfx::Point{corner.x + 32, corner.y + 32}));

    // Left of the centre and below the small map nothing but the picture is drawn, so the
    // face colour alone there means the picture is missing.
    const auto& surface = static_cast<ui::ScriptedSurface&>(*dialog->GetSurface());
    const platform::gfx::Bitmap& shown = surface.LastFrame();
    std::set<platform::gfx::Color> colours;
    for (int y = corner.y + 10; y < corner.y + 64; ++y) {
        for (int x = corner.x; x < corner.x + 30; ++x) {
            colours.insert(shown.GetPixel(x, y));
        }
    }
    EXPECT_GE(colours.size(), 3u) << "the compass picture is not drawn";
}

}  // namespace
