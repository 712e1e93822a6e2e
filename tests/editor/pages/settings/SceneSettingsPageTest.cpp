// The scene settings page made from its template over a context of fakes: what a scene's load
// puts into the controls, how the view-limit sliders narrow each other and preview the scene,
// what a store writes back, the file buttons, the name edit, the viewer option of a flat scene
// and the page's layout by the frame's excess.
#include "core/CProgramSettings.h"
#include "core/CViewerBase.h"
#include "core/ViewerRecords.h"
#include "editor/common/CPageContext.h"
#include "editor/common/CToolState.h"
#include "editor/common/SceneViewLimits.h"
#include "editor/pages/settings/CSceneSettingsPage.h"
#include "editor/pages/settings/CSliderPanelDlg.h"
#include "model/CFigureList.h"
#include "model/skin/CViewerControl.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/gfx/Bitmap.h"
#include "platform/imaging/Image.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "tests/editor/support/EditorFakes.h"
#include "tests/model/support/FakeElementServices.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WxTestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Keeps every record the page has the shell show, as the adjust step left it.
class PreviewShell : public editortest::FakeShell {
public:
    // The shell normally fills the record from the scene and then lets the page adjust it. This
    // one starts from marker values, so a test can tell which fields the page wrote.
    void ShowSceneInViewer(const std::string& path, CViewerBase& viewer,
                           const SceneViewAdjust& adjust) override {
        CViewerSceneInfo record;
        record.imagePath = path;
        // -999 lies outside the angles and options used here. A field that still holds it was left
        // as the shell would have given it.
        record.initialPan = record.initialTilt = record.initialFov = -999;
        record.minPan = record.maxPan = record.minTilt = record.maxTilt = -999;
        record.minFov = record.maxFov = record.viewerOption = -999;
        // The page may pass no adjust step, which means the stored scene is shown as it is.
        if (adjust) adjust(record);
        shown.push_back({record.imagePath, record.initialPan, record.initialTilt, record.initialFov,
                         record.minPan, record.maxPan, record.minTilt, record.maxTilt,
                         record.minFov, record.maxFov, record.viewerOption});
        // The address is kept to check which of the context's viewers was asked to show the scene.
        viewers.push_back(&viewer);
    }
    struct Shown {
        std::string imagePath;
        int initialPan, initialTilt, initialFov, minPan, maxPan, minTilt, maxTilt, minFov, maxFov,
            viewerOption;
    };
    std::vector<Shown> shown;
    std::vector<CViewerBase*> viewers;
};

// The null viewer has no window, but the layout test needs a rectangle to measure. This one puts a
// plain child window where the page asks for its viewer.
class ViewerWindow : public editortest::NullViewer {
public:
    void Create(platform::ui::WindowHandle parent, const platform::gfx::Rect& rect) override {
        window = new wxWindow(static_cast<wxWindow*>(parent), wxID_ANY,
                              wxPoint(rect.left, rect.top), wxSize(rect.Width(), rect.Height()));
    }
    bool Destroy() override {
        // Destroy may come before Create or twice. Clearing the pointer makes the second call do
        // nothing.
        if (window) window->Destroy();
        window = nullptr;
        return true;
    }
    platform::ui::WindowHandle GetHwnd() const override { return window; }
    wxWindow* window = nullptr;
};

constexpr const char* kGlobe = "\\tour\\globe.jpg";

