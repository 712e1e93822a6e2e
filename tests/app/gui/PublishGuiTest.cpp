// Publishing in the real shell under a virtual display: the minimal project opened as the user
// opens one, its tour page chosen with the publish page's browse button and published with its
// publish button under the progress dialog; a relative page refused before any dialog; and a
// preview from the Preview command shown in the HTML page. Every step waits on the program's
// state after its event.
#include "app/CEditorApp.h"
#include "app/CHtmlPreviewPage.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "editor/pages/publish/CPublishPage.h"
#include "editor/pages/publish/CPublishProgressDlg.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxResources.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/app/gui/GuiSupport.h"
#include "tests/support/FtpTestServer.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

std::string g_folder;
std::string g_work;
platform::ui::ScriptedModalServices* g_boxes = nullptr;

using guitest::Frame;

CPublishPage& PublishPage() { return Frame().GetPageHost().GetPublishPage(); }

// The minimal project beside its one panorama, in a folder of its own, opened through File
// Open; the snapshot's temporary files go to a folder of the test's, so that what is left
// behind can be listed.
bool OpenTheMinimalProject() {
    g_work = platform::fs::MakeTempFolder("bvpub");
    const std::string temp = platform::fs::Join(g_work, "temp");
    platform::fs::CreateFolder(temp);
    setenv("TMPDIR", platform::fs::ToNative(temp)->c_str(), 1);
    const std::string project = platform::fs::Join(g_work, "project\\tour.vtp");
    platform::fs::CreateFolder(platform::fs::Join(g_work, "project"));
    if (!platform::fs::CopyFile(guitest::FixturePath("publish\\driver\\minimal.vtp"), project,
                                platform::fs::Overwrite::Yes) ||
        !platform::fs::CopyFile(guitest::FixturePath("viewer\\sphere_64x32.bmp"),
                                platform::fs::Join(g_work, "project\\pano.bmp"),
                                platform::fs::Overwrite::Yes)) {
        return false;
    }
    g_boxes->QueueFileDialogAnswer(std::vector<std::string>{project});
    guitest::SendCommand(cmd::kOpenProject);
    return guitest::Flush() && wxGetApp().GetProject().GetScenes().size() == 1;
}

std::vector<std::string> TempEntries() {
    std::vector<std::string> names;
    for (const auto& entry : platform::fs::ListFolder(platform::fs::Join(g_work, "temp"))) {
        names.push_back(entry.name);
    }
    return names;
}

void Click(wxWindow& parent, int id) {
    auto& button = bvwx::Control<wxButton>(parent, id);
    wxCommandEvent click(wxEVT_BUTTON, button.GetId());
    click.SetEventObject(&button);
    button.GetEventHandler()->ProcessEvent(click);
}

// Notes, from inside the modal loop that a click runs, whether a progress dialog is on show.
class DialogWatch {
public:
    DialogWatch() {
        wxTheApp->CallAfter([this] {
            for (wxWindow* window : wxTopLevelWindows) {
                auto* dialog = dynamic_cast<CPublishProgressDlg*>(window);
                if (dialog != nullptr && dialog->IsModal()) seen = true;
            }
        });
    }
    bool seen = false;
};

// Every file below a folder, by path relative to it with "/", and its bytes.
std::map<std::string, std::string> Tree(const std::string& folder, const std::string& prefix = "") {
    std::map<std::string, std::string> files;
    for (const auto& entry : platform::fs::ListFolder(folder)) {
        const std::string path = platform::fs::Join(folder, entry.name);
        if (entry.isFolder) {
            files.merge(Tree(path, prefix + entry.name + "/"));
        } else {
            files[prefix + entry.name] = platform::fs::ReadTextFile(path).value_or("");
        }
    }
    return files;
}

class Publishing : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool opened = OpenTheMinimalProject();
        ASSERT_TRUE(opened) << "the minimal project did not open";
        m_boxesBefore = g_boxes->Boxes().size();
        guitest::SendCommand(cmd::kShowPublishPage);
        ASSERT_TRUE(guitest::PumpUntil(
            [] { return Frame().GetPageHost().IsVisible(shell::Page::Publish); }));
        // The project publishes by e-mail; these runs publish into a folder.
        auto& local = bvwx::Control<wxRadioButton>(PublishPage(), res::kPublishOutputLocal);
        local.SetValue(true);
        wxCommandEvent choose(wxEVT_RADIOBUTTON, local.GetId());
        choose.SetEventObject(&local);
        local.GetEventHandler()->ProcessEvent(choose);
        ASSERT_TRUE(guitest::Flush());
    }
    std::string BoxTexts() const {
        std::string texts;
        for (const auto& box : NewBoxes()) texts += box.caption + ": " + box.text + "\n";
        return texts;
    }
    // The boxes shown since the test began.
    std::vector<platform::ui::RecordedBox> NewBoxes() const {
        const auto boxes = g_boxes->Boxes();
        return {boxes.begin() + static_cast<std::ptrdiff_t>(m_boxesBefore), boxes.end()};
    }
    std::size_t m_boxesBefore = 0;
};

