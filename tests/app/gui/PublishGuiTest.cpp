// Publishing in the real shell under a virtual display: the minimal project opened as the user
// opens one, its tour page chosen with the publish page's browse button and published with its
// publish button under the progress dialog; a relative page refused before any dialog; Esc
// while an engine question holds the job; the FTP settings typed into their dialog and the tour
// uploaded; and a preview from the Preview command shown in the HTML page. Every step waits on
// the program's state after its event.
#include "app/CEditorApp.h"
#include "app/CHtmlPreviewPage.h"
#include "app/CHtmlViewer.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "app/CProjectLifecycle.h"
#include "core/CProgramSettings.h"
#include "editor/pages/publish/CFtpSettingsDlg.h"
#include "editor/pages/publish/CPublishPage.h"
#include "editor/pages/publish/CPublishProgressDlg.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/ini/IniFile.h"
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
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

std::string g_folder;
std::string g_work;
std::string g_keys;  // the secret store's key folder, the test's own
platform::ui::ScriptedModalServices* g_boxes = nullptr;

using guitest::Frame;

CPublishPage& PublishPage() { return Frame().GetPageHost().GetPublishPage(); }

// The temporary folder the run was started in (none when TMPDIR was unset), taken before any
// test sets its own.
const std::optional<std::string> g_runTemp = [] {
    const char* dir = std::getenv("TMPDIR");
    return dir ? std::optional<std::string>(dir) : std::nullopt;
}();

