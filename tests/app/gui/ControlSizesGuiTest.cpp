// The real shell on a screen of the size ctest names (BV_SCREEN, tests/app/gui/own-display),
// under a window manager when ctest starts one (BV_WINDOW_MANAGER): every page and the main
// dialogs shown and painted as a user sees them, while the program's standard error is read.
// The toolkit reports there every control it had to lay out below the size its parts need
// ("Negative content height ... GtkToggleButton", "assertion 'size >= 0' failed in
// GtkCheckButton"); a run that shows everything says nothing of the kind.
//
// Standard error goes to a file from the start of the program on, so that what the start-up
// and the start dialog cause counts too; the file is copied back to the real standard error at
// the end. Every step waits on the program's state (a window on the screen, its paint handled),
// never on time.

#include "app/CAboutDlg.h"
#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "app/CProjectStartDlg.h"
#include "editor/common/CEditorPage.h"
#include "editor/common/CPageContext.h"
#include "editor/pages/publish/CCompressionPreviewDlg.h"
#include "editor/pages/publish/CEmailSettingsDlg.h"
#include "editor/pages/publish/CFtpSettingsDlg.h"
#include "editor/pages/publish/CPopupWindowDlg.h"
#include "editor/pages/publish/CPublishProgressDlg.h"
#include "editor/properties/editors/CProgressBarEditorDlg.h"
#include "editor/properties/editors/CSceneDialogs.h"
#include "editor/properties/editors/CViewEditorDlg.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/imaging/Image.h"
#include "platform/ui/ScriptedModalServices.h"
#include "project/CProject.h"
#include "tests/app/gui/GuiSupport.h"

#include <gtest/gtest.h>

#include <wx/display.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

std::string g_folder;
std::string g_tour;
// Where standard error goes while the program runs.
std::string g_stderrFile;
platform::ui::ScriptedModalServices* g_boxes = nullptr;

// What the toolkit writes when it lays a widget out below what its parts need.
constexpr const char* kUndersized[] = {
    "Negative content width",
    "Negative content height",
    "assertion 'size >= 0' failed",
    "assertion 'extra_space >= 0' failed",
    "gtk_widget_size_allocate(): attempt to allocate widget with width -",
    "gtk_widget_size_allocate(): attempt to allocate widget with height -",
};

// The lines of standard error written since the last call that report an undersized widget.
std::vector<std::string> NewUndersizedReports() {
    static std::size_t read = 0;
    std::fflush(stderr);
    std::ifstream in(g_stderrFile);
    std::vector<std::string> found;
    std::string line;
    for (std::size_t number = 0; std::getline(in, line); ++number) {
        if (number < read) continue;
        read = number + 1;
        for (const char* report : kUndersized) {
            if (line.find(report) != std::string::npos) {
                found.push_back(line);
                break;
            }
        }
    }
    return found;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Runs show() and waits until the window is on the screen and has handled a paint since: the
// toolkit lays a window out before it draws it, so every size it gave is known by then.
[[nodiscard]] bool ShowAndWaitForPaint(wxWindow& window, const std::function<void()>& show) {
    bool painted = false;
    const auto onPaint = [&painted](wxPaintEvent& event) {
        painted = true;
        event.Skip();
    };
    window.Bind(wxEVT_PAINT, onPaint);
    show();
    window.Refresh();
    const bool shown =
        guitest::PumpUntil([&] { return window.IsShownOnScreen() && painted; }) && guitest::Flush();
    window.Unbind(wxEVT_PAINT, onPaint);
    return shown;
}

// The scenes that give the pages something to show: the tour-path test's project of two
// panoramas and one path.
void OpenTour() {
    g_tour = platform::fs::MakeTempFolder("bvsizes");
    platform::imaging::WriteJpegFile(platform::fs::Join(g_tour, "north.jpg"),
                                     guitest::DrawPanorama(true), 90);
    platform::imaging::WriteJpegFile(platform::fs::Join(g_tour, "south.jpg"),
                                     guitest::DrawPanorama(false), 90);
    const std::string project = platform::fs::Join(g_tour, "walk.vtp");
    ASSERT_TRUE(platform::fs::CopyFile(guitest::FixturePath("app\\walk.vtp"), project,
                                       platform::fs::Overwrite::Yes));
    ASSERT_TRUE(guitest::OpenProjectFile(*g_boxes, project));
    ASSERT_EQ(wxGetApp().GetProject().GetScenes().size(), 2u);
}

std::string SceneOfTour(const char* name) { return platform::fs::Join(g_tour, name); }

class ControlSizes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (g_tour.empty()) OpenTour();
    }
};

TEST_F(ControlSizes, TheStartUpLaysTheFrameOutAtTheScreensSize) {
    // The frame covers the screen the run asked for, so that the pages show at that size; the
    // start-up (the frame shown maximised, the start dialog over it) reported nothing.
    const wxRect area = wxDisplay(0u).GetClientArea();
    // The window manager may still be answering the maximise.
    EXPECT_TRUE(
        guitest::PumpUntil([&] { return guitest::Frame().GetRect().GetSize() == area.GetSize(); }));
    EXPECT_EQ(guitest::Frame().GetRect().GetSize(), area.GetSize());
    const std::vector<std::string> reports = NewUndersizedReports();
    EXPECT_TRUE(reports.empty()) << Joined(reports);
}

