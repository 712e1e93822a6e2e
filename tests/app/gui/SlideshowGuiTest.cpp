// The slide show follows the scene as the author last set it, in the real shell under a display
// of its own: the initial field of view of a scene is dragged on the scene settings page with
// the real pointer, and the author goes straight on to the publish page or to a preview. The
// slide show rebuilt there shows the new view, the tour published from there agrees with the
// scene, and once saved the project reads as unchanged when the slide show is rebuilt again.
// Each case starts a shell of its own (ctest runs each in a process of its own).
#include "app/CEditorApp.h"
#include "app/CHtmlPreviewPage.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "app/CProjectLifecycle.h"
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

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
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
    if (wxGetApp().GetLifecycle().IsProjectModified()) g_boxes->QueueAnswer(platform::ui::kIdNo);
    g_boxes->QueueFileDialogAnswer(std::vector<std::string>{project});
    guitest::SendCommand(cmd::kOpenProject);
    if (!previous.empty()) platform::fs::RemoveTree(previous);
    if (wxGetApp().GetLifecycle().ProjectPath() == project && Project().GetScenes().size() == 2)
        return true;
    for (const platform::ui::RecordedBox& box : g_boxes->Boxes()) {
        std::fprintf(stderr, "box on opening: %s\n", box.text.c_str());
    }
    return false;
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

}  // namespace

int main(int argc, char** argv) {
    const int result = guitest::RunTestsInShell(argc, argv, g_folder, g_boxes);
    if (!g_tour.empty()) platform::fs::RemoveTree(g_tour);
    return result;
}