void RestoreRunTemp() {
    if (g_runTemp) {
        setenv("TMPDIR", g_runTemp->c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
}

// The project of tests/fixtures (the minimal one unless named) beside its one panorama, in a
// folder of its own, opened through File Open; the snapshot's temporary files go to a folder of
// the test's, so that what is left behind can be listed. The folder is made in the run's
// temporary folder, not in the one the project before set: that one goes with its project.
bool OpenAProject(const std::string& fixture = "publish\\driver\\minimal.vtp") {
    const std::string previous = g_work;
    RestoreRunTemp();
    g_work = platform::fs::MakeTempFolder("bvpub");
    const std::string temp = platform::fs::Join(g_work, "temp");
    platform::fs::CreateFolder(temp);
    setenv("TMPDIR", platform::fs::ToNative(temp)->c_str(), 1);
    const std::string project = platform::fs::Join(g_work, "project\\tour.vtp");
    platform::fs::CreateFolder(platform::fs::Join(g_work, "project"));
    if (!platform::fs::CopyFile(guitest::FixturePath(fixture), project,
                                platform::fs::Overwrite::Yes) ||
        !platform::fs::CopyFile(guitest::FixturePath("viewer\\sphere_64x32.bmp"),
                                platform::fs::Join(g_work, "project\\pano.bmp"),
                                platform::fs::Overwrite::Yes)) {
        return false;
    }
    // What the cases did to the project before is given up.
    const bool opened = guitest::OpenProjectFile(*g_boxes, project) &&
                        wxGetApp().GetProject().GetScenes().size() == 1;
    // The project opened before, when a run opens a second, is closed by now.
    if (opened && !previous.empty()) platform::fs::RemoveTree(previous);
    return opened;
}

std::vector<std::string> TempEntries() {
    std::vector<std::string> names;
    for (const auto& entry : platform::fs::ListFolder(platform::fs::Join(g_work, "temp"))) {
        names.push_back(entry.name);
    }
    std::sort(names.begin(), names.end());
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

// Runs step inside the modal loop now running, again and again until it answers true: each
// time after the toolkit has handled what came before, never after a time.
void StepInModalLoop(std::function<bool()> step) {
    wxTheApp->CallAfter([step] {
        if (!step()) StepInModalLoop(step);
    });
}

template <typename D>
D* ModalDialog() {
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<D*>(window);
        if (dialog != nullptr && dialog->IsModal()) return dialog;
    }
    return nullptr;
}

// The scripted boxes, except that a box with the held caption keeps the asking thread (the
// publish worker) until the test lets it go, and is then answered Yes.
class HeldQuestion final : public platform::ui::ModalServices {
public:
    HeldQuestion(platform::ui::ModalServices& inner, std::string caption)
        : m_inner(inner),
          m_caption(std::move(caption)) {}

    bool IsHolding() {
        std::lock_guard lock(m_mutex);
        return m_holding;
    }
    void Release() {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

    int ShowMessageBox(platform::ui::WindowHandle owner, std::string_view text,
                       std::string_view caption, unsigned flags) override {
        // Only a worker is held: the user-interface thread must go on to take the Esc.
        if (caption != m_caption || std::this_thread::get_id() == m_uiThread) {
            return m_inner.ShowMessageBox(owner, text, caption, flags);
        }
        std::unique_lock lock(m_mutex);
        m_holding = true;
        m_changed.wait(lock, [this] { return m_released; });
        m_holding = false;
        return platform::ui::kIdYes;
    }
    bool IsWindow(platform::ui::WindowHandle window) override { return m_inner.IsWindow(window); }
    platform::ui::WindowHandle FocusWindow() override { return m_inner.FocusWindow(); }
    platform::ui::WindowHandle MainWindow() override { return m_inner.MainWindow(); }
    std::optional<std::vector<std::string>> ShowFileDialog(
        const platform::ui::FileDialogRequest& request) override {
        return m_inner.ShowFileDialog(request);
    }
    std::optional<std::uint32_t> ShowColorDialog(platform::ui::WindowHandle owner,
                                                 std::uint32_t initial) override {
        return m_inner.ShowColorDialog(owner, initial);
    }
    std::optional<platform::ui::FontChoice> ShowFontDialog(
        platform::ui::WindowHandle owner, const platform::ui::FontChoice& initial) override {
        return m_inner.ShowFontDialog(owner, initial);
    }
    int ShowPopupMenu(platform::ui::WindowHandle owner, int x, int y,
                      const std::vector<platform::ui::MenuItem>& items) override {
        return m_inner.ShowPopupMenu(owner, x, y, items);
    }
    void PostToUiThread(std::function<void()> task) override {
        m_inner.PostToUiThread(std::move(task));
    }

private:
    platform::ui::ModalServices& m_inner;
    std::string m_caption;
    std::thread::id m_uiThread = std::this_thread::get_id();
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_holding = false;
    bool m_released = false;
};

// What the author types into an edit: its change event goes out.
void Type(wxWindow& dialog, int id, const std::string& text) {
    bvwx::Control<wxTextCtrl>(dialog, id).SetValue(wxString::FromUTF8(text));
}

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
        static const bool opened = OpenAProject();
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
        // A preview an earlier case showed keeps its folder there for the HTML page.
        m_tempBefore = TempEntries();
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
    // What the temporary folder holds that it did not when the test began.
    std::vector<std::string> LeftInTemp() const {
        std::vector<std::string> left;
        for (const std::string& name : TempEntries()) {
            if (!std::binary_search(m_tempBefore.begin(), m_tempBefore.end(), name)) {
                left.push_back(name);
            }
        }
        return left;
    }
    std::size_t m_boxesBefore = 0;
    std::vector<std::string> m_tempBefore;  // sorted
};

TEST_F(Publishing, TheBrowseAndPublishButtonsPublishIntoTheChosenFolder) {
    const std::string page = platform::fs::Join(g_work, "out\\tour");
    g_boxes->QueueFileDialogAnswer(std::vector<std::string>{page});
    Click(PublishPage(), res::kPublishBrowse);
    ASSERT_TRUE(guitest::PumpUntil([] {
        return bvwx::Utf8(
                   bvwx::Control<wxTextCtrl>(PublishPage(), res::kPublishOutputPath).GetValue())
            .ends_with("/out/tour.html");
    }));

    // The missing output folder's question, answered Yes.
    g_boxes->QueueAnswer(platform::ui::kIdYes);
    const std::string openedBefore = guitest::RecordingDesktop().Arguments();
    DialogWatch watch;
    Click(PublishPage(), res::kPublishButton);
    ASSERT_TRUE(guitest::Flush());
    EXPECT_TRUE(watch.seen) << "no progress dialog showed";
    const std::string out = platform::fs::Join(g_work, "out");
    // The project asks for its folder opened afterwards: the desktop got the folder and the
    // page, each as its native path. Each is a run of its own, so they may end in either order.
    const std::string nativeOut = platform::fs::ToNative(out)->string();
    const std::vector<std::string> opened{nativeOut, nativeOut + "/tour.html"};
    const auto openedSince = [&] {
        std::vector<std::string> lines;
        std::istringstream record(
            guitest::RecordingDesktop().Arguments().substr(openedBefore.size()));
        for (std::string line; std::getline(record, line);) lines.push_back(line);
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    EXPECT_TRUE(guitest::PumpUntil([&] { return openedSince().size() >= opened.size(); }));
    EXPECT_EQ(openedSince(), opened);
    EXPECT_TRUE(platform::fs::FileExists(platform::fs::Join(out, "tour.html")));
    EXPECT_TRUE(platform::fs::FileExists(platform::fs::Join(out, "Brimscope_tour.html")));
    EXPECT_TRUE(platform::fs::FileExists(platform::fs::Join(out, "Scene\\pano.jpg")));
    // No temporary project file or skin folder is left.
    EXPECT_EQ(LeftInTemp(), std::vector<std::string>{});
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
    EXPECT_EQ(LeftInTemp(), std::vector<std::string>{});
}

// The scene picture goes missing, so the engine asks whether to go on; Esc while the question
// holds the job cancels it: answered Yes, the run still ends with -1 and writes no page.
TEST_F(Publishing, EscWhileAnEngineQuestionHoldsTheJobEndsIt) {
    const std::string page = platform::fs::Join(g_work, "esc\\tour");
    g_boxes->QueueFileDialogAnswer(std::vector<std::string>{page});
    Click(PublishPage(), res::kPublishBrowse);
    ASSERT_TRUE(guitest::Flush());
    const std::string picture = platform::fs::Join(g_work, "project\\pano.bmp");
    const std::string away = platform::fs::Join(g_work, "pano.away");
    ASSERT_TRUE(platform::fs::Rename(picture, away));
    HeldQuestion held(*g_boxes, platform::resources::LoadString(res::kStrPublishMissingCaption));
    platform::ui::ScopedModalServices installed(held);

    g_boxes->QueueAnswer(platform::ui::kIdYes);  // the missing output folder's question
    bool escaped = false;
    bool ended = false;
    StepInModalLoop([&] {
        auto* progress = ModalDialog<CPublishProgressDlg>();
        if (progress == nullptr || !held.IsHolding()) return false;
        wxKeyEvent esc(wxEVT_CHAR_HOOK);
        esc.m_keyCode = WXK_ESCAPE;
        esc.SetEventObject(progress);
        progress->GetEventHandler()->ProcessEvent(esc);
        // Esc cancels without closing: the dialog waits for the job's last report.
        escaped = progress->IsModal();
        held.Release();
        StepInModalLoop([&] {
            ended = ModalDialog<CPublishProgressDlg>() == nullptr;
            return ended;
        });
        return true;
    });
    Click(PublishPage(), res::kPublishButton);
    ASSERT_TRUE(guitest::Flush());
    platform::fs::Rename(away, picture);
    EXPECT_TRUE(escaped);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(platform::fs::FileExists(platform::fs::Join(g_work, "esc\\tour.html")));
    EXPECT_EQ(LeftInTemp(), std::vector<std::string>{});
    for (const auto& box : NewBoxes()) {
        EXPECT_EQ(box.flags & platform::ui::kMbIconMask, platform::ui::kMbIconQuestion) << box.text;
    }
}

// The FTP radio, the FTP settings typed into their dialog and the publish button: the server's
// tree is a local publish of the same project, and the job's temporary folder is gone. The
// password reaches neither last.ini nor the server's log in clear.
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
    bvtest::FtpTestServer server(
        platform::fs::ToNative(root)->string(),
        platform::fs::ToNative(platform::fs::Join(g_work, "ftp.log"))->string(),
        {"tours", "s3cret"});
    auto& radio = bvwx::Control<wxRadioButton>(PublishPage(), res::kPublishOutputFtp);
    radio.SetValue(true);
    wxCommandEvent choose(wxEVT_RADIOBUTTON, radio.GetId());
    choose.SetEventObject(&radio);
    radio.GetEventHandler()->ProcessEvent(choose);
    ASSERT_TRUE(guitest::Flush());
    ASSERT_TRUE(bvwx::Control<wxButton>(PublishPage(), res::kPublishFtpSettings).IsEnabled());

    // The settings dialog runs modally inside the click; it is filled in from its own loop.
    bool filled = false;
    const int port = server.Port();
    StepInModalLoop([&filled, port] {
        auto* dialog = ModalDialog<CFtpSettingsDlg>();
        if (dialog == nullptr) return false;
        Type(*dialog, res::kFtpFileName, "tour");
        Type(*dialog, res::kFtpHost, "127.0.0.1");
        Type(*dialog, res::kFtpPort, std::to_string(port));
        Type(*dialog, res::kFtpUserId, "tours");
        Type(*dialog, res::kFtpPassword, "s3cret");
        Type(*dialog, res::kFtpDirectory, "/pub/tours");
        filled = true;
        Click(*dialog, wxID_OK);
        return true;
    });
    Click(PublishPage(), res::kPublishFtpSettings);
    ASSERT_TRUE(
        guitest::PumpUntil([&filled] { return filled && !ModalDialog<CFtpSettingsDlg>(); }));
    EXPECT_EQ(
        bvwx::Utf8(bvwx::Control<wxStaticText>(PublishPage(), res::kPublishFtpAddress).GetLabel()),
        "ftp://127.0.0.1//pub/tours/tour");
    const std::string ini = CProgramSettings::IniPath(g_folder);
    EXPECT_EQ(platform::ini::IniFile::Load(ini).GetString("ftp", "host", ""), "127.0.0.1");
    EXPECT_EQ(platform::fs::ReadTextFile(ini).value_or("").find("s3cret"), std::string::npos);

    DialogWatch watch;
    Click(PublishPage(), res::kPublishButton);
    ASSERT_TRUE(guitest::Flush());
    EXPECT_TRUE(watch.seen);
    EXPECT_EQ(Tree(platform::fs::Join(root, "pub\\tours")), published) << BoxTexts();
    EXPECT_EQ(LeftInTemp(), std::vector<std::string>{});
    const std::string log = server.Log();
    EXPECT_TRUE(log.find("EPRT ") != std::string::npos || log.find("PORT ") != std::string::npos);
    EXPECT_NE(log.find("USER tours"), std::string::npos) << log;
    EXPECT_EQ(log.find("s3cret"), std::string::npos);
}

// last.ini cannot be written (a folder stands in its place): the FTP dialog's two OKs and the
// save at exit name it in one box between them.
TEST_F(Publishing, AnUnwritableLastIniIsNamedOnceAcrossTheFtpDialogAndTheSave) {
    const std::string ini = CProgramSettings::IniPath(g_folder);
    platform::fs::RemoveFile(ini);  // an earlier OK may have written it
    ASSERT_TRUE(platform::fs::CreateFolder(ini));
    auto& radio = bvwx::Control<wxRadioButton>(PublishPage(), res::kPublishOutputFtp);
    radio.SetValue(true);
    wxCommandEvent choose(wxEVT_RADIOBUTTON, radio.GetId());
    choose.SetEventObject(&radio);
    radio.GetEventHandler()->ProcessEvent(choose);
    ASSERT_TRUE(guitest::Flush());
    for (const char* host : {"ftp.one", "ftp.two"}) {
        bool confirmed = false;
        StepInModalLoop([&confirmed, host] {
            auto* dialog = ModalDialog<CFtpSettingsDlg>();
            if (dialog == nullptr) return false;
            Type(*dialog, res::kFtpHost, host);
            confirmed = true;
            Click(*dialog, wxID_OK);
            return true;
        });
        Click(PublishPage(), res::kPublishFtpSettings);
        ASSERT_TRUE(guitest::PumpUntil(
            [&confirmed] { return confirmed && !ModalDialog<CFtpSettingsDlg>(); }));
        EXPECT_EQ(wxGetApp().GetProject().GetPublishSettings().ftp.host, host);
    }
    wxGetApp().SaveSettings();
    ASSERT_TRUE(guitest::Flush());
    int named = 0;
    for (const auto& box : NewBoxes()) {
        if (box.text.find("last.ini") != std::string::npos) ++named;
    }
    EXPECT_EQ(named, 1) << BoxTexts();
    platform::fs::RemoveTree(ini);
}

// Runs the Preview command and waits until the HTML page shows its page; false when it does not.
bool ShowAPreview() {
    guitest::SendCommand(cmd::kPreview);
    return guitest::PumpUntil([] {
        const CHtmlPreviewPage& page = Frame().GetPageHost().GetHtmlPage();
        return Frame().GetPageHost().IsVisible(shell::Page::Html) && page.GetView() != nullptr;
    });
}

// How the browser's loads end. A failed load is reported as an error, once; the ends of loads
// may come late (the engine's own error page is a load too), so an end counts only for the
// address it names.
class LoadWatch {
public:
    explicit LoadWatch(wxWebView& browser) : m_browser(browser) {
        m_browser.Bind(wxEVT_WEBVIEW_ERROR, &LoadWatch::OnError, this);
        m_browser.Bind(wxEVT_WEBVIEW_LOADED, &LoadWatch::OnLoaded, this);
    }
    ~LoadWatch() {
        m_browser.Unbind(wxEVT_WEBVIEW_ERROR, &LoadWatch::OnError, this);
        m_browser.Unbind(wxEVT_WEBVIEW_LOADED, &LoadWatch::OnLoaded, this);
    }
    // Waits until the browser shows the address and its load has ended.
    bool Settle(const std::string& address) {
        return guitest::PumpUntil([&] {
                   return !m_browser.IsBusy() && m_browser.GetCurrentURL().utf8_string() == address;
               }) &&
               guitest::Flush();
    }
    // True when the address loads to its end without an error.
    bool Loads(const std::string& address) {
        Start(address);
        return guitest::PumpUntil([&] { return m_failed || m_loaded == address; }) && !m_failed;
    }
    // True when loading the address fails. A file served instead never fails: the wait then
    // ends at its limit.
    bool IsRefused(const std::string& address) {
        Start(address);
        return guitest::PumpUntil([this] { return m_failed; });
    }

private:
    void Start(const std::string& address) {
        m_failed = false;
        m_loaded.clear();
        m_browser.LoadURL(wxString::FromUTF8(address));
    }
    void OnError(wxWebViewEvent& event) {
        m_failed = true;
        event.Skip();
    }
    void OnLoaded(wxWebViewEvent& event) {
        m_loaded = event.GetURL().utf8_string();
        event.Skip();
    }

    wxWebView& m_browser;
    bool m_failed = false;
    std::string m_loaded;
};

TEST_F(Publishing, APreviewShowsItsPageInTheHtmlPage) {
    DialogWatch watch;
    ASSERT_TRUE(ShowAPreview()) << BoxTexts();
    EXPECT_TRUE(watch.seen);
    const CHtmlPreviewPage& page = Frame().GetPageHost().GetHtmlPage();
    // Through the pane's own scheme, never as a file: the page's scripts get its folder.
    EXPECT_EQ(page.GetAddress(), "bvpreview://preview/Brimscope_preview.html");
    // The preview's folder is the one left in the temporary folder, kept for the page.
    const std::vector<std::string> left = TempEntries();
    ASSERT_EQ(left.size(), 1u);
    const std::string folder = platform::fs::Join(g_work, "temp\\" + left[0]);
    EXPECT_EQ(page.GetPreviewFolder(), folder);
    EXPECT_TRUE(platform::fs::FileExists(platform::fs::Join(folder, "Brimscope_preview.html")));
    EXPECT_TRUE(platform::fs::FileExists(platform::fs::Join(folder, "Resource\\bvviewer.js")));
}

// The browser's scheme serves the preview's folder and nothing beside it: not through "..",
// encoded or not, nor through a link in the folder to a file or a folder outside it.
TEST_F(Publishing, ThePreviewSchemeServesNothingOutsideThePreviewFolder) {
    ASSERT_TRUE(ShowAPreview()) << BoxTexts();
    CHtmlPreviewPage& page = Frame().GetPageHost().GetHtmlPage();
    const std::string folder = page.GetPreviewFolder();
    const std::string secret = platform::fs::Join(g_work, "secret.html");
    platform::fs::WriteFileAtomic(secret, "<html><body>secret</body></html>");
    const auto link = [&folder](const std::string& target, const std::string& name) {
        std::filesystem::create_symlink(*platform::fs::ToNative(target),
                                        *platform::fs::ToNative(platform::fs::Join(folder, name)));
    };
    link(secret, "out.html");
    link(g_work, "outdir");
    ASSERT_NE(page.GetView()->GetBrowser(), nullptr);
    LoadWatch loads(*page.GetView()->GetBrowser());
    ASSERT_TRUE(loads.Settle(page.GetAddress()));
    EXPECT_TRUE(loads.Loads("bvpreview://preview/Brimscope_preview.html"));
    for (const char* address :
         {"bvpreview://preview/../../secret.html", "bvpreview://preview/%2e%2e/%2e%2e/secret.html",
          "bvpreview://preview/out.html", "bvpreview://preview/outdir/secret.html",
          "bvpreview://preview/gone.html"}) {
        EXPECT_TRUE(loads.IsRefused(address)) << address;
    }
}

// The tour plays in the pane: its viewer area shows the scene, not the window's background
// (white, as the page's) that a page without a working runtime leaves there.
TEST_F(Publishing, APreviewPlaysTheTourInThePane) {
    ASSERT_TRUE(ShowAPreview()) << BoxTexts();
    wxWindow& pane = *Frame().GetPageHost().GetHtmlPage().GetView();
    // The applet's place is centred near the top of the page; the minimal tour's viewer fills
    // the top 400 of its 640 x 480 window, so this strip lies inside the viewer area.
    const wxRect screen = pane.GetScreenRect();
    const wxRect strip(screen.x + screen.width / 2 - 160, screen.y + 120, 320, 160);
    const auto coloured = [&strip] {
        const wxImage image = guitest::ScreenImage(strip.x, strip.y, strip.width, strip.height);
        int count = 0;
        for (int y = 0; y < image.GetHeight(); ++y) {
            for (int x = 0; x < image.GetWidth(); ++x) {
                const int darkest =
                    std::min({image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)});
                if (darkest < 232) ++count;
            }
        }
        return count * 2 > strip.width * strip.height;
    };
    const bool played = guitest::PumpUntil(coloured);
    guitest::SaveScreenshot(guitest::ScreenImage(screen.x, screen.y, screen.width, screen.height),
                            "preview.png");
    EXPECT_TRUE(played) << "the viewer area stayed the background colour";
}

// What the pane shows of a tour larger than the HTML page's design, read off the screen row by
// row. A row of the viewer shows the scene over most of the tour's 900 columns: neither the
// white of the window and page nor the black the viewer has before the scene is drawn (a pane
// narrower than the tour shows fewer). The status bar's text is red.
struct PaneRows {
    int viewerRows = 0;
    int lastViewerRow = -1;
    int left = -1;  // the first and last scene column of the last viewer row
    int right = -1;
    std::vector<int> redPixels;  // of each row

    int RedPixelsBelowTheViewer() const {
        int count = 0;
        for (int y = lastViewerRow + 1; lastViewerRow >= 0 && y < int(redPixels.size()); ++y) {
            count += redPixels[y];
        }
        return count;
    }
    int RedRows() const {
        return int(std::count_if(redPixels.begin(), redPixels.end(), [](int n) { return n > 0; }));
    }
};

// A large tour's preview shown in the pane and loaded, where each case begins.
class LargePreview : public ::testing::Test {
protected:
    void ShowThePreview(bool opened) {
        ASSERT_TRUE(opened) << "the project did not open";
        ASSERT_TRUE(ShowAPreview());
        CHtmlPreviewPage& page = Frame().GetPageHost().GetHtmlPage();
        ASSERT_NE(page.GetView()->GetBrowser(), nullptr);
        LoadWatch loads(*page.GetView()->GetBrowser());
        ASSERT_TRUE(loads.Settle(page.GetAddress()));
        m_screen = page.GetView()->GetScreenRect();
    }

    PaneRows Look() const {
        const wxImage image =
            guitest::ScreenImage(m_screen.x, m_screen.y, m_screen.width, m_screen.height);
        PaneRows seen;
        seen.redPixels.assign(image.GetHeight(), 0);
        for (int y = 0; y < image.GetHeight(); ++y) {
            int drawn = 0, left = -1, right = -1;
            for (int x = 0; x < image.GetWidth(); ++x) {
                const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
                if (r >= 200 && g <= 60 && b <= 60) ++seen.redPixels[y];
                if (std::min({r, g, b}) >= 232 || std::max({r, g, b}) <= 40) continue;
                ++drawn;
                if (left < 0) left = x;
                right = x;
            }
            if (drawn >= 860) {
                ++seen.viewerRows;
                seen.lastViewerRow = y;
                seen.left = left;
                seen.right = right;
            }
        }
        return seen;
    }

    void SaveScreenshot(const std::string& name) const {
        guitest::SaveScreenshot(
            guitest::ScreenImage(m_screen.x, m_screen.y, m_screen.width, m_screen.height), name);
    }

    wxRect m_screen;  // the pane's
};

// A tour larger than the HTML page's design shows whole in the pane, which follows the page's
// placeholder as the frame stretches it: the viewer's rows down to its last showing the scene
// across its whole width, the status bar's red text below them, and the tour centred by the
// page, as the screen shows them.
class WidePreview : public LargePreview {
protected:
    void SetUp() override {
        static const bool opened = OpenAProject("publish\\preview\\wide.vtp");
        ShowThePreview(opened);
    }
};

TEST_F(WidePreview, ShowsTheWholeTourCentredInThePane) {
    PaneRows seen;
    const bool whole = guitest::PumpUntil([&] {
        seen = Look();
        return seen.viewerRows >= 556 && seen.RedPixelsBelowTheViewer() >= 20;
    });
    SaveScreenshot("preview-wide.png");
    ASSERT_TRUE(whole) << "pane " << m_screen.width << " x " << m_screen.height << ": "
                       << seen.viewerRows << " viewer rows, the last " << seen.lastViewerRow << ", "
                       << seen.RedPixelsBelowTheViewer() << " red pixels below them";
    // The page centres the tour in a pane wider than it.
    EXPECT_NEAR(seen.left, m_screen.width - 1 - seen.right, 3)
        << "scene columns " << seen.left << " to " << seen.right << " of " << m_screen.width;
}

// A tour taller than the pane scrolls inside it: the status bar at the tour's foot lies below
// the pane until the keys of a user who clicked into the page bring it into view, and the
// viewer's top rows go out at the top. GTK's overlay scroll bars show nothing until the pointer
// moves over them, so the screen's pixels of the tour, not a bar, tell where the page stands.
class TallPreview : public LargePreview {
protected:
    void SetUp() override {
        static const bool opened = OpenAProject("publish\\preview\\tall.vtp");
        ShowThePreview(opened);
    }
};

TEST_F(TallPreview, ScrollsInsideThePaneToTheTourFoot) {
    ASSERT_LT(m_screen.height, 1440) << "the pane shows the tour's foot without a scroll";
    PaneRows seen;
    const bool drawn = guitest::PumpUntil([&] {
        seen = Look();
        return seen.viewerRows >= 556;
    });
    ASSERT_TRUE(drawn) << "the viewer shows " << seen.viewerRows << " rows";
    EXPECT_EQ(seen.RedRows(), 0) << "the tour's foot shows before any scroll";

    // A click on the tour's white below the viewer gives the page the keys; End goes to the foot.
    // The browser's own widget takes the click, which reaches no handler of ours; the window
    // system hands the program the click before the key, so the key's wait covers both.
    guitest::Input input;
    const wxPoint white(m_screen.x + m_screen.width / 2,
                        m_screen.y + (seen.lastViewerRow + m_screen.height) / 2);
    input.Click(white, [] { return true; });
    input.Key(WXK_END, wxMOD_NONE, [&] {
        seen = Look();
        return seen.RedRows() >= 20 && seen.viewerRows < 556;
    });
    SaveScreenshot("preview-tall.png");
    EXPECT_GE(seen.RedRows(), 20) << "pane " << m_screen.width << " x " << m_screen.height;
    EXPECT_LT(seen.viewerRows, 556) << "the viewer's top rows stayed in the pane";
}

}  // namespace

int main(int argc, char** argv) {
    // The FTP password is protected with a key of the run's own, never the user's.
    g_keys = platform::fs::MakeTempFolder("bvkeys");
    setenv("XDG_CONFIG_HOME", platform::fs::ToNative(g_keys)->c_str(), 1);
    const int result = guitest::RunTestsInShell(argc, argv, g_folder, g_boxes);
    RestoreRunTemp();
    if (!g_work.empty()) platform::fs::RemoveTree(g_work);
    platform::fs::RemoveTree(g_keys);
    return result;
}
