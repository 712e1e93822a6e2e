// The scene settings and tour-path pages made from their templates with recording viewers: where
// they put the viewers, what they ask the shell to show and what the path viewer is handed when
// the slide show plays. The viewers themselves are tested in tests/viewer.
#include "core/CProgramSettings.h"
#include "core/CViewerBase.h"
#include "core/ViewerRecords.h"
#include "editor/common/CPageContext.h"
#include "editor/common/CToolState.h"
#include "editor/pages/path/CPathPage.h"
#include "editor/pages/scenes/CScenePage.h"
#include "editor/pages/settings/CSceneSettingsPage.h"
#include "editor/pages/settings/CSliderPanelDlg.h"
#include "model/CFigureList.h"
#include "model/skin/CLabelControl.h"
#include "model/skin/CMapControl.h"
#include "model/skin/CViewerControl.h"
#include "model/tourpath/CFrameFigure.h"
#include "model/tourpath/CTimeMarker.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "tests/editor/pages/path/PathPageHarness.h"
#include "tests/editor/support/EditorFakes.h"
#include "tests/model/support/FakeElementServices.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WxTestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/slider.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

class RecordingViewer : public editortest::NullViewer {
public:
    void Create(platform::ui::WindowHandle parent, const platform::gfx::Rect& rect) override {
        this->parent = parent;
        this->rect = rect;
        window = new wxWindow(static_cast<wxWindow*>(parent), wxID_ANY,
                              wxPoint(rect.left, rect.top), wxSize(rect.Width(), rect.Height()));
    }
    bool Destroy() override {
        ++destroyed;
        if (!window) return false;
        window->Destroy();
        window = nullptr;
        return true;
    }
    platform::ui::WindowHandle GetHwnd() const override { return window; }
    void SetPathFrames(const std::vector<const CPathFrameInfo*>& frames) override {
        path.clear();
        for (const CPathFrameInfo* f : frames)
            path.push_back({f->sceneFile, f->time, f->flatScene});
    }
    void PlayPath() override { ++plays; }

    struct Step {
        std::string scene;
        int time;
        bool flat;
        friend bool operator==(const Step&, const Step&) = default;
    };
    platform::ui::WindowHandle parent = nullptr;
    platform::gfx::Rect rect;
    wxWindow* window = nullptr;
    std::vector<Step> path;
    int plays = 0;
    int destroyed = 0;
};

// Records which viewer the pages ask the shell to fill, and with what.
class RecordingShell : public CShellServices {
public:
    void SetStatusText(const std::string&) override {}
    void UpdateTitle(const std::string&) override {}
    void ShowPage(shell::Page) override {}
    void ShowSceneInViewer(const std::string& path, CViewerBase& viewer,
                           const SceneViewAdjust& adjust) override {
        shown.push_back({path, &viewer});
        CViewerSceneInfo record;
        record.initialPan = record.initialTilt = record.viewerOption = -1;
        if (adjust) adjust(record);
        adjusted.push_back({record.initialPan, record.initialTilt, record.viewerOption});
    }
    void LoadScenesIntoViewer(CViewerBase& viewer) override { loaded.push_back(&viewer); }
    void AttachPathPage(CPathPageCore* page) override {
        if (pathServices) pathServices->core = page;
    }

    std::vector<std::pair<std::string, CViewerBase*>> shown;
    // What the caller's adjust step left of a record of -1s, one per shown scene.
    struct Adjusted {
        int initialPan, initialTilt, viewerOption;
    };
    std::vector<Adjusted> adjusted;
    std::vector<CViewerBase*> loaded;
    // Services that forward the tour-path calls to the attached page; none for other tests.
    pathtest::PathServices* pathServices = nullptr;
};

