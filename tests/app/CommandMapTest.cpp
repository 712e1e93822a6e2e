/*
 * Feeds command ids to CCommandMap and checks both of its sides: the enabled and pressed state
 * that UpdateUi reports, and the calls that Execute makes on its target. FakeTarget turns each
 * request into a short text, so one comparison covers what was called and in which order. Tool
 * choices, view modes and one-per-skin flags carry over between calls on the same map, and the
 * fake target remembers the shown page. Whether there are scenes or a map image is passed in anew
 * with each call. Tests therefore use one map and one target throughout, execute first and then
 * ask for the resulting state.
 */
#include "app/CCommandMap.h"

#include "resources/CommandIds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using shell::CCommandMap;
using shell::CommandContext;
using shell::CommandUi;
using shell::HotspotTool;
using shell::MapTool;
using shell::Page;
using shell::SkinTool;
using shell::UniqueControl;
using shell::ViewMode;

// Records what the handlers ask for, in order.
class FakeTarget : public shell::CCommandTarget {
public:
    // Enum values are logged as numbers, so the expected texts depend on the order of the
    // enumerators: the viewer tool must read "skin tool 1".
    void SelectSkinTool(SkinTool tool) override { Log("skin tool " + std::to_string(int(tool))); }
    void SelectButtonTool(int kind) override { Log("button tool " + std::to_string(kind)); }
    void OpenMapImage() override { Log("open map"); }
    void RemoveMap() override { Log("remove map"); }
    void SetMapView(ViewMode mode) override { Log("map view " + std::to_string(int(mode))); }
    void SelectMapTool(MapTool tool) override { Log("map tool " + std::to_string(int(tool))); }
    void SetHotspotView(ViewMode mode) override { Log("hs view " + std::to_string(int(mode))); }
    void SelectHotspotTool(HotspotTool tool) override {
        Log("hs tool " + std::to_string(int(tool)));
    }
    // Besides logging, it remembers the page, so that IsPageShown answers as a real target would
    // after the switch.
    void ShowPage(Page page) override {
        Log("page " + std::to_string(int(page)));
        shown = page;
    }
    // The two const queries are not logged. A test can thus ask for the command state as often as
    // it likes and still expect calls to be empty.
    bool IsPageShown(Page page) const override { return shown == page; }
    void StoreShownPages() override { Log("store pages"); }
    void RebuildSlideshow() override { Log("rebuild slideshow"); }
    // Logs the attempt before answering, so a failed publish still appears in calls. The answer
    // comes from publishSucceeds, which lets a test play both outcomes.
    bool Publish(PublishKind kind) override {
        Log(kind == PublishKind::Publish ? "publish" : "preview");
        return publishSucceeds;
    }
    void RunAppCommand(int id) override { Log("app " + std::to_string(id)); }
    // Every command counts as available unless a test puts its id into unavailable.
    bool IsCommandAvailable(int id) const override { return unavailable.count(id) == 0; }

    void Log(const std::string& s) { calls.push_back(s); }

    // Grows over the whole test; a test with several stages clears it between them to compare only
    // the latest calls.
    std::vector<std::string> calls;
    // The skin page is the starting page, which is why its command is the one page command pressed
    // in the fresh-state table.
    Page shown = Page::Skin;
    bool publishSucceeds = true;
    std::set<int> unavailable;
};

// One row per command id: the update handler's answer on a fresh application state.
struct UiCase {
    const char* name;
    int id;
    // This flag and the next are passed to CommandContext in this order, scenes first and then map
    // image.
    bool hasScenes;
    bool hasMapImage;
    bool enabled;
    // Has three states: pressed, not pressed, and empty for a command that has no check mark at
    // all.
    std::optional<bool> pressed;
};

class CommandUpdateFresh : public ::testing::TestWithParam<UiCase> {};

// Uses a new map and target for each row, so no row sees a tool, mode or page chosen by another.
TEST_P(CommandUpdateFresh, MatchesRule) {
    const UiCase& c = GetParam();
    CCommandMap map;
    FakeTarget target;
    const std::optional<CommandUi> ui =
        map.UpdateUi(c.id, CommandContext{c.hasScenes, c.hasMapImage}, target);
    // Stops the test here if the id is unknown, because the lines below dereference the result.
    ASSERT_TRUE(ui.has_value());
    EXPECT_EQ(ui->enabled, c.enabled);
    // Compares two optionals, so empty matches only empty: a row with kNoCheck fails if the map
    // reports false instead.
    EXPECT_EQ(ui->pressed, c.pressed);
}

