// A tour and its files named with "&" and "&&", as authors name them, in each place the program
// shows such a name: the FTP settings dialog's published page, the publish page's FTP address,
// the progress dialog's file being sent, and the rows of the scene list and the recent list. Each
// shows the name as typed, read from the control and from the screen: the toolkit takes a lone "&"
// in a label for a mnemonic mark and "&&" for one "&", so a label given the name as it is shows it
// shorter.
#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "app/CProjectLifecycle.h"
#include "app/CProjectStartDlg.h"
#include "editor/pages/publish/CFtpSettingsDlg.h"
#include "editor/pages/publish/CPublishPage.h"
#include "editor/pages/publish/CPublishProgressDlg.h"
#include "editor/pages/scenes/CScenePage.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "publish/CDialogProgressSink.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/app/gui/GuiSupport.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

std::string g_folder;
platform::ui::ScriptedModalServices* g_boxes = nullptr;

using guitest::Frame;

// A lone "&" before a space and a doubled one: the two the toolkit reads as marks.
const std::string kTour = "Jardin & Mer && Co";

CPublishPage& PublishPage() { return Frame().GetPageHost().GetPublishPage(); }
CScenePage& ScenePage() { return Frame().GetPageHost().GetScenePage(); }

void Click(wxWindow& parent, int id) {
    auto& button = bvwx::Control<wxButton>(parent, id);
    wxCommandEvent click(wxEVT_BUTTON, button.GetId());
    click.SetEventObject(&button);
    button.GetEventHandler()->ProcessEvent(click);
}

template <typename D>
D* ModalDialog() {
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<D*>(window);
        if (dialog != nullptr && dialog->IsModal()) return dialog;
    }
    return nullptr;
}

// Runs step inside the modal loop now running, again and again until it answers true, each
// time after the toolkit has handled what came before.
void StepInModalLoop(std::function<bool()> step) {
    wxTheApp->CallAfter([step] {
        if (!step()) StepInModalLoop(step);
    });
}