TEST_F(ControlSizes, EveryPageShowsItsControlsAtTheirSize) {
    CPageHostDlg& host = guitest::Frame().GetPageHost();
    for (int number = 1; number <= shell::kPageCount; ++number) {
        const auto page = static_cast<shell::Page>(number);
        SCOPED_TRACE(number);
        CEditorPage& window = host.PageWindow(page);
        ASSERT_TRUE(ShowAndWaitForPaint(window, [&] { host.ShowPage(page); }));
        const wxSize screen = wxDisplay(0u).GetGeometry().GetSize();
        guitest::SaveScreenshot(window, "page_" + std::to_string(number) + "_" +
                                            std::to_string(screen.x) + "x" +
                                            std::to_string(screen.y) + ".png");
        const std::vector<std::string> reports = NewUndersizedReports();
        EXPECT_TRUE(reports.empty()) << "after showing page " << number << ":\n" << Joined(reports);
    }
}

TEST_F(ControlSizes, TheMainDialogsShowTheirControlsAtTheirSize) {
    wxWindow* frame = &guitest::Frame();
    static const CPageContext context = wxGetApp().MakePageContext();
    const CProject& project = wxGetApp().GetProject();
    struct Dialog {
        const char* name;
        std::function<std::unique_ptr<wxDialog>()> make;
    };
    const Dialog dialogs[] = {
        {"start",
         [&] {
             return std::make_unique<CProjectStartDlg>(frame, wxGetApp().GetSettings(), g_folder,
                                                       shell::StartDialogWayOut::Cancel,
                                                       std::function<void()>{});
         }},
        {"about", [&] { return std::make_unique<CAboutDlg>(frame); }},
        {"ftp", [&] { return std::make_unique<CFtpSettingsDlg>(frame, context); }},
        {"e-mail",
         [&] { return std::make_unique<CEmailSettingsDlg>(frame, wxGetApp().GetProject()); }},
        {"pop-up window", [&] { return std::make_unique<CPopupWindowDlg>(frame, context); }},
        {"compression",
         [&] {
             return std::make_unique<CCompressionPreviewDlg>(
                 frame, wxGetApp().GetProject().GetPublishSettings(), SceneOfTour("north.jpg"));
         }},
        {"publish progress", [&] { return std::make_unique<CPublishProgressDlg>(frame); }},
        {"action",
         [&] {
             return std::make_unique<CActionEditorDlg>(
                 frame, project, ActionFields{1, SceneOfTour("south.jpg"), "", 0});
         }},
        {"scene picker",
         [&] {
             return std::make_unique<CScenePickerDlg>(frame, project, SceneOfTour("north.jpg"),
                                                      SceneListKind::PanoramasOnly);
         }},
        {"loading screen",
         [&] {
             return std::make_unique<CProgressBarEditorDlg>(
                 frame, context, LoadingScreenFields{"(Default)", 0x0000FF, 40, 300, 100, 10},
                 platform::gfx::Size{640, 480});
         }},
        {"view",
         [&] {
             return std::make_unique<CViewEditorDlg>(
                 frame, context, ViewRequest{"", 40, 40, 10.0f, SceneOfTour("north.jpg"), -45});
         }},
    };
    for (const Dialog& entry : dialogs) {
        SCOPED_TRACE(entry.name);
        const std::unique_ptr<wxDialog> dialog = entry.make();
        ASSERT_TRUE(ShowAndWaitForPaint(*dialog, [&] { dialog->Show(); }));
        guitest::SaveScreenshot(*dialog, std::string("dialog_sizes_") + entry.name + ".png");
        dialog->Hide();
        ASSERT_TRUE(guitest::Flush());
        const std::vector<std::string> reports = NewUndersizedReports();
        EXPECT_TRUE(reports.empty()) << "after the " << entry.name << " dialog:\n"
                                     << Joined(reports);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Standard error into a file from here on; the real one comes back at the end with it.
    const std::string logFolder = platform::fs::MakeTempFolder("bvstderr");
    g_stderrFile = platform::fs::ToNative(platform::fs::Join(logFolder, "stderr.txt"))->string();
    std::fflush(stderr);
    const int original = dup(STDERR_FILENO);
    std::FILE* log = std::fopen(g_stderrFile.c_str(), "w");
    if (original < 0 || !log || dup2(fileno(log), STDERR_FILENO) < 0) {
        std::fputs("standard error cannot be redirected\n", stderr);
        return 2;
    }
    const int result = guitest::RunTestsInShell(argc, argv, g_folder, g_boxes);
    std::fflush(stderr);
    dup2(original, STDERR_FILENO);
    std::fclose(log);
    {
        std::ifstream in(g_stderrFile);
        std::stringstream text;
        text << in.rdbuf();
        std::fputs(text.str().c_str(), stderr);
    }
    if (!g_tour.empty()) platform::fs::RemoveTree(g_tour);
    platform::fs::RemoveTree(logFolder);
    return result;
}
