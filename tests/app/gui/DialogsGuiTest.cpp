// Dialogs as the user sees them in the real shell: the toolkit's font dialog answered with the
// window system's keys, and what the settings and start dialogs show on the screen.
#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "app/CProjectStartDlg.h"
#include "editor/common/CPageContext.h"
#include "editor/common/CPicturePane.h"
#include "editor/pages/publish/CEmailSettingsDlg.h"
#include "editor/pages/publish/CFtpSettingsDlg.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxModalServices.h"
#include "platform/wx/WxResources.h"
#include "resources/ResourceIds.h"
#include "tests/app/gui/GuiSupport.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

std::string g_folder;
platform::ui::ScriptedModalServices* g_boxes = nullptr;

// Opens the real font dialog at the size and answers it with Return (its Select) once it shows
// on the screen; returns what the program takes from it.
std::optional<platform::ui::FontChoice> SelectInFontDialog(int sizeTenths) {
    platform::ui::WxModalServices services;
    platform::ui::FontChoice initial;
    initial.faceName = "DejaVu Sans";
    initial.sizeTenths = sizeTenths;
    // The toolkit's dialog is in no wx list: it is the window the X server shows that was not
    // there before. Counting the windows would not do: a dialog an earlier case closed may
    // still be leaving the screen.
    const std::vector<guitest::XWindow> before = guitest::ClientWindows();
    const auto isShown = [](guitest::XWindow window) {
        const std::vector<guitest::XWindow> shown = guitest::ClientWindows();
        return std::find(shown.begin(), shown.end(), window) != shown.end();
    };
    std::function<void()> answer = [&answer, &before, isShown] {
        guitest::XWindow dialog = 0;
        for (const guitest::XWindow window : guitest::ClientWindows()) {
            if (std::find(before.begin(), before.end(), window) == before.end()) dialog = window;
        }
        if (dialog == 0) {
            wxTheApp->CallAfter(answer);
            return;
        }
        const wxRect rect = guitest::WindowScreenRect(dialog);
        guitest::Input input;
        // No window manager gives the focus: it follows the pointer.
        input.MoveAway(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
        input.Key(WXK_RETURN, wxMOD_NONE, [dialog, isShown] { return !isShown(dialog); });
    };
    wxTheApp->CallAfter(answer);
    return services.ShowFontDialog(nullptr, initial);
}

TEST(FontDialog, SelectKeepsTheSizeItOpenedWithToTheTenth) {
    for (const int tenths : {95, 94, 120, 105}) {
        SCOPED_TRACE(tenths);
        const std::optional<platform::ui::FontChoice> chosen = SelectInFontDialog(tenths);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->sizeTenths, tenths);
        EXPECT_EQ(chosen->faceName, "DejaVu Sans");
    }
}

// The columns from the first to the last dark pixel the control shows on the screen: the width
// of the text a user reads in it.
int InkWidth(wxWindow& control) {
    const wxRect rect = control.GetScreenRect();
    const wxImage image = guitest::ScreenImage(rect.x, rect.y, rect.width, rect.height);
    int first = rect.width;
    int last = -1;
    for (int x = 0; x < image.GetWidth(); ++x)
        for (int y = 0; y < image.GetHeight(); ++y) {
            const int light = image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y);
            if (light < 3 * 110) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    return last < first ? 0 : last - first + 1;
}

// Shows the dialog without its modal loop and waits until it is on the screen and painted.
void ShowAndWait(wxDialog& dialog) {
    dialog.Show();
    ASSERT_TRUE(guitest::PumpUntil([&] { return dialog.IsShownOnScreen(); }));
    dialog.Update();
    ASSERT_TRUE(guitest::Flush());
    wxString name = dialog.GetTitle();
    name.Replace(" ", "_");
    guitest::SaveScreenshot(dialog, "dialog_" + std::string(name.utf8_str()) + ".png");
}

const CPageContext& PublishContext() {
    static const CPageContext context = wxGetApp().MakePageContext();
    return context;
}

TEST(TemplateLayout, PortBoxesShowTheWholePort) {
    struct PortBox {
        std::function<std::unique_ptr<wxDialog>()> make;
        int port;
    };
    const PortBox boxes[] = {
        {[] { return std::make_unique<CFtpSettingsDlg>(&guitest::Frame(), PublishContext()); },
         res::kFtpPort},
        {[] { return std::make_unique<CFtpSettingsDlg>(&guitest::Frame(), PublishContext()); },
         res::kFtpProxyPort},
        {[] {
             return std::make_unique<CEmailSettingsDlg>(&guitest::Frame(), wxGetApp().GetProject());
         },
         res::kEmailPort},
    };
    for (const PortBox& box : boxes) {
        const std::unique_ptr<wxDialog> dialog = box.make();
        auto& port = bvwx::Control<wxTextCtrl>(*dialog, box.port);
        port.Enable();
        port.ChangeValue("65535");
        SCOPED_TRACE(std::string(dialog->GetTitle().utf8_str()) + " " + std::to_string(box.port));
        ShowAndWait(*dialog);
        const int typed = port.GetTextExtent("65535").x;
        EXPECT_GE(InkWidth(port), typed * 9 / 10) << "the text is " << typed << " pixels wide";
    }
}