// Keeps "no check mark" apart from a plain false in the table. For instance, kSkinNothing reports
// no check while kSkinUnbound reports an unpressed one, although both are disabled.
constexpr std::optional<bool> kNoCheck = std::nullopt;

// The columns after the id are scenes, map image, expected enabled and expected pressed. Enabled
// and pressed are independent: without an image, fit to window on the map is disabled yet still
// pressed. Some rows set just one of the two conditions to show which one counts: the map tools
// work with an image and no scenes, whereas the map page stays disabled with an image and no
// scenes.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandUpdateFresh,
    ::testing::Values(
        // Skin tools: only the selection tool is pressed after start-up.
        UiCase{"skin_selection", cmd::kSkinSelection, false, false, true, true},
        UiCase{"skin_viewer", cmd::kSkinViewer, false, false, true, false},
        UiCase{"skin_map", cmd::kSkinMap, false, false, true, false},
        UiCase{"skin_image", cmd::kSkinImage, false, false, true, false},
        UiCase{"skin_listbox", cmd::kSkinListbox, false, false, true, false},
        UiCase{"skin_combobox", cmd::kSkinCombobox, false, false, true, false},
        UiCase{"skin_thumbnails", cmd::kSkinThumbnails, false, false, true, false},
        UiCase{"skin_agent_info", cmd::kSkinAgentInfo, false, false, true, false},
        UiCase{"skin_text_link", cmd::kSkinTextLink, false, false, true, false},
        UiCase{"skin_scene_description", cmd::kSkinSceneDescription, false, false, true, false},
        UiCase{"skin_status_bar", cmd::kSkinStatusBar, false, false, true, false},
        UiCase{"skin_label", cmd::kSkinLabel, false, false, true, false},
        UiCase{"skin_does_nothing_always_disabled", cmd::kSkinNothing, true, true, false, kNoCheck},
        UiCase{"skin_without_handler", cmd::kSkinUnbound, true, true, false, false},
        // Button kinds.
        UiCase{"button_kind_1", cmd::kSkinButtonKind1, false, false, true, false},
        UiCase{"button_kind_2", cmd::kSkinButtonKind2, false, false, true, false},
        UiCase{"button_kind_3", cmd::kSkinButtonKind3, false, false, true, false},
        UiCase{"button_kind_4", cmd::kSkinButtonKind4, false, false, true, false},
        UiCase{"button_kind_5", cmd::kSkinButtonKind5, false, false, true, false},
        UiCase{"button_kind_6", cmd::kSkinButtonKind6, false, false, true, false},
        UiCase{"button_kind_21", cmd::kSkinButtonKind21, false, false, true, false},
        UiCase{"button_kind_20", cmd::kSkinButtonKind20, false, false, true, false},
        UiCase{"button_kind_9", cmd::kSkinButtonKind9, false, false, true, false},
        UiCase{"button_kind_10", cmd::kSkinButtonKind10, false, false, true, false},
        UiCase{"button_kind_11", cmd::kSkinButtonKind11, false, false, true, false},
        UiCase{"button_kind_12", cmd::kSkinButtonKind12, false, false, true, false},
        UiCase{"button_kind_13", cmd::kSkinButtonKind13, false, false, true, false},
        UiCase{"button_kind_14", cmd::kSkinButtonKind14, false, false, true, false},
        UiCase{"button_kind_15", cmd::kSkinButtonKind15, false, false, true, false},
        UiCase{"button_kind_17", cmd::kSkinButtonKind17, false, false, true, false},
        UiCase{"button_kind_18", cmd::kSkinButtonKind18, false, false, true, false},
        UiCase{"button_kind_8", cmd::kSkinButtonKind8, false, false, true, false},
        UiCase{"button_kind_7", cmd::kSkinButtonKind7, false, false, true, false},
        UiCase{"button_kind_19", cmd::kSkinButtonKind19, false, false, true, false},
        // Map page without and with a map picture.
        UiCase{"map_open_without_image", cmd::kMapOpenImage, true, false, true, kNoCheck},
        UiCase{"map_remove_without_image", cmd::kMapRemove, true, false, false, kNoCheck},
        UiCase{"map_remove_with_image", cmd::kMapRemove, true, true, true, kNoCheck},
        UiCase{"map_fit_without_image", cmd::kMapFitToWindow, true, false, false, true},
        UiCase{"map_fit_with_image", cmd::kMapFitToWindow, true, true, true, true},
        UiCase{"map_actual_with_image", cmd::kMapActualSize, true, true, true, false},
        UiCase{"map_selection_without_image", cmd::kMapSelection, true, false, false, true},
        UiCase{"map_selection_with_image", cmd::kMapSelection, false, true, true, true},
        UiCase{"map_image_hotspot", cmd::kMapImageHotspot, false, true, true, false},
        UiCase{"map_url_hotspot", cmd::kMapUrlHotspot, false, true, true, false},
        UiCase{"map_sound_hotspot", cmd::kMapSoundHotspot, false, true, true, false},
        UiCase{"map_tour_hotspot", cmd::kMapTourHotspot, false, false, false, false},
        UiCase{"map_compass", cmd::kMapCompass, false, true, true, false},
        // Scene hotspot page: only the pressed state.
        UiCase{"hotspot_fit", cmd::kHotspotFitToWindow, false, false, true, true},
        UiCase{"hotspot_actual", cmd::kHotspotActualSize, false, false, true, false},
        UiCase{"hotspot_selection", cmd::kHotspotSelection, false, false, true, true},
        UiCase{"hotspot_image", cmd::kHotspotImage, false, false, true, false},
        UiCase{"hotspot_url", cmd::kHotspotUrl, false, false, true, false},
        UiCase{"hotspot_sound", cmd::kHotspotSound, false, false, true, false},
        UiCase{"hotspot_tour", cmd::kHotspotTour, false, false, true, false},
        // Pages: the scene-dependent ones need a scene.
        UiCase{"page_skin", cmd::kShowSkinPage, false, false, true, true},
        UiCase{"page_scene_list", cmd::kShowScenePage, false, false, true, false},
        UiCase{"page_scene_settings_no_scenes", cmd::kShowSceneSettingsPage, false, false, false,
               false},
        UiCase{"page_scene_settings", cmd::kShowSceneSettingsPage, true, false, true, false},
        UiCase{"page_hotspot_no_scenes", cmd::kShowHotspotPage, false, false, false, false},
        UiCase{"page_hotspot", cmd::kShowHotspotPage, true, false, true, false},
        UiCase{"page_path_no_scenes", cmd::kShowPathPage, false, false, false, false},
        UiCase{"page_path", cmd::kShowPathPage, true, false, true, false},
        UiCase{"page_map_no_scenes", cmd::kShowMapPage, false, true, false, false},
        UiCase{"page_map", cmd::kShowMapPage, true, false, true, false},
        UiCase{"page_publish_no_scenes", cmd::kShowPublishPage, false, false, false, false},
        UiCase{"page_publish", cmd::kShowPublishPage, true, false, true, false},
        UiCase{"preview_no_scenes", cmd::kPreview, false, false, true, false},
        // Project, skin files, help: enabled, no check.
        UiCase{"new_project", cmd::kNewProject, false, false, true, kNoCheck},
        UiCase{"open_project", cmd::kOpenProject, false, false, true, kNoCheck},
        UiCase{"save_project", cmd::kSaveProject, false, false, true, kNoCheck},
        UiCase{"save_project_as", cmd::kSaveProjectAs, false, false, true, kNoCheck},
        UiCase{"exit", cmd::kExit, false, false, true, kNoCheck},
        UiCase{"open_skin", cmd::kOpenSkin, false, false, true, kNoCheck},
        UiCase{"save_skin", cmd::kSaveSkin, false, false, true, kNoCheck},
        UiCase{"help", cmd::kHelp, false, false, true, kNoCheck},
        UiCase{"home_page", cmd::kHomePage, false, false, true, kNoCheck},
        UiCase{"about", cmd::kAbout, false, false, true, kNoCheck},
        UiCase{"does_nothing", cmd::kDoNothing, false, false, true, kNoCheck}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the command table as a whole: no id may occur twice, and adding or removing a command
// must be matched by a change to the expected total.
TEST(CommandMap, TableHoldsEveryCommandOnce) {
    CCommandMap map;
    const std::vector<int> ids = map.CommandIds();
    // A set drops repeated ids, so it is smaller than the list as soon as one id is entered twice.
    const std::set<int> unique(ids.begin(), ids.end());
    EXPECT_EQ(unique.size(), ids.size());
    // 12 skin tools + 2 odd skin ids, 20 button kinds, 10 map, 7 hotspot, 8 pages, 11 others.
    EXPECT_EQ(ids.size(), 70u);
    FakeTarget target;
    // For an id outside the table, UpdateUi gives an empty result rather than a disabled state,
    // and Execute answers false. Callers can so tell an unknown command from one that is merely
    // disabled.
    EXPECT_FALSE(map.UpdateUi(12345, {}, target).has_value());
    EXPECT_FALSE(map.Execute(12345, {}, target));
}

// One-per-skin controls: the tool is disabled while the skin holds one.
struct UniqueCase {
    const char* name;
    int id;
    // The flag that must block this tool; a row with the wrong pairing would leave the tool
    // enabled and fail.
    UniqueControl kind;
};

class OnePerSkin : public ::testing::TestWithParam<UniqueCase> {};

// Walks one tool through both states: blocked while its flag is set, free again once the flag is
// toggled off.
TEST_P(OnePerSkin, ToolDisabledWhileSkinHoldsOne) {
    const UniqueCase& c = GetParam();
    CCommandMap map;
    FakeTarget target;
    // Sets the flag directly in the map's state, which is where the rule for the tool reads it.
    map.State().SetHasUnique(c.kind, true);
    EXPECT_FALSE(map.UpdateUi(c.id, {}, target)->enabled);
    // Execute has to refuse by itself, even if the caller never asked UpdateUi, and must not reach
    // the target.
    EXPECT_FALSE(map.Execute(c.id, {}, target));
    EXPECT_TRUE(target.calls.empty());
    // Deleting the control (the visitor inverts the flag) enables the tool again.
    EXPECT_FALSE(map.State().ToggleUnique(c.kind));
    EXPECT_TRUE(map.UpdateUi(c.id, {}, target)->enabled);
}

// Covers the eight skin tools tied to a flag. Selection, image, text link and label are left out,
// because a skin may hold several images, links or labels and selecting creates nothing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OnePerSkin,
    ::testing::Values(UniqueCase{"viewer", cmd::kSkinViewer, UniqueControl::Viewer},
                      UniqueCase{"map", cmd::kSkinMap, UniqueControl::Map},
                      UniqueCase{"listbox", cmd::kSkinListbox, UniqueControl::Listbox},
                      UniqueCase{"combobox", cmd::kSkinCombobox, UniqueControl::Combobox},
                      UniqueCase{"thumbnails", cmd::kSkinThumbnails, UniqueControl::Thumbnails},
                      UniqueCase{"agent_info", cmd::kSkinAgentInfo, UniqueControl::AgentInfo},
                      UniqueCase{"scene_description", cmd::kSkinSceneDescription,
                                 UniqueControl::SceneDescription},
                      UniqueCase{"status_bar", cmd::kSkinStatusBar, UniqueControl::StatusBar}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandMap, OnePerSkinFlagDoesNotTouchOtherTools) {
    CCommandMap map;
    FakeTarget target;
    // With only the status bar flag set, the viewer stands for a tool with a different flag and
    // the label for a tool with none; both must stay enabled.
    map.State().SetHasUnique(UniqueControl::StatusBar, true);
    EXPECT_TRUE(map.UpdateUi(cmd::kSkinViewer, {}, target)->enabled);
    EXPECT_TRUE(map.UpdateUi(cmd::kSkinLabel, {}, target)->enabled);
    // Clears the flags in one call instead of toggling, so the result does not depend on what was
    // set before.
    map.State().ClearUniqueControlFlags();
    EXPECT_TRUE(map.UpdateUi(cmd::kSkinStatusBar, {}, target)->enabled);
}

TEST(CommandMap, ButtonKindPressesOnlyItsButton) {
    CCommandMap map;
    FakeTarget target;
    // Chosen first so that the button kind has an earlier tool to release; otherwise the loop
    // could not show that the viewer is no longer pressed.
    ASSERT_TRUE(map.Execute(cmd::kSkinViewer, {}, target));
    ASSERT_TRUE(map.Execute(cmd::kSkinButtonKind21, {}, target));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"skin tool 1", "button tool 21"}));
    // Asks all skin tools and button kinds, not just the two used, and expects exactly one to be
    // pressed.
    for (int id : map.CommandIds()) {
        // The skin tools and button kinds fill one range, but for four kinds numbered later.
        const bool skinTool = (id >= cmd::kSkinSelection && id <= cmd::kSkinLabel) ||
                              id == cmd::kSkinButtonKind7 || id == cmd::kSkinButtonKind8 ||
                              id == cmd::kSkinButtonKind18 || id == cmd::kSkinButtonKind19;
        // These two ids are left out along with commands of other groups. kSkinNothing reports an
        // empty pressed state, and dereferencing that below would be undefined.
        if (!skinTool || id == cmd::kSkinNothing || id == cmd::kSkinUnbound) {
            continue;
        }
        EXPECT_EQ(*map.UpdateUi(id, {}, target)->pressed, id == cmd::kSkinButtonKind21) << id;
    }
    // A skin tool releases the button kind again.
    ASSERT_TRUE(map.Execute(cmd::kSkinLabel, {}, target));
    // Choosing the label moves the pressed state over: the button kind loses it and the label
    // gains it, so tools and button kinds act as one group.
    EXPECT_FALSE(*map.UpdateUi(cmd::kSkinButtonKind21, {}, target)->pressed);
    EXPECT_TRUE(*map.UpdateUi(cmd::kSkinLabel, {}, target)->pressed);
}

