// The hotspots' rows in the hotspot and map pages' properties windows, and reading them back.

#include "model/hotspot/CMapHotspot.h"
#include "model/hotspot/CSceneHotspot.h"
#include "model/property/CPropValue.h"
#include "resources/ResourceIds.h"
#include "tests/model/hotspot/HotspotTestSupport.h"

#include <functional>
#include <memory>

namespace {

using namespace hotspottest;

// A tour-path row as the path list holds it: it names itself.
class NamedPath : public CElement {
public:
    explicit NamedPath(std::string name) : m_name(std::move(name)) {}
    // The tour row's choices are built from this name, so a path added to services.paths must come
    // back word for word in the choice list.
    std::string GetDisplayName() const override { return m_name; }

private:
    std::string m_name;
};

// Turns string ids into texts of the loaded library, in the same order, for comparison with
// ShownLabels. Call it from a test body, where the fixture's english member exists.
std::vector<std::string> Labels(const std::vector<unsigned>& ids) {
    std::vector<std::string> labels;
    for (unsigned id : ids) labels.push_back(Text(id));
    return labels;
}

// Kept as ids, not texts, because namespace-scope constants are built before a fixture exists to
// load the library. Group rows count as shown rows, so the groups stand in the list too.
const std::vector<unsigned> kPlacementRows = {
    res::kStrPlacementGroup, res::kStrPositionGroup, res::kStrXLabel,     res::kStrYLabel,
    res::kStrSizeGroup,      res::kStrWidthLabel,    res::kStrHeightLabel};
// The rows that follow the General group on both pages. On the scene page the colour row comes
// between the two, which is why it is not listed here.
const std::vector<unsigned> kPictureRows = {
    res::kStrHotspotImageLabel, res::kStrHotspotMOImageLabel, res::kStrHotspotMDImageLabel,
    res::kStrHotspotHintLabel, res::kStrHotspotHintColorLabel};

enum class Page { Scene, Map };

struct RowsCase {
    const char* name;
    // A factory instead of a ready hotspot, since the cases are made before a test's services and
    // windows are installed; the test calls it after SetUp.
    std::function<std::unique_ptr<CHotspotElement>()> make;
    Page page;
    std::vector<unsigned> targetRows;
};

// HotspotTest is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class HotspotRows : public HotspotTest, public ::testing::WithParamInterface<RowsCase> {
protected:
    RecordingPropertyWnd& WindowOf(Page page) {
        return page == Page::Scene ? sceneWindow : mapWindow;
    }
};

// Builds the expected list in window order and compares it whole. For scene_image that is 7
// placement rows, the General group, the colour row, 5 picture rows, the kStrLoadingScreenGroup
// row and 2 target rows, 17 in all; map_image has no colour row and one target row, so 15.
TEST_P(HotspotRows, FillTheCommonRowsThenTheKindsTargetRowsNoneReadOnly) {
    const RowsCase& c = GetParam();
    const std::unique_ptr<CHotspotElement> hotspot = c.make();
    hotspot->InitNew();
    hotspot->SetRect(3, 4, 22, 22);
    hotspot->ToggleLock();  // the lock makes no row read-only
    hotspot->FillProperties();

    RecordingPropertyWnd& window = WindowOf(c.page);
    RecordingPropertyWnd& other = WindowOf(c.page == Page::Scene ? Page::Map : Page::Scene);
    std::vector<unsigned> expected = kPlacementRows;
    expected.push_back(res::kStrGeneralGroup);
    if (c.page == Page::Scene) expected.push_back(res::kStrHotspotColorLabel);
    expected.insert(expected.end(), kPictureRows.begin(), kPictureRows.end());
    expected.push_back(res::kStrLoadingScreenGroup);
    expected.insert(expected.end(), c.targetRows.begin(), c.targetRows.end());
    EXPECT_EQ(ShownLabels(window), Labels(expected));
    for (const CPropItem* row : window.Rows().GetShown())
        EXPECT_FALSE(row->IsReadOnly()) << row->GetLabel();
    // Just the three top-level groups go through AddItem; sub-groups and rows such as X and Width
    // reach the window inside them. ClearItems comes first, which is what ends the rows of an
    // earlier fill.
    EXPECT_EQ(window.Calls(), (std::vector<std::string>{
                                  "ClearItems", "AddItem " + Text(res::kStrPlacementGroup),
                                  "AddItem " + Text(res::kStrGeneralGroup),
                                  "AddItem " + Text(res::kStrLoadingScreenGroup), "EndUpdate"}));
    EXPECT_EQ(window.GetShownFigure(), hotspot.get());
    EXPECT_TRUE(other.Calls().empty());
    EXPECT_EQ(Row(window, res::kStrXLabel)->GetText(), "3");
    EXPECT_EQ(Row(window, res::kStrYLabel)->GetText(), "4");
}

