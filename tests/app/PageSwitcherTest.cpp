/*
 * Checks the order of the work the page switcher asks for when one page gives way to another, and
 * the scene it carries along. The tests run ShowPage against a fake page set that writes the
 * requested operations into one log, then compare that log, or the scene strings the fake holds,
 * with the expected result. Assigning a field of the fake between two calls stands for user input
 * on the page now showing. Where whole logs are compared, order counts: the page being left is
 * stored before the pages are hidden, and the next page's lists are synced before its window is
 * shown.
 */
#include "app/CPageSwitcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using shell::CPageSwitcher;
using shell::Page;

// Eight fake pages: visibility, the three pages' current scenes, the names-changed flag and a
// log of every operation the switcher asks for.
class FakePages : public shell::CPageSet {
public:
    // Leaving the skin page adds no entry, so the log of a switch from this start opens with "hide
    // all".
    FakePages() { visible = Page::Skin; }

    bool IsVisible(Page page) const override { return visible == page; }
    // Afterwards IsVisible answers false for each page until ShowPageWindow runs, so the switcher
    // has to find out which page is being left before it calls this.
    void HideAll() override {
        visible.reset();
        Log("hide all");
    }
    void ShowPageWindow(Page page) override {
        visible = page;
        // The log holds the page's number, so the expected strings depend on the order of the
        // enum: SceneSettings is 1, Path 2, Hotspot 3, Map 4, Publish 6 and Skin 8.
        Log("show " + std::to_string(int(page)));
    }
    void StoreScene() override { Log("store scene"); }
    std::string SceneSettingsCurrentScene() const override { return settingsScene; }
    void SceneSettingsSelectScene(const std::string& path) override {
        settingsScene = path;
        Log("settings select " + path);
    }
    void SceneSettingsSyncList() override { Log("settings sync"); }
    bool GetNamesChanged() const override { return namesChanged; }
    // Neither reading nor setting the flag is logged, so the tests check it beside the call list.
    void SetNamesChanged(bool changed) override { namesChanged = changed; }
    void SelectSlideshowPath() override { Log("select slideshow"); }
    void LoadScenesIntoViewers() override { Log("scenes into viewers"); }
    void PathSyncList() override { Log("path sync"); }
    void RebuildSlideshow() override { Log("rebuild slideshow"); }
    void FollowScenesInSlideshow() override { Log("follow slideshow"); }
    void InvalidateThumbnails() override { Log("invalidate thumbnails"); }
    void UpdatePathButtons() override { Log("path buttons"); }
    std::string HotspotCurrentScene() const override { return hotspotScene; }
    void HotspotSelectScene(const std::string& path) override {
        hotspotScene = path;
        Log("hotspot select " + path);
    }
    void HotspotSyncList() override { Log("hotspot sync"); }
    void PurgeLinkMapNodes() override { Log("purge link map"); }
    std::string SceneListSelectedScene() const override { return listScene; }
    void RefillSceneList() override { Log("refill list"); }
    void UpdateSceneListControls() override { Log("list controls"); }
    void SceneListSelectScene(const std::string& path) override {
        listScene = path;
        Log("list select " + path);
    }
    void SavePublishOptions() override { Log("save publish"); }
    void LoadPublishOptions() override { Log("load publish"); }
    void ReleaseHtmlView() override { Log("release html"); }
    void UnscaleCanvases() override { Log("unscale"); }
    void RescaleCanvases() override { Log("rescale"); }

    void Log(const std::string& s) { calls.push_back(s); }
    int Count(const std::string& s) const {
        int n = 0;
        for (const std::string& c : calls) {
            // The comparison yields a bool, which adds 1 for a match and 0 otherwise.
            n += c == s;
        }
        return n;
    }

