// The slide show follows the scene as the author last set it, in the real shell under a display
// of its own: the initial field of view of a scene is dragged on the scene settings page with
// the real pointer, and the author goes straight on to the publish page or to a preview. The
// slide show rebuilt there shows the new view, the tour published from there agrees with the
// scene, and once saved the project reads as unchanged when the slide show is rebuilt again.
// And the fixtures' projects, a cylinder among them that its viewer shows narrower than it was
// set up: only shown on that page and saved, each holds a slide show that agrees with its
// scenes, which neither a preview nor a publish of it changes, so closing it asks nothing.
// Each case starts a shell of its own (ctest runs each in a process of its own).
#include "app/CEditorApp.h"
#include "app/CHtmlPreviewPage.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "app/CProjectLifecycle.h"
#include "core/FileHelpers.h"
#include "core/UserPaths.h"
#include "editor/pages/publish/CPublishPage.h"
#include "editor/pages/settings/CSceneSettingsPage.h"
#include "model/CFigureList.h"
#include "model/tourpath/CFrameFigure.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/gfx/Bitmap.h"
#include "platform/imaging/Image.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "project/CPublishSettings.h"
#include "project/CScene.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/app/gui/GuiSupport.h"

#include <gtest/gtest.h>

#include <unzip.h>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

std::string g_folder;
std::string g_tour;
platform::ui::ScriptedModalServices* g_boxes = nullptr;

using guitest::Frame;
using guitest::PumpUntil;

CProject& Project() { return wxGetApp().GetProject(); }
CPageHostDlg& Host() { return Frame().GetPageHost(); }
CSceneSettingsPage& SettingsPage() { return Host().GetSceneSettingsPage(); }
std::string NorthScene() { return platform::fs::Join(g_tour, "north.jpg"); }

// The slide-show fixture (spheres North, initial field of view 90, and South) beside its two
// pictures, in a folder of its own, opened through File Open; what a case before did to its
// project is given up.
bool OpenTheFixtureProject() {
    const std::string previous = g_tour;
    g_tour = platform::fs::MakeTempFolder("bvslideshow");
    platform::imaging::WriteJpegFile(NorthScene(), guitest::ColumnsPanorama(40), 90);
    platform::imaging::WriteJpegFile(platform::fs::Join(g_tour, "south.jpg"),
                                     guitest::ColumnsPanorama(200), 90);
    const std::string project = platform::fs::Join(g_tour, "slideshow.vtp");
    if (!platform::fs::CopyFile(guitest::FixturePath("app\\slideshow.vtp"), project,
                                platform::fs::Overwrite::Yes)) {
        return false;
    }
    const bool opened = guitest::OpenProjectFile(*g_boxes, project);
    if (!previous.empty()) platform::fs::RemoveTree(previous);
    return opened && Project().GetScenes().size() == 2;
}

// The fields of view of the slide show's frames of the scene (row 0), in list order.
std::vector<float> SlideshowFovsOf(const std::string& scene) {
    std::vector<float> fovs;
    const CFigureList& frames = Project().GetFrames();
    for (int i = 0; i < frames.GetCount(); ++i) {
        const auto* frame = dynamic_cast<const CFrameFigure*>(frames.GetAt(i));
        if (frame && frame->IsInSlideshowRow() && frame->GetSceneFile() == scene) {
            fovs.push_back(frame->GetFov());
        }
    }
    return fovs;
}

// The lines "key = value" of the configuration text a publish wrote into the folder: the
// "Config_" entry of its skin archive ("Skin_" + name + ".zip"), which the viewer reads.
std::map<std::string, std::string> PublishedConfiguration(const std::string& folder) {
    std::string text;
    for (const platform::fs::FolderEntry& entry : platform::fs::ListFolder(folder)) {
        if (entry.isFolder || !entry.name.starts_with("Skin_") || !entry.name.ends_with(".zip"))
            continue;
        unzFile zip =
            unzOpen64(platform::fs::ToNative(platform::fs::Join(folder, entry.name))->c_str());
        if (zip == nullptr) continue;
        for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
            char name[512];
            unz_file_info64 info{};
            unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
            if (!std::string_view(name).starts_with("Config_")) continue;
            std::string bytes(static_cast<std::size_t>(info.uncompressed_size), '\0');
            if (unzOpenCurrentFile(zip) == UNZ_OK) {
                const int read =
                    unzReadCurrentFile(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
                unzCloseCurrentFile(zip);
                if (read >= 0) text += bytes.substr(0, static_cast<std::size_t>(read));
            }
        }
        unzClose(zip);
    }
    std::map<std::string, std::string> values;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t at = line.find(" = ");
        if (at != std::string::npos) values[line.substr(0, at)] = line.substr(at + 3);
    }
    return values;
}