TEST_P(HotspotRows, ApplyReadsPositionSizeHintAndStatePictures) {
    const RowsCase& c = GetParam();
    const std::unique_ptr<CHotspotElement> hotspot = c.make();
    hotspot->InitNew();
    hotspot->SetRect(3, 4, 22, 22);
    hotspot->FillProperties();
    RecordingPropertyWnd& window = WindowOf(c.page);
    // Zero is below the lowest left edge a hotspot takes and comes back as 1, while the 17 typed
    // for Y is kept.
    Row(window, res::kStrXLabel)->GetValue()->SetText("0");
    Row(window, res::kStrYLabel)->GetValue()->SetText("17");
    Row(window, res::kStrWidthLabel)->GetValue()->SetText("30");
    Row(window, res::kStrHeightLabel)->GetValue()->SetText("31");
    Row(window, res::kStrHotspotHintLabel)->GetValue()->SetText("Look");
    Row(window, res::kStrHotspotHintColorLabel)->GetValue()->SetColor(0x010203);
    Row(window, res::kStrHotspotMOImageLabel)->GetValue()->SetText("\\tour\\over.png");
    Row(window, res::kStrHotspotMDImageLabel)->ResetValue();
    hotspot->ApplyProperties();
    // The rectangle is left, top, right, bottom: right is 1 + 30 = 31 and bottom 17 + 31 = 48. The
    // width is thus counted from the corrected left edge, not from the typed 0.
    EXPECT_EQ(hotspot->GetRect(), (platform::gfx::Rect{1, 17, 31, 48}));
    EXPECT_EQ(hotspot->GetHint(), "Look");
    EXPECT_EQ(hotspot->GetHintColor(), 0x010203u);
    EXPECT_EQ(hotspot->GetMOImage(), "\\tour\\over.png");
    EXPECT_EQ(hotspot->GetMDImage(), "");
}

// Whatever the kind, its rows die with the window's next fill: applying then reads nothing.
TEST_P(HotspotRows, ApplyAfterAnotherHotspotFilledTheWindowKeepsEverything) {
    const RowsCase& c = GetParam();
    const std::unique_ptr<CHotspotElement> hotspot = c.make();
    hotspot->InitNew();
    hotspot->SetRect(3, 4, 22, 22);
    hotspot->FillProperties();
    // Taken after the fill, because filling can itself set a target: an image hotspot with none
    // gets the first scene.
    const std::string target = hotspot->GetTargetText();
    // This edit would move the hotspot if apply still read the row; the kept 3 shows that it did
    // not.
    Row(WindowOf(c.page), res::kStrXLabel)->GetValue()->SetText("0");
    // Declared outside the branches so that it is still alive when the first hotspot applies. It
    // must be of the same page, since the pages have separate windows and a fill clears just its
    // own.
    std::unique_ptr<CHotspotElement> other;
    if (c.page == Page::Scene) {
        other = std::make_unique<CSceneSoundHotspot>();
    } else {
        other = std::make_unique<CMapSoundHotspot>();
    }
    other->FillProperties();
    hotspot->ApplyProperties();
    EXPECT_EQ(hotspot->GetLeft(), 3);
    EXPECT_EQ(hotspot->GetTargetText(), target);
    EXPECT_EQ(services.linkMapInvalidations, 0);
}