// The columns of the screen rectangle that hold the text's ink: from the first to the last
// column with a pixel far from the rectangle's commonest colour (its background). -1 for none.
int InkWidth(const wxImage& image) {
    std::map<unsigned, int> counts;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            ++counts[(unsigned(image.GetRed(x, y)) << 16) | (unsigned(image.GetGreen(x, y)) << 8) |
                     image.GetBlue(x, y)];
        }
    }
    unsigned background = 0;
    int most = -1;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            most = count;
            background = colour;
        }
    }
    const auto far = [background](const wxImage& img, int x, int y) {
        const int r = int(background >> 16), g = int((background >> 8) & 0xFF),
                  b = int(background & 0xFF);
        return std::abs(img.GetRed(x, y) - r) + std::abs(img.GetGreen(x, y) - g) +
                   std::abs(img.GetBlue(x, y) - b) >
               150;
    };
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.GetWidth(); ++x) {
        for (int y = 0; y < image.GetHeight(); ++y) {
            if (far(image, x, y)) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    return first < 0 ? -1 : last - first + 1;
}

// The control shows text in the screen rectangle (within the control): its ink is as wide as
// the text drawn in the control's font, and farther from what the same text reads as with its
// marks taken for mnemonics.
void ExpectInkOf(wxWindow& control, const wxRect& screen, const wxString& text,
                 const std::string& name) {
    wxClientDC dc(&control);
    dc.SetFont(control.GetFont());
    const int typed = dc.GetTextExtent(text).x;
    const int marked = dc.GetTextExtent(wxControl::RemoveMnemonics(text)).x;
    ASSERT_GT(typed - marked, 6) << "the marks must show in the width";
    // A window just shown or uncovered is drawn in steps (the page's ground, then its
    // controls): the screen is read until it shows the typed width, or the waits' limit passes.
    wxImage shown;
    int ink = -1;
    guitest::PumpUntil([&] {
        shown = guitest::ScreenImage(screen.x, screen.y, screen.width, screen.height);
        ink = InkWidth(shown);
        return std::abs(ink - typed) <= 4;
    });
    guitest::SaveScreenshot(shown, "user_text_" + name + ".png");
    EXPECT_LE(std::abs(ink - typed), 4)
        << name << ": ink " << ink << " px wide, the typed text " << typed << " px, read with its "
        << "marks " << marked << " px";
}

// A static text of the program's shows the text as typed, to the program and on the screen.
void ExpectLabelShows(wxStaticText& label, const std::string& text, const std::string& name) {
    const wxString wanted = wxString::FromUTF8(text);
    EXPECT_EQ(bvwx::Utf8(label.GetLabelText()), text) << name;
    ASSERT_TRUE(guitest::PumpUntil([&] { return label.IsShownOnScreen(); })) << name;
    ASSERT_TRUE(guitest::Flush());
    ExpectInkOf(label, label.GetScreenRect(), wanted, name);
}

// The minimal project of the fixtures beside its panorama, opened through File Open once: the
// publish page shows only for a project with a skin.
bool OpenAProject() {
    const std::string work = platform::fs::MakeTempFolder("bvamp");
    // Its name goes to the recent list.
    const std::string project = platform::fs::Join(work, kTour + ".vtp");
    if (!platform::fs::CopyFile(guitest::FixturePath("publish\\driver\\minimal.vtp"), project,
                                platform::fs::Overwrite::Yes) ||
        !platform::fs::CopyFile(guitest::FixturePath("viewer\\sphere_64x32.bmp"),
                                platform::fs::Join(work, "pano.bmp"),
                                platform::fs::Overwrite::Yes)) {
        return false;
    }
    return guitest::OpenProjectFile(*g_boxes, project) &&
           wxGetApp().GetProject().GetScenes().size() == 1;
}

class UserText : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool opened = OpenAProject();
        ASSERT_TRUE(opened) << "the minimal project did not open";
        CPublishSettings& settings = wxGetApp().GetProject().GetPublishSettings();
        settings.activeOutput = CPublishSettings::kOutputFtp;
        settings.ftp.fileName = kTour + ".html";
        settings.ftp.host = "h";
        settings.ftp.directory.clear();
        guitest::SendCommand(cmd::kShowPublishPage);
        ASSERT_TRUE(guitest::PumpUntil(
            [] { return Frame().GetPageHost().IsVisible(shell::Page::Publish); }));
        PublishPage().LoadOptions();
        ASSERT_TRUE(guitest::Flush());
    }
};

TEST_F(UserText, ThePublishPagesFtpAddressShowsTheTourAsTyped) {
    ExpectLabelShows(bvwx::Control<wxStaticText>(PublishPage(), res::kPublishFtpAddress),
                     "ftp://h/" + kTour + ".html", "publish_page_address");
}

TEST_F(UserText, TheFtpSettingsDialogShowsThePublishedPageAsTyped) {
    bool looked = false;
    StepInModalLoop([&looked] {
        auto* dialog = ModalDialog<CFtpSettingsDlg>();
        if (dialog == nullptr) return false;
        ExpectLabelShows(bvwx::Control<wxStaticText>(*dialog, res::kFtpPageName), kTour + ".html",
                         "ftp_settings_page");
        looked = true;
        dialog->EndModal(wxID_CANCEL);
        return true;
    });
    Click(PublishPage(), res::kPublishFtpSettings);
    EXPECT_TRUE(guitest::PumpUntil([&] { return looked && !ModalDialog<CFtpSettingsDlg>(); }));
}