    std::optional<Page> visible;
    std::string settingsScene;
    std::string hotspotScene;
    std::string listScene;
    bool namesChanged = false;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

// No scene page was shown before, so the scene comes from the list's selection although the list
// page was not opened. The list on the settings page is synced before the scene is selected in it,
// and the sync is enough to clear the names flag: no refill of the scene list appears in the log.
TEST(PageSwitcher, SceneSettingsRightAfterStartTakesSceneListSelection) {
    FakePages pages;
    pages.listScene = "\\p\\a.jpg";
    pages.namesChanged = true;
    CPageSwitcher switcher;
    switcher.ShowPage(pages, Page::SceneSettings);
    EXPECT_EQ(pages.calls,
              (Calls{"hide all", "settings sync", "settings select \\p\\a.jpg", "show 1"}));
    EXPECT_FALSE(pages.namesChanged);
    EXPECT_EQ(switcher.LastScenePage(), CPageSwitcher::ScenePage::SceneSettings);
}

// Map is not a scene page, so passing through it must keep Hotspot as the source: b.jpg, picked
// there, is what the settings page selects two switches later.
TEST(PageSwitcher, HotspotSceneReachesSceneSettingsThroughMapPage) {
    FakePages pages;
    CPageSwitcher switcher;
    switcher.ShowPage(pages, Page::Hotspot);
    pages.hotspotScene = "\\p\\b.jpg";  // the user picks a scene there
    switcher.ShowPage(pages, Page::Map);
    switcher.ShowPage(pages, Page::SceneSettings);
    EXPECT_EQ(pages.settingsScene, "\\p\\b.jpg");
}

// The scene comes from the scene page shown last, not from a fixed one: a.jpg goes from list to
// settings, c.jpg comes back, d.jpg goes on to the hotspot page. The fake's select calls overwrite
// its fields, so a wrong source would show as a stale path.
TEST(PageSwitcher, SceneCarriesBothWaysBetweenListAndSettings) {
    FakePages pages;
    CPageSwitcher switcher;
    switcher.ShowPage(pages, Page::SceneList);
    pages.listScene = "\\p\\a.jpg";
    switcher.ShowPage(pages, Page::SceneSettings);
    EXPECT_EQ(pages.settingsScene, "\\p\\a.jpg");
    pages.settingsScene = "\\p\\c.jpg";
    switcher.ShowPage(pages, Page::SceneList);
    EXPECT_EQ(pages.listScene, "\\p\\c.jpg");
    EXPECT_EQ(switcher.LastScenePage(), CPageSwitcher::ScenePage::SceneList);
    // And from the list to the hotspot page.
    pages.listScene = "\\p\\d.jpg";
    switcher.ShowPage(pages, Page::Hotspot);
    EXPECT_EQ(pages.hotspotScene, "\\p\\d.jpg");
}

// Showing the list uses up the flag. The first visit refills and clears it; the second, by way of
// the skin page, finds it false and the count stays 1.
TEST(PageSwitcher, RenamedScenesRefillTheListOnce) {
    FakePages pages;
    CPageSwitcher switcher;
    switcher.ShowPage(pages, Page::SceneSettings);
    pages.namesChanged = true;  // the user renames a scene
    switcher.ShowPage(pages, Page::SceneList);
    EXPECT_EQ(pages.Count("refill list"), 1);
    EXPECT_FALSE(pages.namesChanged);
    switcher.ShowPage(pages, Page::Skin);
    switcher.ShowPage(pages, Page::SceneList);
    EXPECT_EQ(pages.Count("refill list"), 1);
}

TEST(PageSwitcher, LeavingCommitsPublishAndSceneSettings) {
    FakePages pages;
    CPageSwitcher switcher;
    switcher.ShowPage(pages, Page::Publish);
    EXPECT_EQ(pages.calls, (Calls{"hide all", "load publish", "show 6"}));
    // Clearing the log before each switch puts what leaving does at its front: "save publish" for
    // Publish, "store scene" for SceneSettings.
    pages.calls.clear();
    switcher.ShowPage(pages, Page::SceneSettings);
    EXPECT_EQ(pages.calls.front(), "save publish");
    pages.calls.clear();
    switcher.ShowPage(pages, Page::Map);
    EXPECT_EQ(pages.calls, (Calls{"store scene", "hide all", "show 4"}));
}

// The page on show is not prepared again, but what it holds is still stored.
struct SamePageCase {
    const char* name;
    Page page;
    // The whole log of the call; an empty list means that the switcher asked for nothing.
    Calls expected;
};

class ShowVisiblePage : public ::testing::TestWithParam<SamePageCase> {};

TEST_P(ShowVisiblePage, StoresButDoesNotReload) {
    const SamePageCase& c = GetParam();
    FakePages pages;
    // Set directly, not through ShowPage, so the switcher has no last scene page yet and must
    // still report None afterwards. The names flag staying true shows that this call does not use
    // up a pending refill.
    pages.visible = c.page;
    pages.namesChanged = true;
    CPageSwitcher switcher;
    switcher.ShowPage(pages, c.page);
    EXPECT_EQ(pages.calls, c.expected);
    EXPECT_EQ(switcher.LastScenePage(), CPageSwitcher::ScenePage::None);
    EXPECT_TRUE(pages.namesChanged);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ShowVisiblePage,
    ::testing::Values(SamePageCase{"publish", Page::Publish, {"save publish"}},
                      SamePageCase{"scene_settings", Page::SceneSettings, {"store scene"}},
                      SamePageCase{"html_keeps_view", Page::Html, {}},
                      SamePageCase{"scene_list", Page::SceneList, {}},
                      SamePageCase{"hotspot", Page::Hotspot, {}},
                      SamePageCase{"path", Page::Path, {}}, SamePageCase{"skin", Page::Skin, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The view is released before the pages are hidden. The html_keeps_view case covers the opposite:
// the page stays and nothing is released.
TEST(PageSwitcher, LeavingHtmlReleasesItsView) {
    FakePages pages;
    pages.visible = Page::Html;
    CPageSwitcher switcher;
    switcher.ShowPage(pages, Page::Skin);
    EXPECT_EQ(pages.calls, (Calls{"release html", "hide all", "show 8"}));
}

TEST(PageSwitcher, PathPagePreparesViewersAndSlideshow) {
    FakePages pages;
    CPageSwitcher switcher;
    switcher.ShowPage(pages, Page::Path);
    // The buttons are updated last, once the window is on show, while the viewers and the
    // slideshow are ready before it.
    EXPECT_EQ(pages.calls,
              (Calls{"hide all", "select slideshow", "scenes into viewers", "path sync",
                     "rebuild slideshow", "invalidate thumbnails", "show 2", "path buttons"}));
    EXPECT_EQ(switcher.LastScenePage(), CPageSwitcher::ScenePage::None);
}

TEST(PageSwitcher, HotspotPagePurgesLinkMapBeforeSelecting) {
    FakePages pages;
    pages.listScene = "\\p\\a.jpg";
    CPageSwitcher switcher;
    switcher.ShowPage(pages, Page::Hotspot);
    EXPECT_EQ(pages.calls, (Calls{"hide all", "hotspot sync", "purge link map",
                                  "hotspot select \\p\\a.jpg", "show 3"}));
}

TEST(PageSwitcher, SyncGuardCommitsEverythingAndRestores) {
    FakePages pages;
    // The commits happen with the skin page on show, so they do not depend on the page that holds
    // the data being visible. The inner block ends the guard's life, and its destructor logs
    // "rescale" to undo the "unscale" of its constructor.
    pages.visible = Page::Skin;
    {
        shell::CPageSyncGuard guard(pages);
        EXPECT_EQ(pages.calls,
                  (Calls{"store scene", "follow slideshow", "save publish", "unscale"}));
    }
    EXPECT_EQ(pages.calls.back(), "rescale");
}

}  // namespace