TEST(CommandMap, MapToolNeedsImageAndPressesOnlyItself) {
    CCommandMap map;
    FakeTarget target;
    // There are scenes but no map image, so the missing image alone makes the command fail. The
    // comparison of calls below also proves that this first attempt reached no target method.
    EXPECT_FALSE(map.Execute(cmd::kMapCompass, {true, false}, target));
    const CommandContext withImage{true, true};
    ASSERT_TRUE(map.Execute(cmd::kMapCompass, withImage, target));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"map tool 5"}));
    // The compass is now pressed in place of the selection tool, which is the pressed one on a
    // fresh map.
    EXPECT_TRUE(*map.UpdateUi(cmd::kMapCompass, withImage, target)->pressed);
    EXPECT_FALSE(*map.UpdateUi(cmd::kMapSelection, withImage, target)->pressed);
    // Hotspot tools are a separate group.
    EXPECT_TRUE(*map.UpdateUi(cmd::kHotspotSelection, withImage, target)->pressed);
}

// Map and hotspot page each keep a view mode of their own. Both are switched to actual size, then
// only the hotspot page is switched back.
TEST(CommandMap, ViewModesExcludeEachOther) {
    CCommandMap map;
    FakeTarget target;
    const CommandContext withImage{true, true};
    ASSERT_TRUE(map.Execute(cmd::kMapActualSize, withImage, target));
    // Runs with an empty context, since the hotspot view commands need neither scenes nor a map
    // image, unlike the map view commands above.
    ASSERT_TRUE(map.Execute(cmd::kHotspotActualSize, {}, target));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"map view 1", "hs view 1"}));
    EXPECT_FALSE(*map.UpdateUi(cmd::kMapFitToWindow, withImage, target)->pressed);
    EXPECT_TRUE(*map.UpdateUi(cmd::kMapActualSize, withImage, target)->pressed);
    EXPECT_FALSE(*map.UpdateUi(cmd::kHotspotFitToWindow, {}, target)->pressed);
    // Returning to the first mode must press it again and release the other, which shows that the
    // commands select a mode rather than toggle it.
    ASSERT_TRUE(map.Execute(cmd::kHotspotFitToWindow, {}, target));
    EXPECT_TRUE(*map.UpdateUi(cmd::kHotspotFitToWindow, {}, target)->pressed);
    EXPECT_FALSE(*map.UpdateUi(cmd::kHotspotActualSize, {}, target)->pressed);
}

