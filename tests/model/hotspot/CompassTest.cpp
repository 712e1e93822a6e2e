// The compass: a size that follows its picture, its own rows, and the clamps on Apply.

#include "model/hotspot/CCompass.h"

#include "model/CElementVisitor.h"
#include "model/figure/CResizeHandle.h"
#include "model/property/CPropValue.h"
#include "resources/ResourceIds.h"
#include "tests/model/hotspot/HotspotTestSupport.h"
#include "tests/model/support/FakeEditor.h"

#include <memory>

namespace {

using namespace hotspottest;

// Runs CCompass through the round trip of the property window: FillProperties puts the element's
// state into rows of mapWindow, a test edits a row found by its label id, and ApplyProperties
// reads the rows back into the element. RowOf therefore needs a FillProperties call before it.
// Created gives a placed, numbered compass with its picture loaded, while tests about failed loads
// and stored values start from a bare CCompass. Between these steps the tests watch the rectangle,
// which follows the picture's size and not the size a caller asks for through SetBounds.
class Compass : public HotspotTest {
protected:
    // A compass as the map page's creation tool makes it.
    std::unique_ptr<CCompass> Created(int x, int y) {
        // The temporary prototype dies at the end of this statement. The figure it made is a
        // separate object, so nothing here depends on the prototype afterwards.
        std::unique_ptr<CFigure> figure = CCompass().CreateAt(x, y);
        // Ownership passes from the CFigure pointer to the CCompass pointer without a gap. The
        // unchecked cast holds because CreateAt returns an object of the prototype's own type.
        std::unique_ptr<CCompass> compass(static_cast<CCompass*>(figure.release()));
        compass->InitNew();
        // Loading the picture does not resize the compass: it stays 32 x 32 until ApplyProperties
        // runs or SetBounds is called.
        compass->LoadPicture();
        return compass;
    }
    CPropItem* RowOf(unsigned label) { return Row(mapWindow, label); }
};

// Drags the bottom-right handle by (dx, dy) as the selection tool and the editor do.
void DragBottomRight(CCompass& compass, int dx, int dy) {
    modeltest::FakeDrawingEditor editor;
    modeltest::IdleTool selection;
    editor.SetTool(&selection);
    auto& handle = static_cast<CResizeHandle&>(*compass.GetHandle(3));
    // The grab point is the middle of the handle, so the press lands inside it and the later
    // offsets are pure movement.
    const int x = handle.GetX() + CResizeHandle::kSize / 2;
    const int y = handle.GetY() + CResizeHandle::kSize / 2;
    handle.OnLButtonDown(x, y);
    // A failed ASSERT returns from this helper alone, not from the calling test, which would go on
    // with an undragged compass.
    ASSERT_TRUE(handle.OnMouseMove(x, y));
    handle.BeginDrag(editor);
    // The tool is fetched from the editor again after BeginDrag, so the move and the release go to
    // whichever tool is current by then, not necessarily to the selection tool set above.
    editor.GetTool()->OnMouseMove(x + dx, y + dy);
    editor.GetTool()->OnLButtonUp(x + dx, y + dy);
}

TEST_F(Compass, ANewCompassShowsTheBuiltInPictureAndTakesItsSizeOnApply) {
    const auto compass = Created(0, 5);
    // Left 0 is raised to 1 and top 5 is kept; with the starting size of 32 the far edges are 1 +
    // 32 = 33 and 5 + 32 = 37.
    EXPECT_EQ(compass->GetRect(), (platform::gfx::Rect{1, 5, 33, 37}));
    EXPECT_EQ(compass->GetCompassImage(), Text(res::kStrDefaultImage));
    EXPECT_EQ(compass->GetDisplayName(), Text(res::kStrCompassName) + "1");
    COlePicture builtIn;
    ASSERT_TRUE(builtIn.LoadFromResource(res::kCompassGif, "GIF"));
    compass->FillProperties();
    // No row was edited, yet Apply still takes over the size of the loaded picture.
    compass->ApplyProperties();
    EXPECT_EQ(compass->GetWidth(), builtIn.GetWidth());
    EXPECT_EQ(compass->GetHeight(), builtIn.GetHeight());
}

TEST_F(Compass, TheSizeFollowsAChosenPictureAndSurvivesAHandleDrag) {
    const auto compass = Created(10, 10);
    compass->FillProperties();
    RowOf(res::kStrCompassImageLabel)->GetValue()->SetText(FixturePath("pic_64x48.bmp"));
    compass->ApplyProperties();
    // The 64 x 48 picture at (10, 10) ends at 10 + 64 = 74 and 10 + 48 = 58.
    EXPECT_EQ(compass->GetRect(), (platform::gfx::Rect{10, 10, 74, 58}));
    // Without the fixed size this drag would give right 104 and bottom 38. This handle moves just
    // those two edges, so the rectangle must come out unchanged.
    DragBottomRight(*compass, 30, -20);
    EXPECT_EQ(compass->GetRect(), (platform::gfx::Rect{10, 10, 74, 58}));
    // Only the edges the drag gives take effect.
    compass->SetBounds(4, 6, 1, 1);
    // Left 4 and top 6 are taken, the last two arguments are ignored, and the picture's size is
    // added: 4 + 64 = 68, 6 + 48 = 54.
    EXPECT_EQ(compass->GetRect(), (platform::gfx::Rect{4, 6, 68, 54}));

    // Delete writes the default-image text back and the built-in picture returns.
    compass->FillProperties();
    // ResetValue changes the row and returns its new text; the compass itself follows at the next
    // ApplyProperties.
    EXPECT_EQ(RowOf(res::kStrCompassImageLabel)->ResetValue(), Text(res::kStrDefaultImage));
    compass->ApplyProperties();
    EXPECT_EQ(compass->GetCompassImage(), Text(res::kStrDefaultImage));
    COlePicture builtIn;
    ASSERT_TRUE(builtIn.LoadFromResource(res::kCompassGif, "GIF"));
    EXPECT_EQ(compass->GetWidth(), builtIn.GetWidth());
}

TEST_F(Compass, WithoutAPictureEverLoadedTheSizeIs32AndAfterAFailedLoadTheLastOne) {
    CCompass never;
    never.SetCompassImage(FixturePath("missing.png"));
    never.LoadPicture();
    never.SetBounds(3, 4, 100, 7);
    // With no earlier picture to go by, SetBounds falls back to 32: 3 + 32 = 35 and 4 + 32 = 36,
    // whatever 100 and 7 ask for.
    EXPECT_EQ(never.GetRect(), (platform::gfx::Rect{3, 4, 35, 36}));

    CCompass compass;
    compass.SetCompassImage(FixturePath("pic_64x48.bmp"));
    compass.LoadPicture();
    compass.SetCompassImage(FixturePath("missing.png"));
    compass.LoadPicture();
    compass.SetBounds(3, 4, 100, 7);
    // The failed second load keeps the size of the first picture, 64 x 48, and not the fallback of
    // 32: 3 + 64 = 67 and 4 + 48 = 52.
    EXPECT_EQ(compass.GetRect(), (platform::gfx::Rect{3, 4, 67, 52}));

    // ApplyProperties with a picture that fails leaves the size as it is.
    compass.SetRect(3, 4, 10, 10);
    compass.FillProperties();
    compass.ApplyProperties();
    // SetRect, unlike SetBounds, stores the size it is given. Width 10 differs from both 64 and
    // 32, so a wrong resize to either would show here.
    EXPECT_EQ(compass.GetWidth(), 10);
}

TEST_F(Compass, TheRowsAreItsOwnTree) {
    auto compass = Created(7, 8);
    compass->SetLinkedPanorama(kHall);
    compass->SetInitialAngle(-45);
    compass->SetCompassInitialAngle(90);
    compass->FillProperties();
    // The whole list is compared, group headings included, so an added, missing or reordered row
    // fails the test.
    EXPECT_EQ(ShownLabels(mapWindow),
              (std::vector<std::string>{
                  Text(res::kStrPlacementGroup), Text(res::kStrCompassPositionGroup),
                  Text(res::kStrXLabel), Text(res::kStrYLabel), Text(res::kStrGeneralGroup),
                  Text(res::kStrCompassBorderColorLabel), Text(res::kStrCompassBrightnessLabel),
                  Text(res::kStrCompassImageLabel), Text(res::kStrLoadingScreenGroup),
                  Text(res::kStrCompassPanoramaLabel), Text(res::kStrCompassAngleLabel)}));
    EXPECT_EQ(RowOf(res::kStrCompassPanoramaLabel)->GetText(), "Hall");
    EXPECT_EQ(RowOf(res::kStrCompassPanoramaLabel)->GetValue()->GetKind(),
              CPropValue::kEditorSceneOrNone);
    const CPropValue& angle = *RowOf(res::kStrCompassAngleLabel)->GetValue();
    EXPECT_EQ(angle.GetText(), "-45");
    EXPECT_EQ(angle.GetKind(), CPropValue::kEditorView);
    // The value carries what the view editor needs besides its text: the linked panorama, the
    // marker's position and picture, and the compass's own angle. That angle, 90, is kept apart
    // from the initial angle of -45 shown as the row's text.
    EXPECT_EQ(angle.GetString(), kHall);
    EXPECT_EQ(angle.GetMarkerX(), 7);
    EXPECT_EQ(angle.GetMarkerY(), 8);
    EXPECT_EQ(angle.GetMarkerImage(), Text(res::kStrDefaultImage));
    EXPECT_EQ(angle.GetAngle(), 90);
    EXPECT_FALSE(RowOf(res::kStrCompassAngleLabel)->IsReadOnly());
}

TEST_F(Compass, TheAngleRowIsReadOnlyUntilAPanoramaIsLinked) {
    auto compass = Created(7, 8);
    compass->FillProperties();
    // Both row pointers are used across two ApplyProperties calls without another fill, so Apply
    // has to update the rows in place and not rebuild them.
    CPropItem* angle = RowOf(res::kStrCompassAngleLabel);
    CPropItem* panorama = RowOf(res::kStrCompassPanoramaLabel);
    EXPECT_TRUE(angle->IsReadOnly());
    EXPECT_EQ(panorama->GetText(), Text(res::kStrEmptyValue));

    // The scene picker chose the hall.
    panorama->GetValue()->SetString(kHall);
    // A scene value has two parts: the string holds the reference that becomes the link, and the
    // text holds the name shown in the row.
    panorama->GetValue()->SetText("Hall");
    compass->ApplyProperties();
    EXPECT_EQ(compass->GetLinkedPanorama(), kHall);
    // Apply itself unlocks the angle row and hands it the new panorama, so the user can pick an
    // angle straight away.
    EXPECT_FALSE(angle->IsReadOnly());
    EXPECT_EQ(angle->GetValue()->GetString(), kHall);

    // Its no-scene choice clears the link again.
    panorama->ResetValue();
    compass->ApplyProperties();
    EXPECT_EQ(compass->GetLinkedPanorama(), "");
    EXPECT_TRUE(angle->IsReadOnly());
}

// The angle is given as text because Apply has to parse it, while the brightness goes in as an
// integer.
struct ClampCase {
    const char* name;
    const char* angleText;
    int brightness;
    int expectedAngle;
    int expectedBrightness;
};

// WithParamInterface adds the parameter without a second ::testing::Test base, since Compass
// already brings one through HotspotTest.
class CompassClamp : public Compass, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(CompassClamp, ApplyKeepsAngleAndBrightnessInTheirRanges) {
    const ClampCase& c = GetParam();
    auto compass = Created(7, 8);
    // The link is set before the fill so that the angle row is editable when the test writes to
    // it.
    compass->SetLinkedPanorama(kHall);
    compass->FillProperties();
    RowOf(res::kStrCompassAngleLabel)->GetValue()->SetText(c.angleText);
    // The compass's own angle travels in the same value as the text; 33 must arrive unchanged
    // whatever happens to the text.
    RowOf(res::kStrCompassAngleLabel)->GetValue()->SetAngle(33);
    RowOf(res::kStrCompassBrightnessLabel)->SetInt(c.brightness);
    compass->ApplyProperties();
    EXPECT_EQ(compass->GetInitialAngle(), c.expectedAngle);
    EXPECT_EQ(compass->GetBrightness(), c.expectedBrightness);
    EXPECT_EQ(compass->GetCompassInitialAngle(), 33);
}

// Angles are held to -180..180 and brightness to -100..100, so 200 becomes 180 and -150 becomes
// -100. Parsing skips the leading space, accepts the plus sign and stops at the first non-digit,
// so " +12 degrees" gives 12; text without digits gives 0.
INSTANTIATE_TEST_SUITE_P(Values, CompassClamp,
                         ::testing::Values(ClampCase{"angle_200", "200", 150, 180, 100},
                                           ClampCase{"angle_minus_250", "-250", -150, -180, -100},
                                           ClampCase{"in_range", " +12 degrees", 7, 12, 7},
                                           ClampCase{"no_digits", "north", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Compass, StoredValuesAreKeptUnclamped) {
    CCompass compass;
    compass.SetInitialAngle(500);
    compass.SetBrightness(-900);
    // The limits belong to ApplyProperties. Neither the setters nor the export apply them, so an
    // out-of-range value survives being written.
    const CMapHotspotElementType written = compass.ExportMapHotspot(kProjectFile);
    EXPECT_EQ(written.GetCompassHotspot().GetInitialAngle().GetValue(), 500);
    EXPECT_EQ(written.GetCompassHotspot().GetBrightness().GetValue(), -900);
}

TEST_F(Compass, ItAnswersNoVisitorAndNamesNoTarget) {
    CCompass compass;
    CElementVisitorTrue visitor;
    EXPECT_FALSE(compass.Accept(visitor));
    compass.SetHint("North");
    // The hint is set first to show that it does not stand in for the missing target.
    EXPECT_EQ(compass.GetTargetText(), "");
}

}  // namespace
