/*
 * Checks the services object that answers figure and page code from a project, the program
 * settings and whatever is attached to it. Scene lookups and default font values go straight to
 * the project and settings objects passed at construction. Timeline, thumbnail and skin calls
 * depend on a path page, viewer host or skin surface attached by pointer, so those tests build the
 * target first and then attach it. Two of them also check the answers given while nothing is
 * attached.
 */
#include "app/CAppElementServices.h"
#include "editor/common/CToolState.h"
#include "editor/pages/path/CPathPageCore.h"
#include "platform/resources/ResourceLibrary.h"
#include "tests/editor/pages/path/PathPageHarness.h"

#include "core/CProgramSettings.h"
#include "core/ViewerRecords.h"
#include "editor/pages/skin/CSkinSurface.h"
#include "model/figure/CElement.h"
#include "model/skin/CMapControl.h"
#include "model/tourpath/CFrameFigure.h"
#include "model/tourpath/CTimeMarker.h"
#include "platform/fs/Path.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/ui/ScriptedSurfaces.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "tests/support/TestPaths.h"
#include "viewer/CViewerHost.h"

#include <gtest/gtest.h>

namespace {

// Appends a scene to the end of the project's list, which takes ownership. Call order matters,
// because the first scene added is the one GetFirstScenePath reports.
void AddScene(CProject& project, const std::string& path, const std::string& name, int kind) {
    auto scene = std::make_unique<CScene>();
    scene->SetImagePath(path);
    scene->SetName(name);
    scene->SetKind(kind);
    project.GetScenes().push_back(std::move(scene));
}

TEST(AppElementServices, AnswersFromATwoSceneProject) {
    CProject project;
    CProgramSettings settings;
    AddScene(project, "\\tour\\hall.jpg", "Hall", 1);
    AddScene(project, "\\tour\\plan.png", "Plan", 2);
    shell::CAppElementServices services(project, settings);

    EXPECT_EQ(services.GetSceneName("\\tour\\plan.png"), "Plan");
    EXPECT_EQ(services.GetSceneKind("\\tour\\plan.png"), 2);
    EXPECT_EQ(services.GetSceneKind("\\tour\\hall.jpg"), 1);
    EXPECT_EQ(services.GetSceneName("\\tour\\HALL.jpg"), "");  // paths compare exactly
    // An unknown path yields kind 0 instead of an error. The thumbnail test gives 0 to a real
    // scene, so 0 alone does not prove that a scene is missing.
    EXPECT_EQ(services.GetSceneKind("\\elsewhere.jpg"), 0);
    EXPECT_EQ(services.GetFirstScenePath(), std::optional<std::string>("\\tour\\hall.jpg"));

    // Addresses are compared, not contents: callers must receive the project's own lists, so that
    // edits made through the services land in the project.
    EXPECT_EQ(&services.GetPaths(), &project.GetPaths());
    EXPECT_EQ(&services.GetFrames(), &project.GetFrames());
}

TEST(AppElementServices, AnEmptyProjectHasNoFirstScene) {
    CProject project;
    CProgramSettings settings;
    shell::CAppElementServices services(project, settings);
    EXPECT_EQ(services.GetFirstScenePath(), std::nullopt);
    EXPECT_EQ(services.GetSceneName("\\a.jpg"), "");
    EXPECT_EQ(services.GetSceneKind("\\a.jpg"), 0);
    EXPECT_TRUE(services.GetPaths().IsEmpty());
}

TEST(AppElementServices, DefaultFontAndColourAreTheSettingsOnes) {
    CProject project;
    CProgramSettings settings;
    shell::CAppElementServices services(project, settings);
    CFontInfo font;
    font.SetName("Serif");
    font.SetSize(120);
    font.SetBold(true);
    services.SetDefaultFont(font);
    services.SetDefaultFontColor(0x123456);
    EXPECT_EQ(settings.GetDefaultFont(), font);
    EXPECT_EQ(settings.GetDefaultFontColor(), 0x123456u);

    // The opposite direction: a change made directly in the settings must show through the
    // services, which therefore cannot keep a colour of their own.
    settings.SetDefaultFontColor(0x0000FF);
    EXPECT_EQ(services.GetDefaultFontColor(), 0x0000FFu);
    EXPECT_EQ(services.GetDefaultFont().GetFaceName(), "Serif");
}

// The tour-path calls reach the page's core once it is attached; before (the driver) there is
// no marker and no editor, nothing of the timeline is visible and widening changes nothing.
TEST(AppElementServices, TourPathCallsReachTheAttachedPage) {
    CProject project;
    CProgramSettings settings;
    shell::CAppElementServices services(project, settings);
    ScopedElementServices installed{services};
    project.GetFrames().Add(std::make_unique<CTimeMarker>(30, 0, 10, 1200));
    EXPECT_EQ(services.GetTimeMarker(), nullptr) << "no marker is guessed from the list";
    EXPECT_EQ(services.GetFrameGridEditor(), nullptr);
    EXPECT_EQ(services.GetPathListEditor(), nullptr);
    // Left greater than right describes an empty range, so no position can satisfy left <= x <=
    // right while no page is attached.
    EXPECT_GT(services.GetVisibleLeft(), services.GetVisibleRight());
    services.EnsureTimelineWidth(300);
    services.ShowMarkerTime(20);
    services.RefreshPathListNames();
    EXPECT_FALSE(services.RenderFrameThumbnail(20, 1).has_value());

    platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
        platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
    shell::CToolState tools;
    platform::ui::ScriptedModalServices boxes;
    editortest::FakeShell shell;
    editortest::FakePages pages;
    editortest::NullViewer viewer;
    pathtest::RecordingPorts ports;
    {
        // The core lives in an inner block so that it is destroyed before the resource library is
        // reset below, while the tools, ports and fakes it was given still exist.
        CPathPageCore core(CPageContext(project, settings, tools, {&viewer, &viewer, &viewer},
                                        boxes, shell, pages),
                           ports, pathtest::SmallLayout());
        services.SetPathPage(&core);
        core.Initialize();
        EXPECT_EQ(services.GetTimeMarker(), core.GetTimeMarker());
        EXPECT_EQ(services.GetFrameGridEditor(), &core.GetFrameGridEditor());
        EXPECT_EQ(services.GetPathListEditor(), &core.GetPathListEditor());
        EXPECT_EQ(services.GetVisibleLeft(), 0);
        EXPECT_EQ(services.GetVisibleRight(), 650);
        // The argument acts as a lower bound, not an exact size: asking for 1550 leaves the grid
        // 2650 wide.
        services.EnsureTimelineWidth(1550);
        EXPECT_EQ(core.GetGridWindow().GetWidth(), 2650);
        // Ten units make one second and position 0 is second 1, so 200 / 10 + 1 gives 21.
        services.ShowMarkerTime(200);
        EXPECT_EQ(ports.markerTime, "21s");
        // The ruler takes the position itself, without conversion to seconds: 30 stays 30.
        services.SetRulerMarkerPos(30);
        EXPECT_EQ(core.GetRuler().GetMarkerPos(), 30);
        // The services outlive the core, so the pointer is cleared before the block ends and
        // leaves it dangling.
        services.SetPathPage(nullptr);
    }
    platform::resources::SetCurrentResourceLibrary(nullptr);
}

// A frame's thumbnail is its own row played in the hidden viewer up to its time: the other
// row's frame at the same time, and the row's later frame, leave their views out of it.
TEST(AppElementServices, RendersAFrameThumbnailThroughTheViewerHost) {
    // The scoped installers come before the host, so the scripted surfaces and boxes are in place
    // when it is created and remain until after it is destroyed.
    platform::ui::ScriptedSurfaces surfaces;
    platform::ui::ScopedSurfaceServices installSurfaces{surfaces};
    platform::ui::ScriptedModalServices boxes;
    platform::ui::ScopedModalServices installBoxes{boxes};
    const std::string sphere =
        platform::fs::FromNative(bvtest::FixturesDir() + "/viewer/sphere_64x32.bmp");
    CProject project;
    CProgramSettings settings;
    AddScene(project, sphere, "Sphere", 0);
    // Each frame is 10 wide, one second, and 20 high, one row. Its second is left / 10 + 1, so
    // left 40 is second 5, and top 0 or 20 selects the row.
    auto addFrame = [&](int left, int top, float pan) {
        auto frame = std::make_unique<CFrameFigure>(left, top, 10, 20);
        frame->SetSceneFile(sphere);
        frame->SetPan(pan);
        frame->SetFov(90);
        project.GetFrames().Add(std::move(frame));
    };
    // The frames are added out of time order and with distinct pans, so the pan left in the viewer
    // tells which frame was applied last.
    addFrame(40, 20, 100);  // second 5
    addFrame(20, 0, -90);   // second 3, the slide show's row
    addFrame(20, 20, 60);   // second 3
    addFrame(0, 20, 0);     // second 1

    CViewerHost host;
    host.Create(nullptr);
    CViewerSceneInfo record;
    record.imagePath = sphere;
    record.initialFov = 90;
    // The limits contain every pan and field of view used by the frames, so clamping cannot alter
    // the values checked below.
    record.maxPan = 180;
    record.minPan = -180;
    record.maxTilt = 90;
    record.minTilt = -90;
    record.maxFov = 120;
    record.minFov = 10;
    host.GetViewer().SetScenes({&record});
    shell::CAppElementServices services(project, settings);
    services.SetViewerHost(&host);

    // Row 20 up to second 3 plays pan 0 at second 1, then 60 at second 3. The pan of 100 comes
    // later and -90 belongs to row 0, so the viewer must end at 60.
    const std::optional<platform::gfx::Bitmap> thumbnail = services.RenderFrameThumbnail(20, 3);
    ASSERT_TRUE(thumbnail.has_value());
    EXPECT_EQ(thumbnail->GetSize(), (platform::gfx::Size{CViewerHost::kSize, CViewerHost::kSize}));
    EXPECT_NEAR(host.GetViewer().GetPan(), 60, 0.5);
    EXPECT_EQ(boxes.Boxes().size(), 0u);

    // Same second, other row: only the frame with pan -90 qualifies, which shows that the row
    // argument does the selecting.
    ASSERT_TRUE(services.RenderFrameThumbnail(0, 3).has_value());
    EXPECT_NEAR(host.GetViewer().GetPan(), -90, 0.5);
    services.SetViewerHost(nullptr);
    EXPECT_FALSE(services.RenderFrameThumbnail(20, 3).has_value());
}

// Skin window and canvas: the skin page's surface, a 400 x 300 window control InitNew'd and a
// canvas over the project's skin controls.
TEST(AppElementServices, AnswersTheSkinWindowAndCanvasFromTheAttachedSurface) {
    CProject project;
    CProgramSettings settings;
    shell::CAppElementServices services(project, settings);
    CSkinSurface surface(project.GetSkinControls());
    services.SetSkinSurface(&surface);
    EXPECT_EQ(&services.GetWindowControl(), &surface.GetWindowControl());
    EXPECT_EQ(&services.GetSkinCanvas(), &surface.GetCanvas());

    CWindowControl& window = services.GetWindowControl();
    EXPECT_EQ(window.GetWidth(), 400);
    EXPECT_EQ(window.GetHeight(), 300);
    // 270 is 30 above the bottom edge of the 300 high window.
    EXPECT_EQ(window.GetProgressBarY(), 270);  // InitNew'd at that size
    EXPECT_EQ(window.GetHScrollbarColor(), 0xC8D0D4u);

    auto map = std::make_unique<CMapControl>();
    map->SetRect(10, 20, 30, 40);
    // The map joins the project's list after the surface was built, so the snapshot can show it
    // only if the canvas reads the live list.
    project.GetSkinControls().Add(std::move(map));
    window.SetBackColor(0x00FF00);
    const platform::gfx::Bitmap shot = services.GetSkinCanvas().Snapshot();
    EXPECT_EQ(shot.GetSize(), (platform::gfx::Size{400, 300}));
    // (0, 0) lies outside the map, whose corner is at (10, 20), so it shows the window's new back
    // colour.
    EXPECT_EQ(shot.GetPixel(0, 0), 0x00FF00u);
    EXPECT_EQ(shot.GetPixel(10, 20), 0x000000u);  // the map's frame
    EXPECT_EQ(shot.GetPixel(11, 21), 0xFFFFFFu);  // and its inside
}

}  // namespace