class ViewerPages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bvtest::WxEnvironment::Started()) << "no display for the toolkit";
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
        frame = new wxFrame(nullptr, wxID_ANY, "pages", wxDefaultPosition, wxSize(820, 460));
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        platform::resources::SetCurrentResourceLibrary(nullptr);
    }
    CPageContext Context() {
        return CPageContext(project, settings, tools, {&scene, &path, &thumbnails}, boxes, shell,
                            pages);
    }
    void AddScene(const std::string& file, int kind) {
        auto s = std::make_unique<CScene>();
        s->SetImagePath(file);
        s->SetKind(kind);
        project.GetScenes().push_back(std::move(s));
    }
    void AddFrame(int left, int top, const std::string& file) {
        auto f = std::make_unique<CFrameFigure>(left, top, 10, 20);
        f->SetSceneFile(file);
        project.GetFrames().Add(std::move(f));
    }
    static platform::gfx::Rect AreaOf(wxWindow& page, int id) {
        const wxRect r = bvwx::Control(page, id).GetRect();
        return {r.x, r.y, r.x + r.width, r.y + r.height};
    }

    platform::ui::ScriptedModalServices boxes;
    platform::ui::ScopedModalServices installed{boxes};
    CProject project;
    CProgramSettings settings;
    shell::CToolState tools;
    RecordingViewer scene;
    RecordingViewer path;
    RecordingViewer thumbnails;
    RecordingShell shell;
    editortest::FakePages pages;
    wxFrame* frame = nullptr;
};

TEST_F(ViewerPages, SceneSettingsPutsTheSceneViewerOnItsAreaAndShowsTheCurrentScene) {
    auto* page = new CSceneSettingsPage(Context());
    page->CreatePage(frame);
    const platform::gfx::Rect area = AreaOf(*page, res::kSceneSettingsViewerArea);
    EXPECT_FALSE(area.IsEmpty());
    EXPECT_EQ(scene.parent, static_cast<wxWindow*>(page));
    EXPECT_EQ(scene.rect, area);
    int width = 0;
    int height = 0;
    page->GetViewerSize(width, height);
    EXPECT_EQ(width, area.Width());
    EXPECT_EQ(height, area.Height());
    EXPECT_EQ(path.parent, nullptr);

    // The list panel chooses the scene: catching up selects the first, then the page host's
    // choice; each is shown in the scene viewer.
    AddScene("\\tour\\hall.jpg", 0);
    AddScene("\\tour\\yard.jpg", 0);
    page->SelectScene("\\tour\\hall.jpg");
    EXPECT_TRUE(shell.shown.empty()) << "the panel lists no scene before it caught up";
    page->GetListPanel().MarkChanged();
    page->SyncSceneList();
    page->SelectScene("\\tour\\yard.jpg");
    ASSERT_EQ(shell.shown.size(), 2u);
    EXPECT_EQ(shell.shown[0].first, "\\tour\\hall.jpg");
    EXPECT_EQ(shell.shown[1].first, "\\tour\\yard.jpg");
    EXPECT_EQ(shell.shown[1].second, &scene);
    EXPECT_EQ(page->GetCurrentScene(), "\\tour\\yard.jpg");
    EXPECT_EQ(page->GetScenePath(), "\\tour\\yard.jpg");
    EXPECT_EQ(page->GetListPanel().RowTexts().size(), 2u);

    // The viewer outlives the page: its window goes first.
    page->Destroy();
    EXPECT_EQ(scene.window, nullptr);
}