// Builds the real page over fakes for the shell, the other pages, the viewers and the dialogs. A
// test sets up scenes and, where ranges depend on it, the skin's viewer; then it calls Open, moves
// controls, calls the page's handlers itself and reads the labels, the previews and the stored
// scene.
class SceneSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here skips the test body but not TearDown, which is why TearDown
        // checks the page and the frame for null.
        ASSERT_TRUE(bvtest::WxEnvironment::Started()) << "no display for the toolkit";
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
        // The frame is not shown. IsShown on a control reports the control's own flag, so
        // visibility can still be tested.
        frame = new wxFrame(nullptr, wxID_ANY, "settings", wxDefaultPosition, wxSize(820, 460));
        folder = platform::fs::MakeTempFolder("bvsettings");
        // Kind 0 is a sphere, and its ranges do not depend on a picture, so no file is written for
        // this path.
        CScene& globe = AddScene(kGlobe, 0);
        globe.SetName("Globe");
        globe.SetSound("\\tour\\sounds\\wind.au");
        globe.SetDescription("First line\nsecond line");
        globe.SetLoadingMode(2);
        // The loading mode and the speed are set away from zero so that a load which skipped them
        // would be noticed.
        globe.SetSpeed(-35);
    }
    void TearDown() override {
        // The page is a child of the frame, so it goes first; destroying the frame would take the
        // page with it. Both go before the project and the viewers, which the page refers to until
        // its end.
        if (page) page->Destroy();
        if (frame) frame->Destroy();
        platform::resources::SetCurrentResourceLibrary(nullptr);
        platform::fs::RemoveTree(folder);
    }
    CScene& AddScene(const std::string& path, int kind) {
        auto scene = std::make_unique<CScene>();
        scene->SetImagePath(path);
        scene->SetKind(kind);
        project.GetScenes().push_back(std::move(scene));
        // The project holds the scene by pointer, so the reference stays good when more scenes are
        // added.
        return *project.GetScenes().back();
    }
    // A picture of the size beside the test, as a scene's image.
    std::string Picture(const std::string& name, int width, int height) {
        const std::string path = platform::fs::Join(folder, name);
        // A real file is needed because the ranges of cylinders and flat pictures depend on the
        // size of the picture.
        platform::imaging::WriteJpegFile(path, platform::gfx::Bitmap(width, height), 80);
        return path;
    }
    // Puts a viewer of this size into the skin. It has to be there before Open, since the load
    // works out the ranges from its width and height.
    void SetViewerControl(int width, int height) {
        auto viewer = std::make_unique<CViewerControl>();
        viewer->SetBounds(0, 0, width, height);
        project.GetSkinControls().Add(std::move(viewer));
    }
    // Creates the page and shows the scene as the list panel's selection does.
    void Open(const std::string& path) {
        // The page gets the recording viewer first and the other one for the two remaining places,
        // so a preview sent to the wrong viewer shows by its address.
        page = new CSceneSettingsPage(
            CPageContext(project, settings, tools, {&viewer, &other, &other}, boxes, shell, pages));
        page->CreatePage(frame);
        // The list is marked and synced before the selection, because the scenes were added behind
        // its back and SelectScene needs to find the path among them.
        page->GetListPanel().MarkChanged();
        page->SyncSceneList();
        page->SelectScene(path);
        // A fatal failure in a helper ends only the helper. The tests therefore call Open inside
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(page->GetScenePath(), path);
        // The load itself previews the scene, possibly more than once, so later counts are taken
        // from here.
        opened = shell.shown.size();
    }
    // The path must be that of a scene in the project, as the result is used without a null check.
    CScene& Scene(const std::string& path) { return *project.FindScene(path); }
    wxSlider& Slider(int id) { return bvwx::Control<wxSlider>(*page, id); }
    std::string Label(int id) {
        return bvwx::Utf8(bvwx::Control<wxStaticText>(*page, id).GetLabel());
    }
    std::string Text(int id) { return bvwx::Utf8(bvwx::Control<wxTextCtrl>(*page, id).GetValue()); }
    void Type(int id, const std::string& text) {
        // ChangeValue sends no text event, so the page learns of the typing when a test stores the
        // scene or calls a handler.
        bvwx::Control<wxTextCtrl>(*page, id).ChangeValue(wxString::FromUTF8(text));
    }
    wxChoice& Choice(int id) { return bvwx::Control<wxChoice>(*page, id); }
    // Moves the slider as a drag does and lets the page hear of it.
    void Drag(int id, int value) {
        // Setting the value from code raises no scroll event, so the handler is called by hand
        // with the id of the slider.
        Slider(id).SetValue(value);
        page->OnHScroll(id);
    }
    // The three rows of a group as the page shows them: value, left end, right end.
    std::vector<std::string> Row(int value, int left, int right) {
        return {Label(value), Label(left), Label(right)};
    }
    using Strings = std::vector<std::string>;

    modeltest::FakeElementServices services;
    // The element services are put in place before the skin's viewer control is made, and they
    // outlast the project that holds it.
    ScopedElementServices installedServices{services};
    platform::ui::ScriptedModalServices boxes;
    platform::ui::ScopedModalServices installed{boxes};
    CProject project;
    CProgramSettings settings;
    shell::CToolState tools;
    ViewerWindow viewer;
    ViewerWindow other;
    PreviewShell shell;
    editortest::FakePages pages;
    wxFrame* frame = nullptr;
    CSceneSettingsPage* page = nullptr;
    std::string folder;
    // The scenes the shell was asked to show until the page showed the opened one.
    std::size_t opened = 0;
};