// Where the author goes from the scene settings page, and the folder the tour published from
// there lies in.
enum class Route { PublishPage, Preview };

struct RouteCase {
    const char* name;
    Route route;
};

class SlideshowAfterASetting : public ::testing::TestWithParam<RouteCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenTheFixtureProject()) << "the fixture project did not open";
        m_boxesBefore = g_boxes->Boxes().size();
        guitest::SendCommand(cmd::kShowSceneSettingsPage);
        ASSERT_TRUE(PumpUntil([] { return SettingsPage().IsShownOnScreen(); }));
        SettingsPage().SelectScene(NorthScene());
        ASSERT_TRUE(PumpUntil([] { return SettingsPage().GetScenePath() == NorthScene(); }));
    }

    // Publishes the tour from the route's page and returns the folder it went to.
    static std::string PublishFromTheRoute(Route route) {
        if (route == Route::Preview) {
            guitest::SendCommand(cmd::kPreview);
            EXPECT_TRUE(PumpUntil([] {
                return Host().IsVisible(shell::Page::Html) &&
                       Host().GetHtmlPage().GetView() != nullptr;
            })) << "no preview";
            return Host().GetHtmlPage().GetPreviewFolder();
        }
        guitest::SendCommand(cmd::kShowPublishPage);
        EXPECT_TRUE(PumpUntil([] { return Host().IsVisible(shell::Page::Publish); }));
        CPublishPage& page = Host().GetPublishPage();
        auto& local = bvwx::Control<wxRadioButton>(page, res::kPublishOutputLocal);
        local.SetValue(true);
        wxCommandEvent choose(wxEVT_RADIOBUTTON, local.GetId());
        choose.SetEventObject(&local);
        local.GetEventHandler()->ProcessEvent(choose);
        const std::string output = platform::fs::Join(g_tour, "out");
        platform::fs::CreateFolder(output);
        bvwx::Control<wxTextCtrl>(page, res::kPublishOutputPath)
            .ChangeValue(wxString::FromUTF8(ShownPath(platform::fs::Join(output, "tour.html"))));
        // The publish button runs the job under its modal progress dialog, which the worker's
        // last report closes.
        auto& publish = bvwx::Control<wxButton>(page, res::kPublishButton);
        wxCommandEvent click(wxEVT_BUTTON, publish.GetId());
        click.SetEventObject(&publish);
        publish.GetEventHandler()->ProcessEvent(click);
        EXPECT_TRUE(guitest::Flush());
        return output;
    }

    guitest::Input input;
    std::size_t m_boxesBefore = 0;
};