TEST_F(ViewerPages, TourPathPlaysTheSlideShowRowInTimeOrder) {
    AddScene("\\hall.jpg", 0);
    AddScene("\\plan.png", 2);
    // The page's figures reach its core as the shell's services let them; the page makes the
    // time marker, the first figure of the frame list.
    pathtest::PathServices services(project);
    ScopedElementServices installedServices{services};
    shell.pathServices = &services;
    auto* page = new CPathPage(Context());
    page->CreatePage(frame);
    ASSERT_NE(services.core, nullptr);
    EXPECT_EQ(services.core, page->GetCore());
    ASSERT_NE(dynamic_cast<CTimeMarker*>(project.GetFrames().GetFirst()), nullptr);
    AddFrame(20, 0, "\\plan.png");
    AddFrame(0, 20, "\\other.jpg");  // another row
    AddFrame(0, 0, "\\hall.jpg");
    EXPECT_EQ(path.parent, static_cast<wxWindow*>(page));
    EXPECT_EQ(path.rect, AreaOf(*page, res::kPathPageViewerArea));
    EXPECT_EQ(thumbnails.parent, static_cast<wxWindow*>(page));
    EXPECT_EQ(thumbnails.rect, (platform::gfx::Rect{0, 0, 33, 33}));
    ASSERT_NE(thumbnails.window, nullptr);
    EXPECT_FALSE(thumbnails.window->IsShown());

    page->LoadScenesIntoViewers();
    EXPECT_EQ(shell.loaded, (std::vector<CViewerBase*>{&path, &thumbnails}));

    page->PlayCurrentPath();
    EXPECT_EQ(path.plays, 1);
    EXPECT_EQ(page->PlaybackCount(), 1);
    EXPECT_EQ(path.path, (std::vector<RecordingViewer::Step>{{"\\hall.jpg", 1, false},
                                                             {"\\plan.png", 3, true}}));
    EXPECT_TRUE(thumbnails.path.empty());

    page->LoadPathIntoViewer(20, &thumbnails);
    EXPECT_EQ(thumbnails.path, (std::vector<RecordingViewer::Step>{{"\\other.jpg", 1, false}}));
    page->Destroy();
    EXPECT_EQ(path.window, nullptr);
    EXPECT_EQ(thumbnails.window, nullptr);
}

// The published viewer's size: the skin's viewer control where the skin has one, the first
// met from the bottom of the z-order, else the page's viewer area. The scene viewer itself
// stands on the area whatever the skin holds.
struct ViewerSizeCase {
    const char* name;
    std::vector<std::function<std::unique_ptr<CFigure>()>> controls;  // bottom first
    std::optional<platform::gfx::Size> expected;                      // none: the area's
};

std::unique_ptr<CFigure> Viewer(int width, int height) {
    auto viewer = std::make_unique<CViewerControl>();
    viewer->SetBounds(10, 20, width, height);
    return viewer;
}
std::unique_ptr<CFigure> Label() {
    auto label = std::make_unique<CLabelControl>();
    label->SetBounds(0, 0, 333, 44);
    return label;
}
std::unique_ptr<CFigure> Map() {
    auto map = std::make_unique<CMapControl>();
    map->SetBounds(5, 5, 150, 120);
    return map;
}

class ViewerSize : public ViewerPages, public ::testing::WithParamInterface<ViewerSizeCase> {
protected:
    // Skin controls are made through the element services.
    modeltest::FakeElementServices services;
    ScopedElementServices installedServices{services};
};

TEST_P(ViewerSize, IsTheSkinsViewerControlOrElseTheArea) {
    for (const auto& make : GetParam().controls) project.GetSkinControls().Add(make());
    auto* page = new CSceneSettingsPage(Context());
    page->CreatePage(frame);
    const platform::gfx::Rect area = AreaOf(*page, res::kSceneSettingsViewerArea);
    ASSERT_FALSE(area.IsEmpty());
    EXPECT_EQ(scene.rect, area);
    int areaWidth = 0;
    int areaHeight = 0;
    page->GetViewerAreaSize(areaWidth, areaHeight);
    EXPECT_EQ(areaWidth, area.Width());
    EXPECT_EQ(areaHeight, area.Height());

    const platform::gfx::Size expected =
        GetParam().expected.value_or(platform::gfx::Size{area.Width(), area.Height()});
    int width = 0;
    int height = 0;
    page->GetViewerSize(width, height);
    EXPECT_EQ(width, expected.width);
    EXPECT_EQ(height, expected.height);
    EXPECT_EQ(page->GetViewerWidth(), expected.width);
    EXPECT_EQ(page->GetViewerHeight(), expected.height);
    page->Destroy();
}