// The first window below the window of the type, depth first.
template <typename Window>
Window* FindBelow(wxWindow& window) {
    for (wxWindow* child : window.GetChildren()) {
        if (auto* found = dynamic_cast<Window*>(child)) return found;
        if (auto* found = FindBelow<Window>(*child)) return found;
    }
    return nullptr;
}

TEST(TemplateLayout, AnEmptyPicturePaneShowsTheThemesFace) {
    CProjectStartDlg dialog(&guitest::Frame(), wxGetApp().GetSettings(), g_folder,
                            shell::StartDialogWayOut::Cancel, {});
    ShowAndWait(dialog);
    CPicturePane* pane = FindBelow<CPicturePane>(dialog);
    ASSERT_NE(pane, nullptr);
    ASSERT_FALSE(pane->IsShowingPicture());
    const wxRect rect = pane->GetScreenRect();
    const wxPoint middle(rect.x + rect.width / 2, rect.y + rect.height / 2);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE);
    const unsigned themeFace =
        unsigned(face.Red()) << 16 | unsigned(face.Green()) << 8 | face.Blue();
    EXPECT_EQ(guitest::ScreenColour(middle.x, middle.y), themeFace);
}

// OK clicked on the open tab with a file that is not XML, or is not there, in its box: first the
// XML test's own plain box names the file and says why, then the open's EM054; both over the
// dialog, which stays open.
TEST(StartDialog, TheOpenTabShowsWhyAFileIsNotXmlBeforeItsBox) {
    const std::string folder = platform::fs::MakeTempFolder("bvopen");
    const std::string notXml = platform::fs::Join(folder, "notes.vtp");
    platform::fs::WriteFileAtomic(notXml, "Hall tour, version 2\n");
    const struct {
        const char* name;
        std::string path;
        const char* why;
    } rows[] = {{"not_xml", notXml, "syntax error at line 1, column 1"},
                {"missing", platform::fs::Join(folder, "gone.vtp"), "No such file or directory"}};
    CProjectStartDlg dialog(&guitest::Frame(), wxGetApp().GetSettings(), g_folder,
                            shell::StartDialogWayOut::Cancel, {});
    ShowAndWait(dialog);
    auto& tabs = bvwx::Control<wxNotebook>(dialog, res::kStartTabs);
    tabs.ChangeSelection(1);
    auto& field = bvwx::Control<wxTextCtrl>(dialog, res::kOpenProjectPath);
    wxWindow& ok = bvwx::Control(dialog, wxID_OK);
    ASSERT_TRUE(guitest::PumpUntil([&] { return field.IsShownOnScreen(); }));
    guitest::Input input;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string shown = platform::fs::ToNative(row.path)->string();
        // The path as a user types it; the keys themselves are the toolkit's.
        field.ChangeValue(wxString::FromUTF8(shown));
        const std::size_t before = g_boxes->Boxes().size();
        const wxRect button = ok.GetScreenRect();
        input.Click(button.GetPosition() + wxPoint(button.width / 2, button.height / 2));
        ASSERT_TRUE(guitest::PumpUntil([&] { return g_boxes->Boxes().size() >= before + 2; }));
        const auto all = g_boxes->Boxes();
        const std::vector<platform::ui::RecordedBox> shownBoxes(all.begin() + long(before),
                                                                all.end());
        ASSERT_EQ(shownBoxes.size(), 2u);
        EXPECT_EQ(shownBoxes[0].text, shown + ": " + row.why);
        EXPECT_EQ(shownBoxes[0].caption, "Brimvale");
        EXPECT_EQ(shownBoxes[0].flags, platform::ui::kMbOk);
        EXPECT_EQ(shownBoxes[1].text.substr(0, 7), "EM054: ");
        for (const auto& box : shownBoxes) EXPECT_EQ(box.owner, &dialog);
        EXPECT_TRUE(dialog.IsShown());
    }
    dialog.Hide();
    platform::fs::RemoveTree(folder);
}

}  // namespace

int main(int argc, char** argv) { return guitest::RunTestsInShell(argc, argv, g_folder, g_boxes); }