// The four kinds on each of the two pages. The scene kinds put the visible row before their target
// rows and the map kinds have none. The last argument makes the case name the test's suffix, so
// names must be unique and keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HotspotRows,
    ::testing::Values(RowsCase{"scene_image",
                               [] { return std::make_unique<CSceneImageHotspot>(); },
                               Page::Scene,
                               {res::kStrHotspotVisibleLabel, res::kStrHotspotSceneLabel}},
                      RowsCase{"scene_sound",
                               [] { return std::make_unique<CSceneSoundHotspot>(); },
                               Page::Scene,
                               {res::kStrHotspotVisibleLabel, res::kStrHotspotSoundLabel}},
                      RowsCase{"scene_tour",
                               [] { return std::make_unique<CSceneTourHotspot>(); },
                               Page::Scene,
                               {res::kStrHotspotVisibleLabel, res::kStrHotspotTourLabel}},
                      RowsCase{"scene_url",
                               [] { return std::make_unique<CSceneUrlHotspot>(); },
                               Page::Scene,
                               {res::kStrHotspotVisibleLabel, res::kStrHotspotAddressLabel,
                                res::kStrHotspotFrameLabel}},
                      RowsCase{"map_image",
                               [] { return std::make_unique<CMapImageHotspot>(); },
                               Page::Map,
                               {res::kStrHotspotSceneLabel}},
                      RowsCase{"map_sound",
                               [] { return std::make_unique<CMapSoundHotspot>(); },
                               Page::Map,
                               {res::kStrHotspotSoundLabel}},
                      RowsCase{"map_tour",
                               [] { return std::make_unique<CMapTourHotspot>(); },
                               Page::Map,
                               {res::kStrHotspotTourLabel}},
                      RowsCase{"map_url",
                               [] { return std::make_unique<CMapUrlHotspot>(); },
                               Page::Map,
                               {res::kStrHotspotAddressLabel, res::kStrHotspotFrameLabel}}),
    [](const auto& info) { return std::string(info.param.name); });

class HotspotApply : public HotspotTest {};

// Edits the two rows that the scene page has and the map page lacks, then sees that a map hotspot
// comes out of an apply with the colour and visibility set in code.
TEST_F(HotspotApply, SceneColourAndVisibleRowsAreReadBackMapHotspotsKeepTheirs) {
    CSceneSoundHotspot scene;
    scene.FillProperties();
    Row(sceneWindow, res::kStrHotspotColorLabel)->GetValue()->SetColor(0x00FF00);
    // The switch is read back by its text in the loaded language, so the test writes the resource
    // string for No and not a literal.
    Row(sceneWindow, res::kStrHotspotVisibleLabel)->GetValue()->SetText(Text(res::kStrNo));
    scene.ApplyProperties();
    EXPECT_EQ(scene.GetColor(), 0x00FF00u);
    EXPECT_FALSE(scene.IsVisible());
    EXPECT_EQ(scene.ExportSceneHotspot(kProjectFile)
                  .GetSoundHotspot()
                  .GetHotspot()
                  .GetVisible()
                  .ToString(),
              "false");
    // A second fill makes new rows from the hotspot, so rows are looked up again afterwards; a
    // pointer kept from the first fill would belong to cleared rows.
    scene.FillProperties();
    EXPECT_EQ(Row(sceneWindow, res::kStrHotspotVisibleLabel)->GetText(), Text(res::kStrNo));
    Row(sceneWindow, res::kStrHotspotVisibleLabel)->GetValue()->SetText(Text(res::kStrYes));
    scene.ApplyProperties();
    EXPECT_TRUE(scene.IsVisible());

    CMapSoundHotspot map;
    map.SetColor(0x123456);
    map.SetVisible(false);
    map.FillProperties();
    map.ApplyProperties();
    EXPECT_EQ(map.GetColor(), 0x123456u);
    EXPECT_FALSE(map.IsVisible());
}

// Walks one hotspot through three applies: a new path sets the size to the picture's 64 by 48, the
// same path leaves a typed width of 30 alone, and an emptied path leaves the size too. The rows of
// the single fill serve all three.
TEST_F(HotspotApply, ANewPictureResizesTheHotspotAndTheSamePathAgainDoesNot) {
    CSceneUrlHotspot hotspot;
    hotspot.SetRect(1, 1, 22, 22);
    hotspot.FillProperties();
    Row(sceneWindow, res::kStrHotspotImageLabel)->GetValue()->SetText(FixturePath("pic_64x48.bmp"));
    sceneWindow.ForgetCalls();
    hotspot.ApplyProperties();
    EXPECT_EQ(hotspot.GetWidth(), 64);
    EXPECT_EQ(hotspot.GetHeight(), 48);
    // The new size must reach the rows within the same apply; otherwise the next apply would read
    // the old 22 by 22 back from them.
    EXPECT_EQ(Row(sceneWindow, res::kStrWidthLabel)->GetText(), "64");
    EXPECT_EQ(Row(sceneWindow, res::kStrHeightLabel)->GetText(), "48");
    // One redraw and no ClearItems: the rows are updated in place, so they can be edited again
    // without another fill.
    EXPECT_EQ(sceneWindow.Calls(), std::vector<std::string>{"RedrawGrid"});

    // The author types a size; applying the same picture path keeps it.
    Row(sceneWindow, res::kStrWidthLabel)->GetValue()->SetText("30");
    sceneWindow.ForgetCalls();
    hotspot.ApplyProperties();
    EXPECT_EQ(hotspot.GetWidth(), 30);
    EXPECT_EQ(hotspot.GetHeight(), 48);
    EXPECT_TRUE(sceneWindow.Calls().empty());

    // Delete empties the path; no picture, no resize.
    CPropItem* image = Row(sceneWindow, res::kStrHotspotImageLabel);
    EXPECT_EQ(image->ResetValue(), Text(res::kStrEmptyValue));
    // The row shows the empty-value text but stands for an empty path, and the path is what apply
    // stores.
    hotspot.ApplyProperties();
    EXPECT_EQ(hotspot.GetImagePath(), "");
    EXPECT_EQ(hotspot.GetWidth(), 30);
}