TEST_F(Publishing, TheBrowseAndPublishButtonsPublishIntoTheChosenFolder) {
    const std::string page = platform::fs::Join(g_work, "out\\tour");
    g_boxes->QueueFileDialogAnswer(std::vector<std::string>{page});
    Click(PublishPage(), res::kPublishBrowse);
    ASSERT_TRUE(guitest::PumpUntil([] {
        return bvwx::Utf8(bvwx::Control<wxTextCtrl>(PublishPage(), res::kPublishOutputPath)
                              .GetValue())
            .ends_with("/out/tour.html");
    }));

    // The missing output folder's question, answered Yes.
    g_boxes->QueueAnswer(platform::ui::kIdYes);
    DialogWatch watch;
    Click(PublishPage(), res::kPublishButton);
    ASSERT_TRUE(guitest::Flush());
    EXPECT_TRUE(watch.seen) << "no progress dialog showed";
    const std::string out = platform::fs::Join(g_work, "out");
    EXPECT_TRUE(platform::fs::FileExists(platform::fs::Join(out, "tour.html")));
    EXPECT_TRUE(platform::fs::FileExists(platform::fs::Join(out, "Brimscope_tour.html")));
    EXPECT_TRUE(platform::fs::FileExists(platform::fs::Join(out, "Scene\\pano.jpg")));
    // No temporary project file or skin folder is left.
    EXPECT_TRUE(TempEntries().empty());
    for (const auto& box : NewBoxes()) {
        EXPECT_EQ(box.flags & platform::ui::kMbIconMask, platform::ui::kMbIconQuestion) << box.text;
    }
}

TEST_F(Publishing, ARelativePageIsRefusedBeforeAnyDialog) {
    bvwx::Control<wxTextCtrl>(PublishPage(), res::kPublishOutputPath).ChangeValue("tour.html");
    DialogWatch watch;
    Click(PublishPage(), res::kPublishButton);
    ASSERT_TRUE(guitest::Flush());
    EXPECT_FALSE(watch.seen);
    const auto boxes = NewBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, platform::resources::LoadString(res::kStrOutputPathCaption));
    EXPECT_EQ(boxes[0].text, platform::resources::LoadString(res::kStrOutputPathText));
    EXPECT_TRUE(TempEntries().empty());
}

// The FTP settings as the project holds them (the settings dialog is not there yet), the FTP
// radio and the publish button: the server's tree is a local publish of the same project, and
// the job's temporary folder is gone.
TEST_F(Publishing, AnFtpPublishPutsTheTourOnTheServer) {
    const std::string local = platform::fs::Join(g_work, "local\\tour");
    g_boxes->QueueFileDialogAnswer(std::vector<std::string>{local});
    Click(PublishPage(), res::kPublishBrowse);
    g_boxes->QueueAnswer(platform::ui::kIdYes);
    Click(PublishPage(), res::kPublishButton);
    ASSERT_TRUE(guitest::Flush());
    const auto published = Tree(platform::fs::Join(g_work, "local"));
    ASSERT_FALSE(published.empty()) << BoxTexts();

    const std::string root = platform::fs::Join(g_work, "server");
    platform::fs::CreateFolder(root);
    bvtest::FtpTestServer server(platform::fs::ToNative(root)->string(),
                                 platform::fs::ToNative(platform::fs::Join(g_work, "ftp.log"))->string(),
                                 {});
    CFtpSettings& ftp = wxGetApp().GetProject().GetPublishSettings().ftp;
    ftp.host = "127.0.0.1";
    ftp.port = std::to_string(server.Port());
    ftp.fileName = "tour.html";
    ftp.directory = "/pub/tours";
    auto& radio = bvwx::Control<wxRadioButton>(PublishPage(), res::kPublishOutputFtp);
    radio.SetValue(true);
    wxCommandEvent choose(wxEVT_RADIOBUTTON, radio.GetId());
    choose.SetEventObject(&radio);
    radio.GetEventHandler()->ProcessEvent(choose);
    DialogWatch watch;
    Click(PublishPage(), res::kPublishButton);
    ASSERT_TRUE(guitest::Flush());
    EXPECT_TRUE(watch.seen);
    EXPECT_EQ(Tree(platform::fs::Join(root, "pub\\tours")), published) << BoxTexts();
    EXPECT_TRUE(TempEntries().empty());
    const std::string log = server.Log();
    EXPECT_TRUE(log.find("EPRT ") != std::string::npos || log.find("PORT ") != std::string::npos);
}

TEST_F(Publishing, APreviewShowsItsPageInTheHtmlPage) {
    DialogWatch watch;
    guitest::SendCommand(cmd::kPreview);
    ASSERT_TRUE(guitest::PumpUntil([] { return Frame().GetPageHost().IsVisible(shell::Page::Html); }))
        << BoxTexts();
    EXPECT_TRUE(watch.seen);
    const std::string address = Frame().GetPageHost().GetHtmlPage().GetAddress();
    EXPECT_TRUE(address.starts_with("file://")) << address;
    EXPECT_TRUE(address.ends_with("/Brimscope_preview.html")) << address;
    // The preview's folder is the one left in the temporary folder, kept for the page.
    const std::vector<std::string> left = TempEntries();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NE(address.find("/" + left[0] + "/"), std::string::npos);
    EXPECT_TRUE(platform::fs::FileExists(
        platform::fs::Join(platform::fs::Join(g_work, "temp\\" + left[0]), "Brimscope_preview.html")));
}

}  // namespace

int main(int argc, char** argv) {
    const int result = guitest::RunTestsInShell(argc, argv, g_folder, g_boxes);
    if (!g_work.empty()) platform::fs::RemoveTree(g_work);
    return result;
}
