// Each file dialog the program opens (add pictures, a scene's sound, the map picture, Open,
// Save As) and its largest dialogs, opened as the user opens them on a small screen: each lies
// wholly inside the screen's work area, its window manager's frame and title bar included. The
// program runs on a 1024x768 screen, once without a window manager and once under fluxbox
// (tests/app/CMakeLists.txt); a manager that fits every window to the screen itself would hide
// a dialog too large for it. Boxes and file dialogs are scripted while the shell starts, and the
// toolkit's own for the cases.
#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "editor/pages/publish/CPublishPage.h"
#include "editor/pages/scenes/CScenePage.h"
#include "editor/pages/settings/CSceneSettingsPage.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "project/CPublishSettings.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/app/gui/GuiSupport.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <functional>
#include <sstream>
#include <string>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

guitest::SwitchedModalServices* g_services = nullptr;

CPageHostDlg& Pages() { return guitest::Frame().GetPageHost(); }

void Click(wxWindow& parent, int id) {
    auto& button = bvwx::Control<wxButton>(parent, id);
    wxCommandEvent click(wxEVT_BUTTON, button.GetId());
    click.SetEventObject(&button);
    button.GetEventHandler()->ProcessEvent(click);
}

std::string Text(const wxRect& rect) {
    std::ostringstream text;
    text << rect.width << "x" << rect.height << " at " << rect.x << "," << rect.y;
    return text.str();
}

// The dialog the case opens, from the moment its modal loop is entered (the toolkit's file
// dialog is in no wx list). Once the window system shows it, framed by the manager where one
// runs, and the toolkit has nothing left to do, its place is taken where the X server holds it
// and the dialog is cancelled; a dialog that never gets so far is asked to close at the waits'
// limit, so that the case fails rather than waits.
class DialogPlace final : public wxModalDialogHook, public wxTimer {
public:
    DialogPlace() {
        wxModalDialogHook::Register();
        wxTheApp->Bind(wxEVT_IDLE, &DialogPlace::OnIdle, this);
        StartOnce(static_cast<int>(bvtest::kWaitLimit.count()));
    }
    ~DialogPlace() override {
        Stop();
        wxTheApp->Unbind(wxEVT_IDLE, &DialogPlace::OnIdle, this);
        wxModalDialogHook::Unregister();
    }
    DialogPlace(const DialogPlace&) = delete;
    DialogPlace& operator=(const DialogPlace&) = delete;

    bool Measured() const { return m_measured; }
    bool Left() const { return m_left; }
    const wxRect& Frame() const { return m_frame; }

private:
    int Enter(wxDialog* dialog) override {
        if (!m_dialog && !m_measured) m_dialog = dialog;
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
        if (dialog == m_dialog.get()) m_left = true;
    }

    void OnIdle(wxIdleEvent& event) {
        event.Skip();
        if (m_measured || m_measuring || !m_dialog) return;
        event.RequestMore();
        const guitest::XWindow window = m_dialog->IsShown() ? guitest::XWindowOf(*m_dialog) : 0;
        if (window == 0 || !guitest::Framed(window)) return;
        // Measured from a queued call: from there the toolkit may run again.
        m_measuring = true;
        wxTheApp->CallAfter([this, window] {
            guitest::Flush();
            // A manager may move or size what it framed once more: the place is the one it
            // keeps, looked at until it lies inside or the waits' limit passes.
            const wxRect area = guitest::WorkArea();
            guitest::PumpUntil([&] {
                m_frame = guitest::FramedScreenRect(window);
                return area.Contains(m_frame);
            });
            m_measured = true;
            // As the manager's close button does: the toolkit's file dialog runs a loop of its
            // own, which no EndModal ends.
            guitest::AskToClose(window);
        });
    }

    void Notify() override {
        if (m_dialog && !m_left) guitest::AskToClose(guitest::XWindowOf(*m_dialog));
    }

    wxWeakRef<wxDialog> m_dialog;
    bool m_measuring = false;
    bool m_measured = false;
    bool m_left = false;
    wxRect m_frame;
};

struct DialogCase {
    const char* name;
    std::function<void()> open;
};

void PrintTo(const DialogCase& dialog, std::ostream* out) { *out << dialog.name; }

class DialogFit : public ::testing::TestWithParam<DialogCase> {};