TEST_P(SlideshowAfterASetting, ShowsTheNewViewInTheTourAndInTheSavedFile) {
    CScene& north = *Project().FindScene(NorthScene());
    ASSERT_EQ(north.GetInitialFov(), 90.0f);
    ASSERT_EQ(SlideshowFovsOf(NorthScene()), (std::vector<float>{90.0f, 90.0f}));

    // Pressed left of the thumb and dragged further left: a narrower initial view.
    wxSlider& fov = bvwx::Control<wxSlider>(SettingsPage(), res::kSceneSettingsInitialFovSlider);
    ASSERT_EQ(fov.GetValue(), 90);
    const wxRect r = fov.GetScreenRect();
    input.MoveTo({r.x + r.width * 3 / 10, r.y + r.height / 2});
    input.Press();
    input.MoveTo({r.x + r.width * 2 / 10, r.y + r.height / 2});
    input.Release();
    ASSERT_TRUE(PumpUntil([&] { return fov.GetValue() < 90; })) << fov.GetValue();
    const int set = fov.GetValue();
    EXPECT_EQ(north.GetInitialFov(), 90.0f) << "the drag stores nothing yet";

    const std::string published = PublishFromTheRoute(GetParam().route);

    // The slide show rebuilt on the way shows the scene as the author set it.
    EXPECT_EQ(north.GetInitialFov(), static_cast<float>(set));
    EXPECT_EQ(SlideshowFovsOf(NorthScene()),
              (std::vector<float>{static_cast<float>(set), static_cast<float>(set)}));

    // The published slide show agrees with the published scene.
    std::map<std::string, std::string> config = PublishedConfiguration(published);
    ASSERT_FALSE(config.empty()) << "no configuration text in " << published;
    EXPECT_EQ(config["s0.fov"], std::to_string(set));
    const std::string slideshow = "p" + config["path.slideshow"];
    const int frames = std::stoi(config[slideshow + ".frame.num"]);
    int ofNorth = 0;
    for (int k = 0; k < frames; ++k) {
        const std::string f = slideshow + ".f" + std::to_string(k);
        if (config[f + ".s"] != "0") continue;
        ++ofNorth;
        const std::string view = config[f + ".v"];
        EXPECT_TRUE(view.ends_with(", " + std::to_string(set))) << f << ".v = " << view;
    }
    EXPECT_EQ(ofNorth, 2);

    // Saved, the project is what its file holds, even once the slide show is built again.
    guitest::SendCommand(cmd::kSaveProject);
    guitest::SendCommand(cmd::kShowPathPage);
    ASSERT_TRUE(PumpUntil([] { return Host().IsVisible(shell::Page::Path); }));
    EXPECT_FALSE(wxGetApp().GetLifecycle().IsProjectModified());
    const auto boxes = g_boxes->Boxes();
    for (std::size_t i = m_boxesBefore; i < boxes.size(); ++i) {
        ADD_FAILURE() << "box: " << boxes[i].caption << ": " << boxes[i].text;
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, SlideshowAfterASetting,
                         ::testing::Values(RouteCase{"publish_page", Route::PublishPage},
                                           RouteCase{"preview", Route::Preview}),
                         [](const auto& info) { return std::string(info.param.name); });

// The saved projects' own text, read as the file holds it: each scene's initial field of view by
// its stored path, and the slide show's keyframes in file order.
struct SavedFrame {
    std::string file;
    std::string time;
    std::string pan;
    std::string tilt;
    std::string fov;
};
struct SavedProject {
    std::vector<std::pair<std::string, std::string>> initialFovs;  // stored path, text
    std::vector<SavedFrame> slideshow;
};

// The blocks <tag>...</tag> of the text, in order.
std::vector<std::string> Blocks(const std::string& text, const std::string& tag) {
    std::vector<std::string> blocks;
    const std::string open = "<" + tag + ">";
    const std::string close = "</" + tag + ">";
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        const std::size_t end = text.find(close, at);
        if (end == std::string::npos) break;
        blocks.push_back(text.substr(at + open.size(), end - at - open.size()));
        at = end + close.size();
    }
    return blocks;
}

std::string Value(const std::string& block, const std::string& tag) {
    const std::vector<std::string> found = Blocks(block, tag);
    return found.empty() ? std::string("(none)") : found.front();
}

SavedProject ReadSaved(const std::string& path) {
    SavedProject saved;
    const std::optional<std::string> text = platform::fs::ReadTextFile(path);
    if (!text) return saved;
    for (const std::string& scene : Blocks(*text, "Scene")) {
        saved.initialFovs.emplace_back(Value(scene, "FilePath"), Value(scene, "InitialFov"));
    }
    for (const std::string& tourPath : Blocks(*text, "Path")) {
        if (Value(tourPath, "PathName") != "_slideshow_") continue;
        for (const std::string& frame : Blocks(tourPath, "FrameSet")) {
            saved.slideshow.push_back({Value(frame, "FileName"), Value(frame, "Time"),
                                       Value(frame, "Pan"), Value(frame, "Tilt"),
                                       Value(frame, "Fov")});
        }
    }
    return saved;
}

// A picture of the size whose every column differs.
platform::gfx::Bitmap WidePicture(int width, int height) {
    platform::gfx::Bitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.SetPixel(x, y, platform::gfx::Rgb(255 - y * 255 / height, x * 255 / width, 90));
        }
    }
    return picture;
}

struct Picture {
    const char* file;
    int width;
    int height;
};