// The path is stored although no picture can be read from it, and the size given by SetRect
// remains.
TEST_F(HotspotApply, APictureThatDoesNotLoadKeepsTheSize) {
    CMapUrlHotspot hotspot;
    hotspot.SetRect(1, 1, 22, 22);
    hotspot.FillProperties();
    Row(mapWindow, res::kStrHotspotImageLabel)->GetValue()->SetText(FixturePath("missing.png"));
    hotspot.ApplyProperties();
    EXPECT_EQ(hotspot.GetImagePath(), FixturePath("missing.png"));
    EXPECT_EQ(hotspot.GetWidth(), 22);
}

// Both are scene hotspots and share sceneWindow. The count of zero also shows that neither the
// fill, which gives the first hotspot its default scene, nor the later apply touches the link map.
TEST_F(HotspotApply, RowsOfAHotspotNoLongerShownAreNotRead) {
    CSceneImageHotspot first;
    first.SetRect(5, 5, 22, 22);
    first.FillProperties();
    CSceneSoundHotspot second;
    second.FillProperties();  // clears the first one's rows
    first.ApplyProperties();
    EXPECT_EQ(first.GetLeft(), 5);
    EXPECT_EQ(services.linkMapInvalidations, 0);
}

// The image target, on both pages.
struct TargetCase {
    const char* name;
    std::function<std::unique_ptr<CHotspotElement>()> make;
    std::function<std::string(const CHotspotElement&)> target;
    Page page;
    int invalidationsPerApply;  // the scene page's link map follows the image targets
};

class HotspotImageTarget : public HotspotTest, public ::testing::WithParamInterface<TargetCase> {
protected:
    RecordingPropertyWnd& Window() {
        return GetParam().page == Page::Scene ? sceneWindow : mapWindow;
    }
};

// Follows one target through its states: empty, Hall after a fill, Garden after the picker and an
// apply, empty after a reset and an apply. The last fill brings Hall back, so an emptied target
// lasts until the properties are next filled.
TEST_P(HotspotImageTarget, AnEmptyTargetBecomesTheFirstSceneAndDeleteEmptiesIt) {
    const TargetCase& c = GetParam();
    const std::unique_ptr<CHotspotElement> hotspot = c.make();
    EXPECT_EQ(c.target(*hotspot), "");
    hotspot->FillProperties();
    EXPECT_EQ(c.target(*hotspot), kHall);  // the hotspot itself, not only its row
    CPropItem* row = Row(Window(), res::kStrHotspotSceneLabel);
    EXPECT_EQ(row->GetText(), "Hall");
    EXPECT_EQ(row->GetValue()->GetString(), kHall);
    EXPECT_EQ(row->GetValue()->GetKind(), CPropValue::kEditorScene);

    // The scene picker chose the garden.
    row->GetValue()->SetString(kGarden);
    row->GetValue()->SetText("Garden");
    hotspot->ApplyProperties();
    EXPECT_EQ(c.target(*hotspot), kGarden);
    // One on the scene page and none on the map page: the apply is counted, the fill that chose
    // Hall is not.
    EXPECT_EQ(services.linkMapInvalidations, c.invalidationsPerApply);

    hotspot->FillProperties();
    Row(Window(), res::kStrHotspotSceneLabel)->ResetValue();
    hotspot->ApplyProperties();
    EXPECT_EQ(c.target(*hotspot), "");
    // The counter runs on through the test, so the scene page stands at 2 * 1 = 2 and the map page
    // still at 0.
    EXPECT_EQ(services.linkMapInvalidations, 2 * c.invalidationsPerApply);

    hotspot->FillProperties();
    EXPECT_EQ(c.target(*hotspot), kHall);
}