TEST_F(SceneSettings, ASphereFillsTheFieldsAndTheGroupsAroundItsInitialView) {
    ASSERT_NO_FATAL_FAILURE(Open(kGlobe));
    EXPECT_EQ(Text(res::kSceneSettingsName), "Globe");
    EXPECT_EQ(Text(res::kSceneSettingsSound), "/tour/sounds/wind.au") << "the native form";
    EXPECT_EQ(Text(res::kSceneSettingsDescription), "First line\nsecond line");
    EXPECT_EQ(Choice(res::kSceneSettingsLoadingMode).GetSelection(), 2);
    EXPECT_EQ(Choice(res::kSceneSettingsViewerOption).GetSelection(), 0);
    EXPECT_FALSE(Choice(res::kSceneSettingsViewerOption).IsEnabled()) << "flat scenes only";
    EXPECT_EQ(Slider(res::kSceneSettingsSpeed).GetValue(), -35);
    EXPECT_TRUE(Slider(res::kSceneSettingsSpeed).IsEnabled());
    // The speed slider runs to both sides of zero, and the sign of -35 survives the load.
    EXPECT_EQ(Slider(res::kSceneSettingsSpeed).GetMin(), -100);
    EXPECT_EQ(Slider(res::kSceneSettingsSpeed).GetMax(), 100);
    // The panel with the two centre sliders belongs to flat scenes and stays hidden for a sphere.
    EXPECT_FALSE(page->GetSliderPanel()->IsShown());
    ASSERT_GE(shell.shown.size(), 1u);
    // The preview goes to the first viewer of the context.
    EXPECT_EQ(shell.viewers.back(), &viewer);
    EXPECT_EQ(shell.shown.back().imagePath, kGlobe);
    EXPECT_EQ(shell.shown.back().initialPan, -999) << "the stored scene, unchanged";

    // The default sphere: pan -180 / 0 / 180.
    EXPECT_EQ(Slider(res::kSceneSettingsMinPanSlider).GetMin(), -180);
    // The sliders of the two limits meet at the initial value: the minimum runs from -180 to 0 and
    // the maximum from 0 to 180. The initial value has the whole range to itself.
    EXPECT_EQ(Slider(res::kSceneSettingsMinPanSlider).GetMax(), 0);
    EXPECT_EQ(Slider(res::kSceneSettingsMaxPanSlider).GetMin(), 0);
    EXPECT_EQ(Slider(res::kSceneSettingsMaxPanSlider).GetMax(), 180);
    EXPECT_EQ(Slider(res::kSceneSettingsInitialPanSlider).GetMin(), -180);
    EXPECT_EQ(Slider(res::kSceneSettingsInitialPanSlider).GetMax(), 180);
    EXPECT_EQ(Row(res::kSceneSettingsMinPanValue, res::kSceneSettingsMinPanLeftEnd,
                  res::kSceneSettingsMinPanRightEnd),
              (Strings{"-180", "-180", "0"}));
    EXPECT_EQ(Row(res::kSceneSettingsInitialPanValue, res::kSceneSettingsInitialPanLeftEnd,
                  res::kSceneSettingsInitialPanRightEnd),
              (Strings{"0", "-180", "180"}));
    EXPECT_EQ(Row(res::kSceneSettingsMaxPanValue, res::kSceneSettingsMaxPanLeftEnd,
                  res::kSceneSettingsMaxPanRightEnd),
              (Strings{"180", "0", "180"}));
    // The field of view does not start at zero: the initial 100 stands between the general bounds
    // of 30 and 150.
    EXPECT_EQ(Row(res::kSceneSettingsInitialFovValue, res::kSceneSettingsInitialFovLeftEnd,
                  res::kSceneSettingsInitialFovRightEnd),
              (Strings{"100", "30", "150"}));
    // The left end of the maximum is the initial tilt, here 0, by the same rule as for the pan.
    EXPECT_EQ(Row(res::kSceneSettingsMaxTiltValue, res::kSceneSettingsMaxTiltLeftEnd,
                  res::kSceneSettingsMaxTiltRightEnd),
              (Strings{"90", "0", "90"}));
}

// A 4000 x 600 cylinder in the skin's 200 x 100 viewer: tilt within 25 degrees either way, the
// field of view from 30 to 86.
TEST_F(SceneSettings, ACylinderRangesByItsPictureAndTheViewer) {
    SetViewerControl(200, 100);
    const std::string drum = Picture("drum.jpg", 4000, 600);
    CScene& scene = AddScene(drum, 1);
    // The stored limits equal those the sizes give, so the load has nothing to narrow except the
    // initial field of view.
    scene.SetMinTilt(-25);
    scene.SetMaxTilt(25);
    scene.SetMaxFov(86);
    ASSERT_NO_FATAL_FAILURE(Open(drum));
    EXPECT_EQ(Slider(res::kSceneSettingsInitialTiltSlider).GetMin(), -25);
    EXPECT_EQ(Slider(res::kSceneSettingsInitialTiltSlider).GetMax(), 25);
    EXPECT_EQ(Slider(res::kSceneSettingsInitialFovSlider).GetMin(), 30);
    EXPECT_EQ(Slider(res::kSceneSettingsInitialFovSlider).GetMax(), 86);
    // The left end is the initial value and the right end is the limit of the cylinder. With the
    // initial value brought down to 86 both are the same, and the slider has one value left.
    EXPECT_EQ(Row(res::kSceneSettingsMaxFovValue, res::kSceneSettingsMaxFovLeftEnd,
                  res::kSceneSettingsMaxFovRightEnd),
              (Strings{"86", "86", "86"}))
        << "the initial 100 was taken at the nearer bound, 86";
}