// The file being sent, reported as the uploader reports it for a picture of the tour's name.
TEST_F(UserText, TheProgressDialogShowsTheFileBeingSentAsTyped) {
    auto* dialog = new CPublishProgressDlg(&Frame());
    dialog->Show();
    CDialogProgressSink sink(dialog, nullptr);
    sink.Report(0, kTour + ".jpg");
    auto& step = bvwx::Control<wxStaticText>(*dialog, res::kPublishProgressStep);
    ASSERT_TRUE(guitest::PumpUntil([&] { return !step.GetLabel().empty(); }));
    const std::string shown = bvwx::Utf8(step.GetLabelText());
    EXPECT_NE(shown.find(kTour + ".jpg"), std::string::npos) << shown;
    ExpectLabelShows(step, shown, "progress_file");
    dialog->Destroy();
    EXPECT_TRUE(guitest::Flush());
}

// The list draws its rows' texts itself: no mark is read there, and none must be added.
TEST_F(UserText, TheSceneListShowsAPictureOfTheTourAsTyped) {
    const std::string work = platform::fs::MakeTempFolder("bvamp");
    const std::string picture = platform::fs::Join(work, kTour + ".bmp");
    ASSERT_TRUE(platform::fs::CopyFile(guitest::FixturePath("viewer\\sphere_64x32.bmp"), picture,
                                       platform::fs::Overwrite::Yes));
    guitest::SendCommand(cmd::kShowScenePage);
    ASSERT_TRUE(guitest::PumpUntil([] { return ScenePage().IsShownOnScreen(); }));
    g_boxes->QueueFileDialogAnswer(std::vector<std::string>{picture});
    ScenePage().AddImages(0);
    ASSERT_TRUE(guitest::Flush());
    const std::vector<std::string> names = ScenePage().ColumnTexts(0);
    ASSERT_FALSE(names.empty());
    const int row = static_cast<int>(names.size()) - 1;
    EXPECT_EQ(names.back(), kTour + ".bmp");
    auto& list = bvwx::Control<wxListCtrl>(ScenePage(), res::kScenePageList);
    wxRect cell;
    ASSERT_TRUE(list.GetSubItemRect(row, 0, cell, wxLIST_RECT_LABEL));
    // The new row is selected; its highlight ends short of the cell. Unselected, the row shows
    // its text on the list's own ground.
    list.SetItemState(row, 0, wxLIST_STATE_SELECTED);
    ASSERT_TRUE(guitest::Flush());
    const wxString typed = wxString::FromUTF8(kTour + ".bmp");
    // Inside the rules and the focus frame that line the cell.
    cell.Deflate(2, 4);
    const wxRect screen(list.ClientToScreen(cell.GetPosition()), cell.GetSize());
    ExpectInkOf(list, screen, typed, "scene_list_row");
    platform::fs::RemoveTree(work);
}

// The start dialog's list of recent projects, after the project of the tour's name was opened.
TEST_F(UserText, TheRecentListShowsTheTourAsTyped) {
    auto* dialog =
        new CProjectStartDlg(&Frame(), wxGetApp().GetSettings(), wxGetApp().ProgramFolder(),
                             shell::StartDialogWayOut::Cancel, {});
    bvwx::Control<wxNotebook>(*dialog, res::kStartTabs).SetSelection(1);
    dialog->Show();
    auto& list = bvwx::Control<wxListBox>(*dialog, res::kProjectList);
    ASSERT_TRUE(guitest::PumpUntil([&] { return list.IsShownOnScreen(); }));
    ASSERT_GT(list.GetCount(), 0u);
    const wxString typed = wxString::FromUTF8(kTour + ".vtp");
    EXPECT_EQ(bvwx::Utf8(list.GetString(0)), kTour + ".vtp");
    // The first row, inside the list's frame; a row is a line of text and its padding.
    wxRect row = list.GetScreenRect();
    row.Deflate(4, 0);
    row.y += 3;
    row.height = list.GetCharHeight() + 4;
    ExpectInkOf(list, row, typed, "recent_list_row");
    dialog->Destroy();
    EXPECT_TRUE(guitest::Flush());
}

}  // namespace

int main(int argc, char** argv) { return guitest::RunTestsInShell(argc, argv, g_folder, g_boxes); }