TEST_P(HotspotImageTarget, WithoutScenesTheTargetStaysEmpty) {
    const TargetCase& c = GetParam();
    // Must come before the fill, which takes the default target from the first scene in this list;
    // with no scene there is nothing to choose.
    services.scenes.clear();
    const std::unique_ptr<CHotspotElement> hotspot = c.make();
    hotspot->FillProperties();
    EXPECT_EQ(c.target(*hotspot), "");
    EXPECT_EQ(Row(Window(), res::kStrHotspotSceneLabel)->GetText(), "");
    hotspot->ApplyProperties();
    EXPECT_EQ(c.target(*hotspot), "");
}

TEST_P(HotspotImageTarget, ATargetNoSceneHasShowsAnEmptyNameAndIsKept) {
    const TargetCase& c = GetParam();
    const std::unique_ptr<CHotspotElement> hotspot = c.make();
    if (auto* scene = dynamic_cast<CSceneImageHotspot*>(hotspot.get()))
        scene->SetImage("\\gone.jpg");
    if (auto* map = dynamic_cast<CMapImageHotspot*>(hotspot.get())) map->SetImage("\\gone.jpg");
    hotspot->FillProperties();
    // The path is not empty, so the fill does not replace it with the first scene, and no scene
    // gives it a name to show. Apply must not take the blank text for a cleared target.
    EXPECT_EQ(Row(Window(), res::kStrHotspotSceneLabel)->GetText(), "");
    hotspot->ApplyProperties();
    EXPECT_EQ(c.target(*hotspot), "\\gone.jpg");
}