// A stored initial pan of -200 and a skin viewer so narrow that the cylinder's field of view
// limit lies below 30: the initial values are taken at the nearer bound, no range is
// inverted, and the one-value ranges hold their position through a drag and a store.
TEST_F(SceneSettings, StoredValuesBeyondTheBoundsAreTakenAtTheNearerBound) {
    // A viewer 20 wide and 200 high over a strip 100 high gives the cylinder a very narrow limit,
    // below the lower bound of 30.
    SetViewerControl(20, 200);
    const std::string strip = Picture("strip.jpg", 4000, 100);
    CScene& scene = AddScene(strip, 3);
    scene.SetInitialPan(-200);
    scene.SetMinPan(-180);
    scene.SetMaxPan(180);
    scene.SetInitialFov(100);
    scene.SetMinFov(30);
    scene.SetMaxFov(120);
    ASSERT_NO_FATAL_FAILURE(Open(strip));
    EXPECT_EQ(Label(res::kSceneSettingsInitialPanValue), "-180");
    // The initial pan is taken at -180, and it is also the upper end of the minimum's slider, so
    // that slider's range shrinks to the single value -180.
    EXPECT_EQ(Row(res::kSceneSettingsMinPanValue, res::kSceneSettingsMinPanLeftEnd,
                  res::kSceneSettingsMinPanRightEnd),
              (Strings{"-180", "-180", "-180"}));
    // The upper bound cannot fall below the lower one, so the whole group ends at 30, including
    // the stored maximum of 120.
    for (const int id : {res::kSceneSettingsMinFovValue, res::kSceneSettingsInitialFovValue,
                         res::kSceneSettingsMaxFovValue, res::kSceneSettingsMaxFovLeftEnd,
                         res::kSceneSettingsMaxFovRightEnd}) {
        EXPECT_EQ(Label(id), "30") << id;
    }
    for (const int id : {res::kSceneSettingsMinPanSlider, res::kSceneSettingsMinFovSlider,
                         res::kSceneSettingsInitialFovSlider, res::kSceneSettingsMaxFovSlider}) {
        // A minimum above the maximum is not a valid range for a toolkit slider, so the order of
        // the two ends is checked for the ranges that collapsed.
        EXPECT_LE(Slider(id).GetMin(), Slider(id).GetMax()) << id;
    }

    // A slider of one value is moved as far as its toolkit lets it: it goes back.
    Drag(res::kSceneSettingsMinPanSlider, -179);
    EXPECT_EQ(Slider(res::kSceneSettingsMinPanSlider).GetValue(), -180);
    EXPECT_EQ(Label(res::kSceneSettingsMinPanValue), "-180");
    // The preview carries the held value and not the -179 the thumb was moved to.
    EXPECT_EQ(shell.shown.back().initialPan, -180);
    EXPECT_EQ(shell.shown.back().minPan, -180);
    // The initial field of view is also down to one value, so the move to 31 previews 30.
    Drag(res::kSceneSettingsInitialFovSlider, 31);
    EXPECT_EQ(shell.shown.back().initialFov, 30);

    page->StoreScene();
    // The store writes what the page shows: -200 becomes -180 and the maximum field of view falls
    // from 120 to 30, while the maximum pan was within its bounds and keeps 180.
    EXPECT_EQ(scene.GetInitialPan(), -180);
    EXPECT_EQ(scene.GetMinPan(), -180);
    EXPECT_EQ(scene.GetMaxPan(), 180);
    EXPECT_EQ(scene.GetMinFov(), 30);
    EXPECT_EQ(scene.GetInitialFov(), 30);
    EXPECT_EQ(scene.GetMaxFov(), 30);
}

TEST_F(SceneSettings, MovingTheInitialValueNarrowsTheLimitsAndTheStoreWritesWhereTheyStopped) {
    Scene(kGlobe).SetMinPan(-50);
    ASSERT_NO_FATAL_FAILURE(Open(kGlobe));
    // The initial slider is not held by the stored minimum of -50. Going to -100 pushes the
    // minimum along, since it may not lie above the initial value.
    Drag(res::kSceneSettingsInitialPanSlider, -100);
    EXPECT_EQ(Slider(res::kSceneSettingsMinPanSlider).GetValue(), -100);
    EXPECT_EQ(Slider(res::kSceneSettingsMinPanSlider).GetMax(), -100);
    // The maximum keeps its value of 180; only the lower end of its slider follows the initial
    // value.
    EXPECT_EQ(Slider(res::kSceneSettingsMaxPanSlider).GetMin(), -100);
    EXPECT_EQ(Row(res::kSceneSettingsMinPanValue, res::kSceneSettingsMinPanLeftEnd,
                  res::kSceneSettingsMinPanRightEnd),
              (Strings{"-100", "-180", "-100"}));
    EXPECT_EQ(Row(res::kSceneSettingsMaxPanValue, res::kSceneSettingsMaxPanLeftEnd,
                  res::kSceneSettingsMaxPanRightEnd),
              (Strings{"180", "-100", "180"}));
    EXPECT_EQ(Label(res::kSceneSettingsInitialPanValue), "-100");
    EXPECT_EQ(Scene(kGlobe).GetMinPan(), -50) << "a move changes no scene";
    page->StoreScene();
    // The old -50 is gone: the store writes where the minimum was pushed to, not where it was
    // loaded.
    EXPECT_EQ(Scene(kGlobe).GetMinPan(), -100);
    EXPECT_EQ(Scene(kGlobe).GetInitialPan(), -100);
    EXPECT_EQ(Scene(kGlobe).GetMaxPan(), 180);
}

// Which value each move previews: a limit's slider shows that limit, every other slider of its
// group's the initial value; the record always carries the six limits.
struct PreviewCase {
    // The fields are the name of the test, the slider with the value it is moved to, and the three
    // initial values the preview should then carry.
    const char* name;
    int slider;
    int value;
    int pan, tilt, fov;
};

class SceneSettingsPreview : public SceneSettings,
                             public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(SceneSettingsPreview, ShowsTheMovedLimitOrTheInitialValues) {
    // A tilt of 10 tells the scene's own initial tilt from a zero. In the case maximum_tilt the
    // preview shows 40 in its place, in the others 10.
    Scene(kGlobe).SetInitialTilt(10);
    ASSERT_NO_FATAL_FAILURE(Open(kGlobe));
    const PreviewCase& c = GetParam();
    Drag(c.slider, c.value);
    // One move asks for exactly one preview.
    ASSERT_EQ(shell.shown.size(), opened + 1);
    const PreviewShell::Shown& record = shell.shown.back();
    EXPECT_EQ(record.imagePath, kGlobe);
    EXPECT_EQ(record.initialPan, c.pan);
    EXPECT_EQ(record.initialTilt, c.tilt);
    EXPECT_EQ(record.initialFov, c.fov);
    // Among the limits only the moved one differs from the sphere's default. The minimum tilt and
    // minimum field of view have no case of their own and so stay fixed.
    EXPECT_EQ(record.minPan, c.slider == res::kSceneSettingsMinPanSlider ? c.value : -180);
    EXPECT_EQ(record.maxTilt, c.slider == res::kSceneSettingsMaxTiltSlider ? c.value : 90);
    EXPECT_EQ(record.minTilt, -90);
    EXPECT_EQ(record.minFov, 30);
    EXPECT_EQ(record.maxFov, c.slider == res::kSceneSettingsMaxFovSlider ? c.value : 150);
    EXPECT_EQ(record.viewerOption, -999) << "the stored option, as the shell gives it";
    // The end of the drag comes from the same slider and shows the same.
    page->OnHScroll(c.slider);
    EXPECT_EQ(shell.shown.back().initialPan, c.pan);
    EXPECT_EQ(shell.shown.back().initialTilt, c.tilt);
}