TEST(CommandMap, PageCommandPressesItsPageAndShowsIt) {
    CCommandMap map;
    FakeTarget target;
    const CommandContext scenes{true, false};
    // Most page commands only show their page, as "page 3" does here. The publish page first has
    // the pages stored and the slideshow rebuilt, and is shown only after that, so four calls are
    // expected in total.
    ASSERT_TRUE(map.Execute(cmd::kShowHotspotPage, scenes, target));
    ASSERT_TRUE(map.Execute(cmd::kShowPublishPage, scenes, target));
    EXPECT_EQ(target.calls,
              (std::vector<std::string>{"page 3", "store pages", "rebuild slideshow", "page 6"}));
    // Only the page shown last may be pressed: the hotspot page was left again, and the skin page
    // at the first switch.
    EXPECT_TRUE(*map.UpdateUi(cmd::kShowPublishPage, scenes, target)->pressed);
    EXPECT_FALSE(*map.UpdateUi(cmd::kShowHotspotPage, scenes, target)->pressed);
    EXPECT_FALSE(*map.UpdateUi(cmd::kShowSkinPage, scenes, target)->pressed);
}

TEST(CommandMap, ScenePagesDoNothingWithoutScenes) {
    CCommandMap map;
    FakeTarget target;
    for (int id : {cmd::kShowSceneSettingsPage, cmd::kShowHotspotPage, cmd::kShowPathPage,
                   cmd::kShowMapPage, cmd::kShowPublishPage}) {
        // The context claims a map image but no scenes. The map page is thus refused for lack of
        // scenes, and an image does not make up for it.
        EXPECT_FALSE(map.Execute(id, {false, true}, target)) << id;
    }
    EXPECT_TRUE(target.calls.empty());
    // Since none of the refused commands switched the page, the skin page is still the pressed
    // one.
    EXPECT_TRUE(*map.UpdateUi(cmd::kShowSkinPage, {}, target)->pressed);
}