struct SavedTourCase {
    const char* name;
    // The project (Windows form, under tests/fixtures); every file of its folder is copied
    // with it, and the pictures below are drawn beside it.
    const char* project;
    std::vector<Picture> pictures;
    // The stored path of a scene whose initial field of view the page narrows on showing it,
    // and the field of view it gets, by hand; none for no such scene.
    const char* narrowedScene = nullptr;
    int narrowedFov = 0;
};

void PrintTo(const SavedTourCase& c, std::ostream* out) { *out << c.name; }

class SlideshowOfASavedTour : public ::testing::TestWithParam<SavedTourCase> {
protected:
    void SetUp() override {
        const SavedTourCase& c = GetParam();
        m_folder = platform::fs::MakeTempFolder("bvsavedtour");
        const std::string fixture = guitest::FixturePath(c.project);
        const std::string from = GetFolderPath(fixture);
        for (const platform::fs::FolderEntry& entry : platform::fs::ListFolder(from)) {
            if (entry.isFolder) continue;
            ASSERT_TRUE(platform::fs::CopyFile(platform::fs::Join(from, entry.name),
                                               platform::fs::Join(m_folder, entry.name),
                                               platform::fs::Overwrite::Yes));
        }
        for (const Picture& picture : c.pictures) {
            platform::imaging::WriteJpegFile(platform::fs::Join(m_folder, picture.file),
                                             WidePicture(picture.width, picture.height), 90);
        }
        m_project = platform::fs::Join(m_folder, GetFileName(fixture));
        m_output = platform::fs::Join(m_folder, "out");
        ASSERT_TRUE(platform::fs::CreateFolder(m_output));
    }
    void TearDown() override { platform::fs::RemoveTree(m_folder); }

    // File Open of the case's project; answers No to what the case before left unsaved.
    void Open() {
        if (wxGetApp().GetLifecycle().IsProjectModified())
            g_boxes->QueueAnswer(platform::ui::kIdNo);
        g_boxes->QueueFileDialogAnswer(std::vector<std::string>{m_project});
        guitest::SendCommand(cmd::kOpenProject);
        ASSERT_EQ(wxGetApp().GetLifecycle().ProjectPath(), m_project);
    }
    // File Open of the same project again, as the author closes it; every box it shows (the
    // save question first of all) is a failure.
    void CloseAndOpenAgain(const char* after) {
        const std::size_t before = g_boxes->Boxes().size();
        g_boxes->QueueFileDialogAnswer(std::vector<std::string>{m_project});
        guitest::SendCommand(cmd::kOpenProject);
        const auto boxes = g_boxes->Boxes();
        for (std::size_t i = before; i < boxes.size(); ++i) {
            // Unanswered, the save question goes on without saving, as No does.
            ADD_FAILURE() << "closing after " << after << ": " << boxes[i].caption << ": "
                          << boxes[i].text;
        }
        ASSERT_EQ(wxGetApp().GetLifecycle().ProjectPath(), m_project);
    }

    std::string m_folder;
    std::string m_project;
    std::string m_output;
};