INSTANTIATE_TEST_SUITE_P(
    Sliders, SceneSettingsPreview,
    ::testing::Values(
        PreviewCase{"minimum_pan", res::kSceneSettingsMinPanSlider, -120, -120, 10, 100},
        PreviewCase{"maximum_pan", res::kSceneSettingsMaxPanSlider, 150, 150, 10, 100},
        PreviewCase{"maximum_tilt", res::kSceneSettingsMaxTiltSlider, 40, 0, 40, 100},
        PreviewCase{"initial_fov", res::kSceneSettingsInitialFovSlider, 70, 0, 10, 70},
        PreviewCase{"maximum_fov", res::kSceneSettingsMaxFovSlider, 130, 0, 10, 130}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneSettings, TheSpeedSliderPreviewsNothing) {
    ASSERT_NO_FATAL_FAILURE(Open(kGlobe));
    Drag(res::kSceneSettingsSpeed, 50);
    // The handler was called for this slider too, yet the count is that of the load. The new speed
    // waits in the control until the store.
    EXPECT_EQ(shell.shown.size(), opened);
    page->StoreScene();
    EXPECT_EQ(Scene(kGlobe).GetSpeed(), 50);
}

TEST_F(SceneSettings, AStoreAfterALoadChangesNothingAndAfterADeleteWritesNothing) {
    CScene& globe = Scene(kGlobe);
    // The nine values are all different, so two limits exchanged on the way in or out would show
    // in the comparison below.
    globe.SetMinPan(-170);
    globe.SetInitialPan(-20);
    globe.SetMaxPan(160);
    globe.SetMinTilt(-45);
    globe.SetInitialTilt(5);
    globe.SetMaxTilt(60);
    globe.SetMinFov(40);
    globe.SetInitialFov(80);
    globe.SetMaxFov(140);
    CScene& relative = AddScene("\\tour\\yard.jpg", 4);
    relative.SetSound(".\\sounds\\birds.au");
    relative.SetLoadingMode(1);
    ASSERT_NO_FATAL_FAILURE(Open(kGlobe));
    page->StoreScene();
    EXPECT_EQ(globe.GetName(), "Globe");
    // The path was shown with slashes and comes back with backslashes; a round trip must not
    // change it.
    EXPECT_EQ(globe.GetSound(), "\\tour\\sounds\\wind.au");
    EXPECT_EQ(globe.GetDescription(), "First line\nsecond line");
    EXPECT_EQ(globe.GetLoadingMode(), 2);
    EXPECT_EQ(globe.GetViewerOption(), 0);
    EXPECT_EQ(globe.GetSpeed(), -35);
    const std::vector<float> stored = {
        globe.GetMinPan(),  globe.GetInitialPan(),  globe.GetMaxPan(),
        globe.GetMinTilt(), globe.GetInitialTilt(), globe.GetMaxTilt(),
        globe.GetMinFov(),  globe.GetInitialFov(),  globe.GetMaxFov()};
    EXPECT_EQ(stored, (std::vector<float>{-170, -20, 160, -45, 5, 60, 40, 80, 140}));

    // Another scene is chosen: the first is stored, the second shown; its relative sound
    // comes back as it was.
    page->SelectScene("\\tour\\yard.jpg");
    EXPECT_EQ(Text(res::kSceneSettingsSound), "./sounds/birds.au");
    page->StoreScene();
    EXPECT_EQ(relative.GetSound(), ".\\sounds\\birds.au");
    EXPECT_EQ(relative.GetLoadingMode(), 1);

    // The scene goes: what is typed afterwards reaches no scene.
    Type(res::kSceneSettingsName, "Typed after the delete");
    // Forgetting cuts the page off from the scene but does not remove it from the project, so its
    // fields can still be read afterwards.
    page->ForgetScene(relative);
    page->StoreScene();
    EXPECT_EQ(relative.GetName(), "");
    // The page does not fall back to the scene it showed before, so the typed name does not land
    // there either.
    EXPECT_EQ(globe.GetName(), "Globe");
}

TEST_F(SceneSettings, StoringWritesTheTypedFieldsBackInTheInsideForm) {
    ASSERT_NO_FATAL_FAILURE(Open(kGlobe));
    Type(res::kSceneSettingsName, "Grand hall");
    // The path is typed in the native form, and the store turns its slashes into backslashes.
    Type(res::kSceneSettingsSound, "/media/sounds/echo.au");
    // Line ends are stored as typed: this text keeps its carriage return, while the fixture's own
    // description came back with a bare line feed.
    Type(res::kSceneSettingsDescription, "A hall\r\nwith echoes");
    Choice(res::kSceneSettingsLoadingMode).SetSelection(0);
    page->StoreScene();
    const CScene& globe = Scene(kGlobe);
    EXPECT_EQ(globe.GetName(), "Grand hall");
    EXPECT_EQ(globe.GetSound(), "\\media\\sounds\\echo.au");
    EXPECT_EQ(globe.GetDescription(), "A hall\r\nwith echoes");
    EXPECT_EQ(globe.GetLoadingMode(), 0);
}

// A 200 x 100 flat picture in a 100 x 50 viewer, stored as not movable.
class FlatSceneSettings : public SceneSettings {
protected:
    void SetUp() override {
        // The base part comes first: the picture needs its folder and the page needs its frame.
        SceneSettings::SetUp();
        SetViewerControl(100, 50);
        plan = Picture("plan.jpg", 200, 100);
        CScene& flat = AddScene(plan, CScene::kFlatKind);
        // The centre may run from 50 to 150 across and from 25 to 75 down, half a viewer from each
        // edge, so 120 and 30 are valid and load unchanged.
        flat.SetInitialPan(120);
        flat.SetInitialTilt(30);
        flat.SetViewerOption(0);
        flat.SetSpeed(20);
        // The tests below call Panel() at once, so a failed load has to stop them here.
        ASSERT_NO_FATAL_FAILURE(Open(plan));
    }
    CSliderPanelDlg& Panel() { return *page->GetSliderPanel(); }
    std::string plan;
};

TEST_F(FlatSceneSettings, TheViewerOptionEnablesTheSlidersAndPreviewsWithTheChosenOption) {
    EXPECT_TRUE(Panel().IsShown());
    EXPECT_TRUE(Choice(res::kSceneSettingsViewerOption).IsEnabled());
    // With option 0 the view cannot be moved, so the centre sliders and the speed have nothing to
    // act on and are disabled. The panel itself stays visible.
    EXPECT_FALSE(Panel().PanSlider().IsEnabled());
    EXPECT_FALSE(Panel().TiltSlider().IsEnabled());
    EXPECT_FALSE(Slider(res::kSceneSettingsSpeed).IsEnabled());
    // A sample from the three groups of a sphere or cylinder: captions, sliders and end labels are
    // hidden together.
    for (const int id : {res::kSceneSettingsPanCaption, res::kSceneSettingsMinPanSlider,
                         res::kSceneSettingsInitialTiltLeftEnd, res::kSceneSettingsMaxFovRightEnd,
                         res::kSceneSettingsFovCaption, res::kSceneSettingsMinTiltCaption}) {
        EXPECT_FALSE(bvwx::Control(*page, id).IsShown()) << id;
    }

    const std::size_t before = shell.shown.size();
    // Selecting from code raises no event, so the page's handler is called directly afterwards.
    Choice(res::kSceneSettingsViewerOption).SetSelection(1);
    page->OnViewerOptionChanged();
    EXPECT_TRUE(Panel().PanSlider().IsEnabled());
    EXPECT_TRUE(Panel().TiltSlider().IsEnabled());
    EXPECT_TRUE(Slider(res::kSceneSettingsSpeed).IsEnabled());
    ASSERT_EQ(shell.shown.size(), before + 1) << "the panel refreshed the preview";
    // The preview takes the option from the control, although the scene still holds 0. For a
    // sphere this field was left alone.
    EXPECT_EQ(shell.shown.back().viewerOption, 1);
    EXPECT_EQ(shell.shown.back().initialPan, 120);
    EXPECT_EQ(Scene(plan).GetViewerOption(), 0) << "stored only by a store";

    Choice(res::kSceneSettingsViewerOption).SetSelection(0);
    page->OnViewerOptionChanged();
    EXPECT_FALSE(Panel().PanSlider().IsEnabled());
    EXPECT_FALSE(Slider(res::kSceneSettingsSpeed).IsEnabled());
    EXPECT_EQ(shell.shown.back().viewerOption, 0);
}

TEST_F(FlatSceneSettings, AStoreWritesTheViewCentreAndKeepsTheOtherSevenValues) {
    CScene& flat = Scene(plan);
    // A flat scene has no sliders for these seven values. They are copied before the store so that
    // a write from hidden controls would be found.
    const std::vector<float> others = {flat.GetMinPan(),  flat.GetMaxPan(), flat.GetMinTilt(),
                                       flat.GetMaxTilt(), flat.GetMinFov(), flat.GetInitialFov(),
                                       flat.GetMaxFov()};
    Choice(res::kSceneSettingsViewerOption).SetSelection(1);
    page->OnViewerOptionChanged();
    Panel().PanSlider().SetValue(60);
    // The panel has its own handler, which brings the label and the preview up to the slider's 60.
    Panel().OnHScroll();
    page->StoreScene();
    EXPECT_EQ(flat.GetInitialPan(), 60);
    // The tilt slider was not touched, so its loaded 30 is written back.
    EXPECT_EQ(flat.GetInitialTilt(), 30);
    EXPECT_EQ(flat.GetViewerOption(), 1);
    EXPECT_EQ(others, (std::vector<float>{flat.GetMinPan(), flat.GetMaxPan(), flat.GetMinTilt(),
                                          flat.GetMaxTilt(), flat.GetMinFov(), flat.GetInitialFov(),
                                          flat.GetMaxFov()}));

    // The value labels are read for their leading digits.
    bvwx::Control<wxStaticText>(Panel(), res::kSliderPanelPanValue).SetLabel("12abc");
    // The store reads the labels and not the sliders, so it writes 12 although the pan slider
    // still stands at 60. A text with no digits counts as 0.
    bvwx::Control<wxStaticText>(Panel(), res::kSliderPanelTiltValue).SetLabel("");
    page->StoreScene();
    EXPECT_EQ(flat.GetInitialPan(), 12);
    EXPECT_EQ(flat.GetInitialTilt(), 0);
}

// The scene list re-kinds the shown flat picture to a sphere: the shell lets the page go of it
// as after a delete, and a store then leaves the sphere's defaults alone, in place of writing
// the flat picture's centre and option over them.
TEST_F(FlatSceneSettings, AfterAKindChangeAStoreKeepsTheNewKindsDefaults) {
    CScene& flat = Scene(plan);
    // The handler is not called: the option and the typed name stay in the controls as edits that
    // a store would otherwise write.
    Choice(res::kSceneSettingsViewerOption).SetSelection(1);
    Type(res::kSceneSettingsName, "Typed for the flat picture");
    // This sets the kind and the nine view values, as the scene list does when it changes a kind.
    // The page still shows the flat picture at this point.
    scenes::SetDefaultViewLimits(flat, 0, scenes::ViewDefaultsInput{});
    const std::vector<float> sphere = {flat.GetMinPan(),  flat.GetInitialPan(),  flat.GetMaxPan(),
                                       flat.GetMinTilt(), flat.GetInitialTilt(), flat.GetMaxTilt(),
                                       flat.GetMinFov(),  flat.GetInitialFov(),  flat.GetMaxFov()};
    // This has to come before the store. Without it the page would still point at the scene and
    // write the centre 120, 30 and option 1 into a sphere.
    page->ForgetScene(flat);
    page->StoreScene();
    EXPECT_EQ(flat.GetKind(), 0);
    EXPECT_EQ(sphere,
              (std::vector<float>{flat.GetMinPan(), flat.GetInitialPan(), flat.GetMaxPan(),
                                  flat.GetMinTilt(), flat.GetInitialTilt(), flat.GetMaxTilt(),
                                  flat.GetMinFov(), flat.GetInitialFov(), flat.GetMaxFov()}));
    // The plain numbers show that the copy above was taken of sphere defaults and not of the flat
    // picture's unchanged values.
    EXPECT_EQ(sphere, (std::vector<float>{-180, 0, 180, -90, 0, 90, 30, 100, 150}));
    EXPECT_EQ(flat.GetViewerOption(), 0);
    EXPECT_NE(flat.GetName(), "Typed for the flat picture");
}

// A picture side no longer than the viewer's gives a slider that stays where the scene put
// its view, enabled or not.
TEST_F(SceneSettings, AFlatSliderOfOneValueHoldsItsPositionWhenEnabled) {
    // The viewer is larger than the picture both ways, so there is no room to move the view and
    // each slider has one value.
    SetViewerControl(400, 300);
    const std::string small = Picture("small.jpg", 200, 100);
    CScene& flat = AddScene(small, CScene::kFlatKind);
    flat.SetInitialPan(100);
    flat.SetInitialTilt(50);
    flat.SetViewerOption(1);
    ASSERT_NO_FATAL_FAILURE(Open(small));
    CSliderPanelDlg& panel = *page->GetSliderPanel();
    // Enabling depends on the viewer option and not on the size of the range.
    EXPECT_TRUE(panel.PanSlider().IsEnabled());
    // One step is as far as a toolkit slider may give way. The handler must put the thumb back and
    // keep the label and the preview at 100.
    panel.PanSlider().SetValue(101);
    panel.OnHScroll();
    EXPECT_EQ(panel.PanSlider().GetValue(), 100);
    EXPECT_EQ(panel.PanText(), "100");
    EXPECT_EQ(shell.shown.back().initialPan, 100);
    page->StoreScene();
    EXPECT_EQ(flat.GetInitialPan(), 100);
}

TEST_F(SceneSettings, TheSoundButtonShowsTheChosenFileAndRemembersItsFolder) {
    // As with pictures, the setting holds a file path and the dialog opens in its folder.
    settings.SetSoundFolder("\\media\\old\\x.au");
    ASSERT_NO_FATAL_FAILURE(Open(kGlobe));
    // The cancelled dialog comes first, so the second request also proves that a cancel left the
    // remembered folder alone.
    boxes.QueueFileDialogAnswer(std::nullopt);
    page->OnChooseSound();
    EXPECT_EQ(Text(res::kSceneSettingsSound), "/tour/sounds/wind.au") << "cancelled";
    boxes.QueueFileDialogAnswer(std::vector<std::string>{"\\media\\new\\bell.au"});
    page->OnChooseSound();
    ASSERT_EQ(boxes.FileDialogs().size(), 2u);
    const platform::ui::FileDialogRequest request = boxes.FileDialogs()[1];
    EXPECT_EQ(request.title, platform::resources::LoadString(res::kStrSoundFileTitle));
    EXPECT_EQ(request.initialFolder, "\\media\\old");
    ASSERT_EQ(request.filters.size(), 1u);
    EXPECT_EQ(request.filters[0].second, "*.au");
    EXPECT_FALSE(request.allowMultiple);
    EXPECT_EQ(Text(res::kSceneSettingsSound), "/media/new/bell.au");
    // The setting now holds the folder without the file name, and it changes at once, before the
    // scene is stored.
    EXPECT_EQ(settings.GetSoundFolder(), "\\media\\new");
    EXPECT_EQ(Scene(kGlobe).GetSound(), "\\tour\\sounds\\wind.au") << "taken by a store";
    page->StoreScene();
    EXPECT_EQ(Scene(kGlobe).GetSound(), "\\media\\new\\bell.au");
}

TEST_F(SceneSettings, TheTextButtonLoadsTheFileUpToItsZeroByte) {
    const std::string notes = platform::fs::Join(folder, "notes.txt");
    // The length is given because a view made from the literal alone would stop at the zero byte,
    // and the file has to hold text beyond it.
    platform::fs::WriteFileAtomic(notes, std::string_view("Line one\r\nline \xE9two\0hidden", 25));
    ASSERT_NO_FATAL_FAILURE(Open(kGlobe));
    // The first answer names a file that does not exist. The description must stay and not be
    // emptied.
    boxes.QueueFileDialogAnswer(std::vector<std::string>{platform::fs::Join(folder, "gone.txt")});
    page->OnChooseText();
    EXPECT_EQ(Text(res::kSceneSettingsDescription), "First line\nsecond line") << "no such file";
    boxes.QueueFileDialogAnswer(std::vector<std::string>{notes});
    page->OnChooseText();
    ASSERT_EQ(boxes.FileDialogs().size(), 2u);
    const platform::ui::FileDialogRequest request = boxes.FileDialogs()[1];
    EXPECT_EQ(request.title, platform::resources::LoadString(res::kStrTextFileTitle));
    EXPECT_EQ(request.initialFolder, "");
    ASSERT_EQ(request.filters.size(), 1u);
    EXPECT_EQ(request.filters[0].second, "*.txt");
    page->StoreScene();
    // Nothing after the zero byte is taken. The single byte E9 becomes the two UTF-8 bytes C3 A9,
    // and the carriage return stays.
    EXPECT_EQ(Scene(kGlobe).GetDescription(), "Line one\r\nline \xC3\xA9two");
}

TEST_F(SceneSettings, ANameEditRefillsTheListMarksTheScenePanelsAndSetsTheFlag) {
    AddScene("\\tour\\yard.jpg", 0).SetName("Yard");
    ASSERT_NO_FATAL_FAILURE(Open(kGlobe));
    EXPECT_FALSE(page->GetNamesChanged());
    // Opening the page may have recorded calls of its own, so they are dropped before the edit.
    pages.calls.clear();
    Type(res::kSceneSettingsName, "Atrium");
    // Leaving the field writes the name to the scene at once, without a store, because the list
    // has to show it.
    page->OnNameKillFocus();
    EXPECT_EQ(Scene(kGlobe).GetName(), "Atrium");
    EXPECT_EQ(page->GetListPanel().RowTexts(), (Strings{"Atrium", "Yard"}));
    // The three scene panels are marked, as after an add or a delete, so that other lists pick up
    // the new name.
    EXPECT_EQ(pages.Calls("mark"), (Strings{"mark 0", "mark 1", "mark 2"}));
    EXPECT_TRUE(page->GetNamesChanged());
    EXPECT_EQ(page->GetScenePath(), kGlobe);
    EXPECT_EQ(page->GetCurrentScene(), kGlobe) << "its row stays chosen";
    EXPECT_EQ(Text(res::kSceneSettingsName), "Atrium");
}

TEST_F(SceneSettings, TheFileButtonsShowTheLibrarysPicturesAndTheirTips) {
    ASSERT_NO_FATAL_FAILURE(Open(kGlobe));
    const std::optional<wxBitmap> up = bvwx::Bitmap(res::kOpenFileUpBitmap);
    // The expected size comes from this picture, so it must have loaded before the buttons are
    // compared with it.
    ASSERT_TRUE(up && up->IsOk());
    for (const auto& [id, tip] :
         {std::pair{res::kSceneSettingsChooseSound, res::kStrChooseSoundTip},
          std::pair{res::kSceneSettingsChooseText, res::kStrChooseTextTip}}) {
        auto& button = bvwx::Control<wxBitmapButton>(*page, id);
        EXPECT_EQ(button.GetBitmapLabel().GetSize(), up->GetSize()) << id;
        EXPECT_TRUE(button.GetBitmapDisabled().IsOk()) << id;
        EXPECT_EQ(bvwx::Utf8(button.GetToolTipText()), platform::resources::LoadString(tip));
        // Two missing strings would compare equal in the line above, so the tip is also checked
        // for text.
        EXPECT_FALSE(platform::resources::LoadString(tip).empty());
    }
}

TEST_F(SceneSettings, TheListGrowsDownAndTheHeadingAcrossWithTheFrame) {
    ASSERT_NO_FATAL_FAILURE(Open(kGlobe));
    // The rectangles are measured after Open, so the test checks changes against the template and
    // needs no fixed positions.
    const wxRect list = page->GetListPanel().GetRect();
    const wxRect heading = bvwx::Control(*page, res::kSceneSettingsPageBanner).GetRect();
    const wxRect viewerRect = viewer.window->GetRect();
    // The second argument is how far the frame exceeds its base size, 200 across and 100 down. The
    // list takes the height alone and the heading the width alone.
    page->LayoutPage(wxRect(0, 0, 996, 516), {200, 100});
    EXPECT_EQ(page->GetListPanel().GetRect(),
              wxRect(list.x, list.y, list.width, list.height + 100));
    EXPECT_EQ(bvwx::Control(*page, res::kSceneSettingsPageBanner).GetRect(),
              wxRect(heading.x, heading.y, heading.width + 200, heading.height));
    EXPECT_EQ(viewer.window->GetRect(), viewerRect) << "the viewer keeps its area";
}

}  // namespace