// Goes through three stages on one map and target: a failed preview, a successful one, and a
// repeat while its page is on show.
TEST(CommandMap, PreviewShowsHtmlPageOnlyAfterSuccess) {
    CCommandMap map;
    FakeTarget target;
    // Lets the preview fail. Execute must still answer true, because its result tells that the
    // command was handled, not that publishing worked.
    target.publishSucceeds = false;
    ASSERT_TRUE(map.Execute(cmd::kPreview, {}, target));
    EXPECT_EQ(target.calls,
              (std::vector<std::string>{"store pages", "rebuild slideshow", "preview"}));
    // After the failure no page call was made, so the skin page keeps the pressed state.
    EXPECT_FALSE(*map.UpdateUi(cmd::kPreview, {}, target)->pressed);
    EXPECT_TRUE(*map.UpdateUi(cmd::kShowSkinPage, {}, target)->pressed);

    // Drops the log of the failed attempt, so that the next comparison sees the second run alone.
    target.calls.clear();
    target.publishSucceeds = true;
    ASSERT_TRUE(map.Execute(cmd::kPreview, {}, target));
    EXPECT_EQ(target.calls,
              (std::vector<std::string>{"store pages", "rebuild slideshow", "preview", "page 5"}));
    // The preview command acts as the button of page 5: it becomes pressed only when that page is
    // shown, and the skin page is released.
    EXPECT_TRUE(*map.UpdateUi(cmd::kPreview, {}, target)->pressed);
    EXPECT_FALSE(*map.UpdateUi(cmd::kShowSkinPage, {}, target)->pressed);

    // While the HTML page is on show the command does nothing at all.
    target.calls.clear();
    // Still answers true although nothing is called, so a true result alone does not prove that
    // any work was done.
    ASSERT_TRUE(map.Execute(cmd::kPreview, {}, target));
    EXPECT_TRUE(target.calls.empty());
}