INSTANTIATE_TEST_SUITE_P(
    Skins, ViewerSize,
    ::testing::Values(ViewerSizeCase{"no_skin_controls", {}, std::nullopt},
                      ViewerSizeCase{"no_viewer_among_them", {Label, Map}, std::nullopt},
                      ViewerSizeCase{"viewer_above_others",
                                     {Label, [] { return Viewer(480, 270); }, Map},
                                     platform::gfx::Size{480, 270}},
                      ViewerSizeCase{
                          "bottom_viewer_counts",
                          {[] { return Viewer(300, 200); }, [] { return Viewer(120, 90); }},
                          platform::gfx::Size{300, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

// A refill rebuilds the rows from the project and keeps the selected positions; a path that no
// scene has selects no row at all.
TEST_F(ViewerPages, SceneListRefillKeepsTheSelectedPositions) {
    CScenePage page(Context());
    page.RefillList();
    EXPECT_EQ(page.GetSelectedScenePath(), "");
    AddScene("\\a.jpg", 0);
    AddScene("\\b.jpg", 0);
    page.RefillList();
    EXPECT_EQ(page.ColumnTexts(0), (std::vector<std::string>{"a.jpg", "b.jpg"}));
    EXPECT_EQ(page.GetSelectedScenePath(), "");
    page.SelectSceneByPath("\\b.jpg");
    page.RefillList();
    EXPECT_EQ(page.GetSelectedScenePath(), "\\b.jpg");
    project.GetScenes().pop_back();
    page.RefillList();
    EXPECT_EQ(page.GetSelectedScenePath(), "") << "the position is past the end now";
    page.SelectSceneByPath("\\a.jpg");
    page.SelectSceneByPath("\\gone.jpg");
    EXPECT_EQ(page.GetSelectedScenePath(), "");
}

// A flat picture of 200 x 100 in a published viewer of 100 x 50: the slider panel moves the view
// centre from 50 to 150 across and 25 to 75 down; the labels follow the sliders and the
// viewer shows the page's scene from them.
class SliderPanel : public ViewerPages {
protected:
    void SetUp() override {
        ViewerPages::SetUp();
        project.GetSkinControls().Add(Viewer(100, 50));
        AddFlat("plan_200x100.png", 120, 30, 1);
        AddFlat("hall_8x4.png", 4, 2, 1);
        AddFlat("yard_16x8.png", 8, 4, 0);
        page = new CSceneSettingsPage(Context());
        page->CreatePage(frame);
        page->GetListPanel().MarkChanged();
        page->SyncSceneList();
        ASSERT_NE(page->GetSliderPanel(), nullptr);
    }
    // The page goes now, while the viewers, the project and the services it names exist; the
    // frame is destroyed only when the toolkit is idle next.
    void TearDown() override {
        if (page) page->Destroy();
        ViewerPages::TearDown();
    }
    void AddFlat(const std::string& name, int pan, int tilt, int option) {
        AddScene(Fixture(name), CScene::kFlatKind);
        CScene& flat = *project.GetScenes().back();
        flat.SetInitialPan(static_cast<float>(pan));
        flat.SetInitialTilt(static_cast<float>(tilt));
        flat.SetViewerOption(option);
    }
    static std::string Fixture(const std::string& name) {
        return platform::fs::FromNative(bvtest::FixturesDir() + "/editor/scenes/" + name);
    }
    CSliderPanelDlg& Panel() { return *page->GetSliderPanel(); }

    modeltest::FakeElementServices services;
    ScopedElementServices installedServices{services};
    CSceneSettingsPage* page = nullptr;
};

TEST_F(SliderPanel, FlatSceneFillsThePanelAndADragMovesThePreview) {
    EXPECT_TRUE(Panel().IsShown());
    EXPECT_EQ(Panel().PanSlider().GetMin(), 50);
    EXPECT_EQ(Panel().PanSlider().GetMax(), 150);
    EXPECT_EQ(Panel().PanSlider().GetValue(), 120);
    EXPECT_EQ(Panel().TiltSlider().GetMin(), 25);
    EXPECT_EQ(Panel().TiltSlider().GetMax(), 75);
    EXPECT_EQ(Panel().PanText(), "120");
    EXPECT_EQ(Panel().TiltText(), "30");
    EXPECT_TRUE(Panel().PanSlider().IsEnabled());

    const std::size_t before = shell.adjusted.size();
    Panel().TiltSlider().SetValue(60);
    Panel().OnHScroll();
    EXPECT_EQ(Panel().PanText(), "120") << "both labels are written";
    EXPECT_EQ(Panel().TiltText(), "60");
    ASSERT_EQ(shell.adjusted.size(), before + 1);
    EXPECT_EQ(shell.shown.back().first, Fixture("plan_200x100.png"));
    EXPECT_EQ(shell.shown.back().second, &scene);
    EXPECT_EQ(shell.adjusted.back().initialPan, 120);
    EXPECT_EQ(shell.adjusted.back().initialTilt, 60);
    EXPECT_EQ(shell.adjusted.back().viewerOption, 1);
    EXPECT_EQ(project.GetScenes()[0]->GetInitialTilt(), 30) << "the panel writes nothing";

    page->StoreScene();
    EXPECT_EQ(project.GetScenes()[0]->GetInitialTilt(), 60);
    EXPECT_EQ(project.GetScenes()[0]->GetInitialPan(), 120);
    EXPECT_EQ(project.GetScenes()[0]->GetMaxPan(), 180) << "the other values stay";
}

TEST_F(SliderPanel, WithoutAShownSceneTheLabelsMoveAndTheViewerDoesNot) {
    page->SetShownScenePath("");
    const std::size_t before = shell.shown.size();
    Panel().PanSlider().SetValue(70);
    Panel().OnHScroll();
    EXPECT_EQ(Panel().PanText(), "70");
    EXPECT_EQ(shell.shown.size(), before);
}

TEST_F(SliderPanel, APictureNoLargerThanTheViewerHoldsItsPosition) {
    page->SelectScene(Fixture("hall_8x4.png"));
    EXPECT_EQ(page->GetScenePath(), Fixture("hall_8x4.png"));
    // Enabled as the viewer option says; a move as far as the toolkit lets it goes back.
    EXPECT_TRUE(Panel().PanSlider().IsEnabled());
    EXPECT_TRUE(Panel().TiltSlider().IsEnabled());
    EXPECT_EQ(Panel().PanSlider().GetValue(), 4);
    Panel().PanSlider().SetValue(5);
    Panel().OnHScroll();
    EXPECT_EQ(Panel().PanSlider().GetValue(), 4);
    EXPECT_EQ(Panel().PanText(), "4");
    EXPECT_EQ(shell.adjusted.back().initialPan, 4);
    page->StoreScene();
    EXPECT_EQ(project.GetScenes()[1]->GetInitialPan(), 4);
}

TEST_F(SliderPanel, ViewerOptionZeroDisablesTheSliders) {
    page->SelectScene(Fixture("yard_16x8.png"));
    EXPECT_FALSE(Panel().PanSlider().IsEnabled());
    page->SelectScene(Fixture("plan_200x100.png"));
    EXPECT_TRUE(Panel().PanSlider().IsEnabled());
}

TEST_F(SliderPanel, SphericalScenesHideThePanelAndForgettingTheSceneToo) {
    AddScene("\\tour\\globe.jpg", 0);
    page->GetListPanel().MarkChanged();
    page->SyncSceneList();
    page->SelectScene("\\tour\\globe.jpg");
    EXPECT_FALSE(Panel().IsShown());
    page->SelectScene(Fixture("plan_200x100.png"));
    EXPECT_TRUE(Panel().IsShown());
    page->ForgetScene(*project.GetScenes()[0]);
    EXPECT_FALSE(Panel().IsShown());
    EXPECT_EQ(page->GetScenePath(), "");
}

}  // namespace