TEST_P(SlideshowOfASavedTour, AgreesWithItsScenesAndPreviewAndPublishLeaveItUnchanged) {
    const SavedTourCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open());
    // Where and how the author publishes, as the project would hold it: through the project
    // and the page's own fill, since showing the publish page rebuilds the slide show on its
    // way. The editor's fixtures name a format this engine does not write.
    CPublishSettings& publishing = Project().GetPublishSettings();
    publishing.activeFormat = 0;
    publishing.activeOutput = CPublishSettings::kOutputLocal;
    publishing.local.outputPath = platform::fs::Join(m_output, "tour.html");
    Host().LoadPublishOptions();

    // Every scene shown on the scene settings page, nothing moved; the page left for the scene
    // list, which stores what it showed, and the project saved from there.
    guitest::SendCommand(cmd::kShowSceneSettingsPage);
    ASSERT_TRUE(PumpUntil([] { return SettingsPage().IsShownOnScreen(); }));
    std::vector<std::string> scenes;
    for (const auto& scene : Project().GetScenes()) scenes.push_back(scene->GetImagePath());
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes) {
        SettingsPage().SelectScene(scene);
        ASSERT_TRUE(PumpUntil([&] { return SettingsPage().GetScenePath() == scene; })) << scene;
    }
    guitest::SendCommand(cmd::kShowScenePage);
    ASSERT_TRUE(PumpUntil([] { return Host().IsVisible(shell::Page::SceneList); }));
    // Left, the page stored what it showed, and the slide show followed in the same step.
    for (const auto& scene : Project().GetScenes()) {
        const float fov = static_cast<float>(static_cast<int>(scene->GetInitialFov()));
        EXPECT_EQ(SlideshowFovsOf(scene->GetImagePath()), (std::vector<float>{fov, fov}))
            << scene->GetImagePath() << " before the save";
    }
    guitest::SendCommand(cmd::kSaveProject);

    const SavedProject saved = ReadSaved(m_project);
    ASSERT_EQ(saved.initialFovs.size(), scenes.size());
    EXPECT_EQ(saved.slideshow.size(), 2 * scenes.size()) << "two keyframes a scene";
    for (const auto& [file, initialFov] : saved.initialFovs) {
        const std::string fov = std::to_string(static_cast<int>(std::stod(initialFov)));
        int frames = 0;
        for (const SavedFrame& frame : saved.slideshow) {
            if (frame.file != file) continue;
            ++frames;
            EXPECT_EQ(frame.fov, fov) << file << " at second " << frame.time;
        }
        EXPECT_EQ(frames, 2) << file;
        if (c.narrowedScene && file == c.narrowedScene) {
            EXPECT_EQ(initialFov, std::to_string(c.narrowedFov)) << file;
        }
    }

    // Opened again, previewed and closed.
    ASSERT_NO_FATAL_FAILURE(CloseAndOpenAgain("the save"));
    guitest::SendCommand(cmd::kPreview);
    ASSERT_TRUE(PumpUntil([] {
        return Host().IsVisible(shell::Page::Html) && Host().GetHtmlPage().GetView() != nullptr;
    })) << "no preview";
    ASSERT_NO_FATAL_FAILURE(CloseAndOpenAgain("a preview"));

    // Published from the publish page and closed; the tour holds the frames the file holds.
    guitest::SendCommand(cmd::kShowPublishPage);
    ASSERT_TRUE(PumpUntil([] { return Host().IsVisible(shell::Page::Publish); }));
    auto& publish = bvwx::Control<wxButton>(Host().GetPublishPage(), res::kPublishButton);
    wxCommandEvent click(wxEVT_BUTTON, publish.GetId());
    click.SetEventObject(&publish);
    publish.GetEventHandler()->ProcessEvent(click);
    ASSERT_TRUE(guitest::Flush());
    std::map<std::string, std::string> config = PublishedConfiguration(m_output);
    ASSERT_FALSE(config.empty()) << "no configuration text in " << m_output;
    const std::string slideshow = "p" + config["path.slideshow"];
    ASSERT_EQ(config[slideshow + ".frame.num"], std::to_string(saved.slideshow.size()));
    for (std::size_t k = 0; k < saved.slideshow.size(); ++k) {
        const SavedFrame& frame = saved.slideshow[k];
        const std::string f = slideshow + ".f" + std::to_string(k);
        EXPECT_EQ(config[f + ".t"], frame.time) << f;
        EXPECT_EQ(config[f + ".v"], frame.pan + ", " + frame.tilt + ", " + frame.fov) << f;
    }
    ASSERT_NO_FATAL_FAILURE(CloseAndOpenAgain("a publish"));
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, SlideshowOfASavedTour,
    ::testing::Values(
        SavedTourCase{
            "slideshow", "app\\slideshow.vtp", {{"north.jpg", 512, 256}, {"south.jpg", 512, 256}}},
        SavedTourCase{"walk", "app\\walk.vtp", {{"north.jpg", 512, 256}, {"south.jpg", 512, 256}}},
        SavedTourCase{"hotspottour", "editor\\hotspottour\\hotspottour.vtp", {}},
        SavedTourCase{"linktour", "editor\\linktour\\linktour.vtp", {}},
        SavedTourCase{"maptour", "editor\\maptour\\maptour.vtp", {}},
        // 2 atan(tan(atan(pi / 4)) 400 / 300) = 92.6 degrees.
        SavedTourCase{"cylinder_in_a_small_viewer",
                      "app\\cylinder.vtp",
                      {{"wide.jpg", 1024, 256}},
                      ".\\wide.jpg",
                      92}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv) {
    const int result = guitest::RunTestsInShell(argc, argv, g_folder, g_boxes);
    if (!g_tour.empty()) platform::fs::RemoveTree(g_tour);
    return result;
}