TEST(CommandMap, UnavailableRoutineShowsDisabledAndDoesNothing) {
    CCommandMap map;
    FakeTarget target;
    // Only this one id is unavailable, so the check with kAbout further down shows that other
    // application commands are not affected.
    target.unavailable = {cmd::kOpenProject};
    EXPECT_FALSE(map.UpdateUi(cmd::kOpenProject, {}, target)->enabled);
    // A command the target calls unavailable is refused before RunAppCommand, so it leaves no
    // entry in calls.
    EXPECT_FALSE(map.Execute(cmd::kOpenProject, {}, target));
    // Application commands reach the target through one common method with their own id, which is
    // why the expected text is built from the id.
    ASSERT_TRUE(map.Execute(cmd::kAbout, {}, target));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"app " + std::to_string(cmd::kAbout)}));
}

// Three ids that never reach the target, but for different reasons: kDoNothing is enabled and
// handled, so Execute answers true; kSkinNothing is always disabled; kSkinUnbound has no handler.
TEST(CommandMap, DoNothingCommandsCallNothing) {
    CCommandMap map;
    FakeTarget target;
    EXPECT_TRUE(map.Execute(cmd::kDoNothing, {}, target));
    EXPECT_FALSE(map.Execute(cmd::kSkinNothing, {}, target));
    EXPECT_FALSE(map.Execute(cmd::kSkinUnbound, {}, target));
    // Tells the last two cases apart, since Execute answers false for both.
    EXPECT_FALSE(map.HasHandler(cmd::kSkinUnbound));
    EXPECT_TRUE(target.calls.empty());
}

}  // namespace