INSTANTIATE_TEST_SUITE_P(
    Pages, HotspotImageTarget,
    ::testing::Values(TargetCase{"scene", [] { return std::make_unique<CSceneImageHotspot>(); },
                                 [](const CHotspotElement& h) {
                                     // The cast is unchecked and holds because the same case's
                                     // factory makes this kind; keep the two together when adding
                                     // a case.
                                     return static_cast<const CSceneImageHotspot&>(h).GetImage();
                                 },
                                 Page::Scene, 1},
                      TargetCase{"map", [] { return std::make_unique<CMapImageHotspot>(); },
                                 [](const CHotspotElement& h) {
                                     return static_cast<const CMapImageHotspot&>(h).GetImage();
                                 },
                                 Page::Map, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The text a row shows for no file must not be stored as a file name: an apply still gives an
// empty string. The same row then takes a real path, which is stored whole, folder included.
TEST_F(HotspotApply, SoundRowShowsTheDefaultTextForNoFile) {
    CMapSoundHotspot hotspot;
    hotspot.FillProperties();
    CPropItem* row = Row(mapWindow, res::kStrHotspotSoundLabel);
    EXPECT_EQ(row->GetText(), Text(res::kStrEmptyValue));
    EXPECT_EQ(row->GetValue()->GetKind(), CPropValue::kEditorSoundFile);
    hotspot.ApplyProperties();
    EXPECT_EQ(hotspot.GetSoundFile(), "");
    row->GetValue()->SetText("\\tour\\audio\\bell.au");
    hotspot.ApplyProperties();
    EXPECT_EQ(hotspot.GetSoundFile(), "\\tour\\audio\\bell.au");
}

TEST_F(HotspotApply, TourChoicesAreThePathRowsNamesInRowOrder) {
    // The paths go in before the fills, which build the choice lists from them.
    services.paths.Add(std::make_unique<NamedPath>(Text(res::kStrSlideshowPathName)));
    services.paths.Add(std::make_unique<NamedPath>("Garden path"));
    services.paths.Add(std::make_unique<NamedPath>("Cellar"));
    const std::vector<std::string> names = {Text(res::kStrSlideshowPathName), "Garden path",
                                            "Cellar"};

    CSceneTourHotspot scene;
    scene.InitNew();
    scene.FillProperties();
    CPropItem* row = Row(sceneWindow, res::kStrHotspotTourLabel);
    const auto* choices = dynamic_cast<const CChoicePropValue*>(row->GetValue());
    ASSERT_NE(choices, nullptr);
    EXPECT_EQ(choices->GetChoices(), names);
    EXPECT_EQ(row->GetText(), Text(res::kStrSlideshowPathName));
    row->GetValue()->SetText("Cellar");
    scene.ApplyProperties();
    EXPECT_EQ(scene.GetTourPath(), "Cellar");

    CMapTourHotspot map;
    map.SetTourPath("Removed path");  // not among the paths: kept, no matching choice
    map.FillProperties();
    row = Row(mapWindow, res::kStrHotspotTourLabel);
    EXPECT_EQ(dynamic_cast<const CChoicePropValue&>(*row->GetValue()).GetChoices(), names);
    // Applying without an edit must not swap the unmatched name for one of the choices; picking a
    // real choice afterwards replaces it.
    map.ApplyProperties();
    EXPECT_EQ(map.GetTourPath(), "Removed path");
    row->GetValue()->SetText("Garden path");
    map.ApplyProperties();
    EXPECT_EQ(map.GetTourPath(), "Garden path");
}

// The web address and target frame, on both pages.
struct UrlCase {
    const char* name;
    std::function<std::unique_ptr<CHotspotElement>()> make;
    Page page;
};

class HotspotUrlRows : public HotspotTest, public ::testing::WithParamInterface<UrlCase> {};

// Takes the frame through a listed text, an unlisted one and a stored number with no text. The
// number follows the order of the list: 2 shows _self, the third text, and choosing _top, the
// fourth, stores 3.
TEST_P(HotspotUrlRows, TargetFrameIsChosenByTextAndAnUnknownTextLeavesTheKind) {
    const UrlCase& c = GetParam();
    RecordingPropertyWnd& window = c.page == Page::Scene ? sceneWindow : mapWindow;
    const std::unique_ptr<CHotspotElement> hotspot = c.make();
    auto href = [&] {
        if (auto* s = dynamic_cast<CSceneUrlHotspot*>(hotspot.get())) return s->GetHref();
        // A cast to a reference throws std::bad_cast on another kind, so a wrong case fails
        // instead of reading through null.
        return dynamic_cast<CMapUrlHotspot&>(*hotspot).GetHref();
    };
    auto target = [&] {
        if (auto* s = dynamic_cast<CSceneUrlHotspot*>(hotspot.get())) return s->GetTarget();
        return dynamic_cast<CMapUrlHotspot&>(*hotspot).GetTarget();
    };
    auto setTarget = [&](int kind) {
        // The return ends the lambda for the scene kind; without it the cast below would run on a
        // scene hotspot and throw.
        if (auto* s = dynamic_cast<CSceneUrlHotspot*>(hotspot.get())) return s->SetTarget(kind);
        dynamic_cast<CMapUrlHotspot&>(*hotspot).SetTarget(kind);
    };

    setTarget(2);
    hotspot->FillProperties();
    CPropItem* frame = Row(window, res::kStrHotspotFrameLabel);
    EXPECT_EQ(frame->GetText(), "_self");
    EXPECT_EQ(dynamic_cast<const CChoicePropValue&>(*frame->GetValue()).GetChoices(),
              (std::vector<std::string>{"_blank", "_parent", "_self", "_top"}));
    CPropItem* address = Row(window, res::kStrHotspotAddressLabel);
    EXPECT_EQ(address->GetText(), Text(res::kStrEmptyValue));
    frame->GetValue()->SetText("_top");
    hotspot->ApplyProperties();
    EXPECT_EQ(target(), 3);
    EXPECT_EQ(href(), "");

    // The match is case-sensitive: _TOP is no choice, so the frame stays 3, while the address
    // edited for the same apply is still stored.
    frame->GetValue()->SetText("_TOP");
    address->GetValue()->SetText("http://example.com/");
    hotspot->ApplyProperties();
    EXPECT_EQ(target(), 3);
    EXPECT_EQ(href(), "http://example.com/");

    setTarget(7);  // a stored kind outside the four shows no choice
    hotspot->FillProperties();
    EXPECT_EQ(Row(window, res::kStrHotspotFrameLabel)->GetText(), "");
    // The blank frame text matches no choice either, which is how 7 survives the apply.
    hotspot->ApplyProperties();
    EXPECT_EQ(target(), 7);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, HotspotUrlRows,
    ::testing::Values(UrlCase{"scene", [] { return std::make_unique<CSceneUrlHotspot>(); },
                              Page::Scene},
                      UrlCase{"map", [] { return std::make_unique<CMapUrlHotspot>(); }, Page::Map}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