TEST_P(DialogFit, LiesInsideTheWorkArea) {
    const wxRect area = guitest::WorkArea();
    ASSERT_FALSE(area.IsEmpty());
    const guitest::SwitchedModalServices::Toolkit toolkit(*g_services);
    DialogPlace place;
    GetParam().open();
    ASSERT_TRUE(guitest::PumpUntil([&] { return place.Left(); })) << "the dialog did not end";
    ASSERT_TRUE(place.Measured()) << "the dialog never showed";
    EXPECT_TRUE(area.Contains(place.Frame()))
        << "the dialog with its frame is " << Text(place.Frame()) << ", the work area "
        << Text(area);
    EXPECT_TRUE(guitest::Flush());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogFit,
    ::testing::Values(DialogCase{"AddPictures",
                                 [] {
                                     guitest::SendCommand(cmd::kShowScenePage);
                                     Pages().GetScenePage().AddImages(0);
                                 }},
                      DialogCase{"SceneSound",
                                 [] {
                                     guitest::SendCommand(cmd::kShowSceneSettingsPage);
                                     Click(Pages().GetSceneSettingsPage(),
                                           res::kSceneSettingsChooseSound);
                                 }},
                      DialogCase{"MapPicture",
                                 [] {
                                     guitest::SendCommand(cmd::kShowMapPage);
                                     guitest::SendCommand(cmd::kMapOpenImage);
                                 }},
                      DialogCase{"OpenProject", [] { guitest::SendCommand(cmd::kOpenProject); }},
                      DialogCase{"SaveProjectAs",
                                 [] { guitest::SendCommand(cmd::kSaveProjectAs); }},
                      // The largest of the program's own dialogs, and the start dialog.
                      DialogCase{"PopupWindow",
                                 [] {
                                     guitest::SendCommand(cmd::kShowPublishPage);
                                     Click(Pages().GetPublishPage(), res::kPublishPopupWindow);
                                 }},
                      DialogCase{"NewProject", [] { guitest::SendCommand(cmd::kNewProject); }}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

// On the small screen the publish page's FTP address takes the width the page has beside it:
// an address with "&" longer than the line's design box is drawn whole, each "&" as itself; one
// longer still is shortened in its middle and shows whole as the line's tip.
struct AddressCase {
    const char* name;
    const char* directory;
    const char* fileName;
    bool whole;
};
void PrintTo(const AddressCase& c, std::ostream* out) { *out << c.name; }

class FtpAddressLine : public ::testing::TestWithParam<AddressCase> {};

TEST_P(FtpAddressLine, ShowsTheAddressWholeOrShortenedInItsMiddle) {
    guitest::SendCommand(cmd::kShowPublishPage);
    CPublishPage& page = Pages().GetPublishPage();
    CFtpSettings& ftp = wxGetApp().GetProject().GetPublishSettings().ftp;
    // The project is left as it was, so that no later case meets a question to save it.
    struct Restore {
        CFtpSettings& ftp;
        std::string host, directory, fileName;
        ~Restore() {
            ftp.host = host;
            ftp.directory = directory;
            ftp.fileName = fileName;
        }
    } restore{ftp, ftp.host, ftp.directory, ftp.fileName};
    ftp.host = "ftp.example.org";
    ftp.directory = GetParam().directory;
    ftp.fileName = GetParam().fileName;
    const std::string address = "ftp://ftp.example.org/" + ftp.directory + "/" + ftp.fileName;
    page.UpdateFtpAddress();
    ASSERT_TRUE(guitest::Flush());
    auto& line = bvwx::Control<wxStaticText>(page, res::kPublishFtpAddress);
    const wxRect rect = line.GetRect();
    EXPECT_GT(rect.width, 300) << "the line keeps its design width";
    EXPECT_LE(rect.GetRight(), page.GetClientSize().x) << "the line ends inside the page";
    const std::string shown = bvwx::Utf8(line.GetLabelText());
    wxClientDC dc(&line);
    dc.SetFont(line.GetFont());
    EXPECT_LE(dc.GetTextExtent(line.GetLabelText()).x, line.GetClientSize().x)
        << "the text shown fits the line";
    if (GetParam().whole) {
        EXPECT_EQ(shown, address) << "the line is " << rect.width << " px at " << rect.x
                                  << " on a page " << page.GetClientSize().x
                                  << " px wide, the text "
                                  << dc.GetTextExtent(wxString::FromUTF8(address)).x << " px";
        EXPECT_EQ(line.GetToolTipText(), wxString());
        // Shown whole where the design's 300 pixels would have cut it.
        EXPECT_GT(dc.GetTextExtent(line.GetLabelText()).x, 300)
            << "the address fitted the design box anyway";
    } else {
        const std::string ellipsis = "...";
        const std::size_t cut = shown.find(ellipsis);
        ASSERT_NE(cut, std::string::npos) << shown;
        EXPECT_GT(cut, 10u) << "the address keeps its beginning: " << shown;
        EXPECT_EQ(address.substr(0, cut), shown.substr(0, cut));
        const std::string end = shown.substr(cut + ellipsis.size());
        EXPECT_GT(end.size(), 10u) << "the address keeps its end: " << shown;
        EXPECT_EQ(address.substr(address.size() - end.size()), end);
        EXPECT_EQ(bvwx::Utf8(line.GetToolTipText()), address);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, FtpAddressLine,
    ::testing::Values(AddressCase{"fifty_characters", "/www/tours", "Jardin & Mer && Co", true},
                      AddressCase{"hundred_twenty_characters",
                                  "/www/customers/tours/archive/2026/coastal-gardens",
                                  "Jardin & Mer && Co - the full spring season tour.html", false}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv) { return guitest::RunTestsInShell(argc, argv, g_services); }
