// The publish page's dialogs made from the English library and run modally, each driven from
// inside its own modal loop: the FTP settings into the project and last.ini, the e-mail
// settings, the compression preview's slider and panes, and the pop-up window look. The rules
// behind them are tested in PublishDialogRulesTest.cpp.
#include "editor/pages/publish/CCompressionPreviewDlg.h"
#include "editor/pages/publish/CEmailSettingsDlg.h"
#include "editor/pages/publish/CFtpSettingsDlg.h"
#include "editor/pages/publish/CPopupWindowDlg.h"

#include "core/CFtpDefaults.h"
#include "core/CProgramSettings.h"
#include "core/FileHelpers.h"
#include "editor/common/CImagePreviewPaneWnd.h"
#include "editor/common/CToolState.h"
#include "editor/framework/VirtualKeys.h"
#include "model/CElementServices.h"
#include "model/dialog/CPopupWindowFigure.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/ini/IniFile.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/secret/SecretStore.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/ui/ScriptedSurfaces.h"
#include "platform/wx/WxResources.h"
#include "platform/wx/WxSurface.h"
#include "project/CProject.h"
#include "resources/ResourceIds.h"
#include "tests/editor/support/EditorFakes.h"
#include "tests/model/support/FakeElementServices.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/WxWait.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = platform::fs;
using platform::secret::Password;

// A shell with a program folder that records the settings files it is told of.
class DialogShell : public editortest::FakeShell {
public:
    // Returns a reference to the member, so the folder must be set before a dialog asks for it;
    // SetUp does that.
    const std::string& ProgramFolder() const override { return folder; }
    // Keeps each path in the order of the calls; an empty list after OK means that no failed write
    // was reported.
    void ReportSettingsNotWritten(const std::string& path) override { reported.push_back(path); }

    std::string folder;
    std::vector<std::string> reported;
};

// Each test fills the project, makes a dialog on its own stack, runs it with RunModal and then
// reads the project and last.ini. The dialog is gone before TearDown destroys its parent frame.
class PublishDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here skips the test body but not TearDown, which is why TearDown
        // checks the frame for null.
        ASSERT_TRUE(bvtest::WxEnvironment::Started()) << "no display for the toolkit";
        // Must be set before a dialog is made, as the dialogs take their layout and texts from the
        // current library.
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
        frame = new wxFrame(nullptr, wxID_ANY, "dialogs", wxDefaultPosition, wxSize(820, 600));
        frame->Show();
        shell.folder = fs::Join(m_folder.GetPath(), "program");
        fs::CreateFolder(shell.folder);
    }
    void TearDown() override {
        // Destroy puts off the deletion of a top-level window, so the pending events are run
        // before the library is taken away.
        if (frame) frame->Destroy();
        bvtest::Flush();
        platform::resources::SetCurrentResourceLibrary(nullptr);
    }
    // One viewer that does nothing stands in all three viewer places. The project, settings and
    // shell are the fixture's own, so a test can look at them after the dialog closes.
    CPageContext Context() {
        return CPageContext(project, settings, tools, {&viewer, &viewer, &viewer}, boxes, shell,
                            pages);
    }
    // Runs the dialog modally; act runs inside its modal loop and must end it (OK or Cancel).
    static int RunModal(wxDialog& dialog, const std::function<void()>& act) {
        // CallAfter queues the call, and the loop that ShowModal starts picks it up, so act finds
        // the dialog open and modal. The function is copied into the queued call, while the dialog
        // is held by reference and must outlive the run.
        dialog.CallAfter([&dialog, act] {
            act();
            // A failed ASSERT leaves just the function it stands in, and a Click that finds no
            // button ends nothing. Without this the loop would wait for a user and the test would
            // hang; now it fails and goes on.
            if (dialog.IsModal()) {
                ADD_FAILURE() << "the dialog is still open";
                dialog.EndModal(wxID_CANCEL);
            }
        });
        return dialog.ShowModal();
    }
    // Takes a wx id such as wxID_OK, whereas the helpers below take the ids of the resource
    // library. ProcessEvent runs the handlers before it returns, so their effect can be checked on
    // the next line.
    static void Click(wxWindow& dialog, int wxId) {
        wxWindow* button = dialog.FindWindow(wxId);
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, wxId);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }
    template <typename T>
    static T& Control(wxWindow& dialog, int id) {
        return bvwx::Control<T>(dialog, id);
    }
    static std::string Text(wxWindow& dialog, int id) {
        return bvwx::Utf8(Control<wxTextCtrl>(dialog, id).GetValue());
    }
    // What the author types: the control's change event goes out.
    static void Type(wxWindow& dialog, int id, const std::string& text) {
        // SetValue replaces the whole text and, unlike ChangeValue, sends wxEVT_TEXT. The page
        // name that follows the typing and the password's edited state depend on that event.
        Control<wxTextCtrl>(dialog, id).SetValue(wxString::FromUTF8(text));
    }
    static void Check(wxWindow& dialog, int id, bool checked) {
        auto& box = Control<wxCheckBox>(dialog, id);
        // Setting a checkbox from code sends no event, so the click is made by hand with the new
        // state as its number. Without it the box would change but the proxy's edits would stay
        // disabled.
        box.SetValue(checked);
        wxCommandEvent click(wxEVT_CHECKBOX, box.GetId());
        click.SetInt(checked ? 1 : 0);
        click.SetEventObject(&box);
        box.GetEventHandler()->ProcessEvent(click);
    }
    std::string IniPath() const { return CProgramSettings::IniPath(shell.folder); }
    std::string IniValue(const char* key) const {
        // Reads the file anew on each call, so it sees what the last OK wrote. The default text
        // tells a key that is absent from one that is there with an empty value.
        return platform::ini::IniFile::Load(IniPath()).GetString("ftp", key, "<missing>");
    }
    // A reference into the project, so the same call fills the settings before a dialog and reads
    // them after it.
    CFtpSettings& Ftp() { return project.GetPublishSettings().ftp; }

    // Declared first because the store's path is built from it; as members go in reverse order,
    // the folder also outlives the store.
    CTempFolder m_folder{fs::MakeTempFolder("BVdlg")};
    platform::secret::SecretStore store{fs::Join(m_folder.GetPath(), "key")};
    platform::ui::ScriptedModalServices boxes;
    // Installs the scripted services for the life of the fixture. It stands after the object it
    // refers to, so it is undone before that object goes.
    platform::ui::ScopedModalServices installedBoxes{boxes};
    CProject project;
    CProgramSettings settings;
    shell::CToolState tools;
    editortest::NullViewer viewer;
    DialogShell shell;
    editortest::FakePages pages;
    // Not owned by a smart pointer: wxWidgets deletes its windows itself, and TearDown asks for
    // that with Destroy.
    wxFrame* frame = nullptr;
};

TEST_F(PublishDialogs, TheFtpDialogStoresWhatWasTypedInTheProjectAndLastIni) {
    Ftp().fileName = "tour";
    Ftp().host = "ftp.example";
    Ftp().port = "21";
    Ftp().userId = "tours";
    Ftp().password = Password::FromClear("old");
    Ftp().directory = "/pub";
    Ftp().proxyHost = "proxy.lan";
    Ftp().proxyPort = "3128";
    CFtpSettingsDlg dialog(frame, Context());
    // The password is written to last.ini under this store's key, and the same store must read it
    // back at the end of the test.
    dialog.SetSecretStore(&store);
    const int result = RunModal(dialog, [&] {
        EXPECT_EQ(Text(dialog, res::kFtpFileName), "tour");
        EXPECT_EQ(Text(dialog, res::kFtpPassword), "old");
        EXPECT_TRUE(Control<wxTextCtrl>(dialog, res::kFtpPassword).HasFlag(wxTE_PASSWORD));
        EXPECT_EQ(bvwx::Utf8(Control<wxStaticText>(dialog, res::kFtpPageName).GetLabel()),
                  "tour.html");
        // Unchecked: the proxy's texts are shown but cannot be edited.
        EXPECT_EQ(Text(dialog, res::kFtpProxyHost), "proxy.lan");
        EXPECT_FALSE(Control<wxTextCtrl>(dialog, res::kFtpProxyHost).IsEnabled());
        EXPECT_FALSE(Control<wxTextCtrl>(dialog, res::kFtpProxyPort).IsEnabled());
        // The edits change at once, while the dialog is open, not just after OK.
        Check(dialog, res::kFtpUseProxy, true);
        EXPECT_TRUE(Control<wxTextCtrl>(dialog, res::kFtpProxyHost).IsEnabled());
        EXPECT_TRUE(Control<wxTextCtrl>(dialog, res::kFtpProxyPort).IsEnabled());

        // The published name follows while typing.
        Type(dialog, res::kFtpFileName, "index");
        EXPECT_EQ(bvwx::Utf8(Control<wxStaticText>(dialog, res::kFtpPageName).GetLabel()),
                  "index.html");
        // The capital ending is not taken for one, so the label shows a second ending, as the
        // publisher would use it.
        Type(dialog, res::kFtpFileName, "INDEX.HTML");
        EXPECT_EQ(bvwx::Utf8(Control<wxStaticText>(dialog, res::kFtpPageName).GetLabel()),
                  "INDEX.HTML.html");
        // Typed without an ending, so that the check after OK can tell the typed name from the
        // completed "start.html".
        Type(dialog, res::kFtpFileName, "start");
        Type(dialog, res::kFtpHost, "ftp.other");
        Type(dialog, res::kFtpPort, "2121");
        Type(dialog, res::kFtpUserId, "me");
        Type(dialog, res::kFtpPassword, "s3cret");
        Type(dialog, res::kFtpDirectory, "tours/a");
        // The proxy host is left alone here, so its old text has to come through OK beside the new
        // port.
        Type(dialog, res::kFtpProxyPort, "8080");
        Click(dialog, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(Ftp().fileName, "start") << "kept as typed, without the completion";
    EXPECT_EQ(Ftp().host, "ftp.other");
    EXPECT_EQ(Ftp().port, "2121");
    EXPECT_EQ(Ftp().userId, "me");
    EXPECT_EQ(Ftp().password, Password::FromClear("s3cret"));
    EXPECT_EQ(Ftp().directory, "tours/a");
    EXPECT_TRUE(Ftp().useProxy);
    EXPECT_EQ(Ftp().proxyPort, "8080");

    // last.ini holds the same, the password only in its protected form.
    EXPECT_EQ(IniValue("filename"), "start");
    EXPECT_EQ(IniValue("host"), "ftp.other");
    EXPECT_EQ(IniValue("port"), "2121");
    // The switch is written as a number, 1 for on.
    EXPECT_EQ(IniValue("useproxy"), "1");
    EXPECT_EQ(IniValue("proxyhost"), "proxy.lan");
    EXPECT_TRUE(IniValue("password").starts_with(platform::secret::kProtectedPrefix));
    // Searches the raw text of the file and not one key, so the clear password would be found
    // wherever it stood.
    EXPECT_EQ(fs::ReadTextFile(IniPath()).value_or("").find("s3cret"), std::string::npos);
    // Reads the file back the way the defaults are read: with the same store the sealed password
    // opens again.
    const CFtpDefaults back = CFtpDefaults::Read(shell.folder, store);
    EXPECT_EQ(back.password.Clear(), "s3cret");
    EXPECT_EQ(back.directory, "tours/a");
    EXPECT_TRUE(shell.reported.empty());
}

// Covers a password sealed under a key this store does not have, as the project may hold one.
// Saving other fields must not destroy it, yet the author must be able to remove it.
TEST_F(PublishDialogs, AnUntouchedPasswordThatDoesNotOpenHereSurvivesOk) {
    platform::secret::SecretStore other(fs::Join(m_folder.GetPath(), "other-key"));
    const std::string sealed = other.Protect("theirs");
    Ftp().password = Password::FromStored(sealed, store);
    // Without this check a text that did open would make the rest of the test pass for an ordinary
    // password.
    ASSERT_TRUE(Ftp().password.IsUnrecoverable());
    CFtpSettingsDlg dialog(frame, Context());
    dialog.SetSecretStore(&store);
    RunModal(dialog, [&] {
        EXPECT_EQ(Text(dialog, res::kFtpPassword), "") << "nothing of the stored text is shown";
        // Another field is changed, so OK has something to store while the password's edit stays
        // untouched.
        Type(dialog, res::kFtpHost, "ftp.example");
        Click(dialog, wxID_OK);
    });
    EXPECT_TRUE(Ftp().password.IsUnrecoverable());
    // Stored gives back the sealed text character for character; it is not protected a second time
    // under this store's key.
    EXPECT_EQ(Ftp().password.Stored(store), sealed);
    EXPECT_EQ(IniValue("password"), sealed);

    // Emptied by an edit, it is gone: an anonymous login becomes possible again.
    CFtpSettingsDlg again(frame, Context());
    again.SetSecretStore(&store);
    RunModal(again, [&] {
        // Typing and deleting leaves the same empty text that an untouched edit shows, so the
        // edited state alone tells the two apart.
        Type(again, res::kFtpPassword, "x");
        Type(again, res::kFtpPassword, "");
        Click(again, wxID_OK);
    });
    EXPECT_TRUE(Ftp().password.IsEmpty());
    // Empty and not "<missing>": the key is written with no value, which replaces the sealed text
    // from the first OK.
    EXPECT_EQ(IniValue("password"), "");
}

TEST_F(PublishDialogs, AnUnwritableLastIniIsReportedAndTheProjectKeepsTheValues) {
    // A folder where the file should be stops the write even for root.
    fs::CreateFolder(IniPath());
    CFtpSettingsDlg dialog(frame, Context());
    dialog.SetSecretStore(&store);
    RunModal(dialog, [&] {
        Type(dialog, res::kFtpHost, "ftp.example");
        Click(dialog, wxID_OK);
    });
    // The project takes the values although the file could not be written, so the author's input
    // is not lost with it.
    EXPECT_EQ(Ftp().host, "ftp.example");
    // Compares the whole list: the path is reported once, and nothing else with it.
    EXPECT_EQ(shell.reported, (std::vector<std::string>{IniPath()}));
}

TEST_F(PublishDialogs, CancelStoresNothing) {
    Ftp().host = "ftp.example";
    CFtpSettingsDlg ftp(frame, Context());
    // Given a store like the other FTP tests, so that a password stored by mistake would go to the
    // test's own folder.
    ftp.SetSecretStore(&store);
    EXPECT_EQ(RunModal(ftp,
                       [&] {
                           Type(ftp, res::kFtpHost, "ftp.other");
                           Type(ftp, res::kFtpPassword, "pw");
                           Click(ftp, wxID_CANCEL);
                       }),
              wxID_CANCEL);
    EXPECT_EQ(Ftp().host, "ftp.example");
    EXPECT_TRUE(Ftp().password.IsEmpty());
    // Nothing wrote last.ini before this, so Cancel must not even create the file.
    EXPECT_FALSE(fs::FileExists(IniPath()));

    project.GetPublishSettings().email.host = "mail.example";
    // This dialog takes the project alone: it needs no shell or store, as its texts go nowhere but
    // into the project.
    CEmailSettingsDlg email(frame, project);
    RunModal(email, [&] {
        Type(email, res::kEmailHost, "mail.other");
        Click(email, wxID_CANCEL);
    });
    EXPECT_EQ(project.GetPublishSettings().email.host, "mail.example");
}

TEST_F(PublishDialogs, TheEmailDialogShowsAndStoresItsSevenTexts) {
    // Taken before the dialog opens and read after OK, so the checks at the end see what the
    // dialog wrote into the project.
    CEmailSettings& email = project.GetPublishSettings().email;
    email.fileName = "tour.html";
    email.emailAddress = "a@example.org";
    email.host = "mail.example";
    email.port = "25";
    email.userId = "me";
    email.password = Password::FromClear("pw");
    email.userName = "Me";
    CEmailSettingsDlg dialog(frame, project);
    const int result = RunModal(dialog, [&] {
        EXPECT_EQ(Text(dialog, res::kEmailFileName), "tour.html");
        EXPECT_EQ(Text(dialog, res::kEmailAddress), "a@example.org");
        EXPECT_EQ(Text(dialog, res::kEmailHost), "mail.example");
        EXPECT_EQ(Text(dialog, res::kEmailPort), "25");
        EXPECT_EQ(Text(dialog, res::kEmailUserId), "me");
        EXPECT_EQ(Text(dialog, res::kEmailPassword), "pw");
        EXPECT_TRUE(Control<wxTextCtrl>(dialog, res::kEmailPassword).HasFlag(wxTE_PASSWORD));
        EXPECT_EQ(Text(dialog, res::kEmailUserName), "Me");
        // Nothing is checked: any text goes in as typed.
        Type(dialog, res::kEmailFileName, " page");
        Type(dialog, res::kEmailAddress, "not an address");
        // An emptied text is stored as empty; the old host does not come back.
        Type(dialog, res::kEmailHost, "");
        Type(dialog, res::kEmailPort, "twenty");
        Type(dialog, res::kEmailUserId, "you");
        Type(dialog, res::kEmailPassword, "new pw");
        Type(dialog, res::kEmailUserName, "You");
        Click(dialog, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(email.fileName, " page");
    EXPECT_EQ(email.emailAddress, "not an address");
    EXPECT_EQ(email.host, "");
    EXPECT_EQ(email.port, "twenty");
    EXPECT_EQ(email.userId, "you");
    EXPECT_EQ(email.password, Password::FromClear("new pw"));
    EXPECT_EQ(email.userName, "You");
}

class CompressionPreview : public PublishDialogs {
protected:
    // A slider moved from code sends no event, so one is made by hand with the position in it. The
    // handlers have run when this returns, so the label and the JPEG can be checked right after.
    static void MoveSlider(wxDialog& dialog, int position) {
        auto& slider = Control<wxSlider>(dialog, res::kCompressionSlider);
        slider.SetValue(position);
        wxCommandEvent moved(wxEVT_SLIDER, slider.GetId());
        moved.SetInt(position);
        moved.SetEventObject(&slider);
        slider.GetEventHandler()->ProcessEvent(moved);
    }
    static std::string Label(wxDialog& dialog) {
        return bvwx::Utf8(Control<wxStaticText>(dialog, res::kCompressionLabel).GetLabel());
    }
    // Sets just the position; the buttons and keys keep their defaults.
    static platform::ui::MouseEvent At(int x, int y) {
        platform::ui::MouseEvent event;
        event.x = x;
        event.y = y;
        return event;
    }

    const std::string m_picture =
        fs::FromNative(bvtest::FixturesDir() + "/editor/map_1160x664.png");
    // The surfaces of the toolkit itself, as these tests need pictures that are really decoded and
    // drawn. Installed when the fixture is made, and so before any dialog.
    platform::ui::WxSurfaceServices wxSurfaces;
    platform::ui::ScopedSurfaceServices installSurfaces{wxSurfaces};
};

TEST_F(CompressionPreview, TheSliderRecompressesAndOkStoresItsValue) {
    project.GetPublishSettings().compressRate = 75;
    CCompressionPreviewDlg dialog(frame, project.GetPublishSettings(), m_picture);
    const std::string jpeg = dialog.GetTemporaryPath();
    // The dialog leaves its JPEG behind, so the test has to see to its removal.
    const CTempFile removed(jpeg);
    RunModal(dialog, [&] {
        auto& slider = Control<wxSlider>(dialog, res::kCompressionSlider);
        EXPECT_EQ(slider.GetMin(), 1);
        EXPECT_EQ(slider.GetMax(), 100);
        EXPECT_EQ(slider.GetValue(), 75);
        EXPECT_EQ(Label(dialog), "75%");
        // The first conversion has been made when the dialog opens, at the stored rate and without
        // a move of the slider.
        EXPECT_EQ(dialog.GetConvertedQuality(), 75);
        EXPECT_TRUE(dialog.GetSourcePane().GetPane().GetPicture().IsValid());
        EXPECT_TRUE(dialog.GetCompressedPane().GetPane().GetPicture().IsValid());
        // Measured before the slider moves, because each conversion writes to the same path and
        // the earlier size would be lost.
        const std::uint64_t at75 = GetFileLength(jpeg);
        EXPECT_GT(at75, 0u);
        MoveSlider(dialog, 5);
        EXPECT_EQ(Label(dialog), "5%");
        EXPECT_EQ(dialog.GetConvertedQuality(), 5);
        EXPECT_LT(GetFileLength(jpeg), at75) << "a lower quality writes a smaller JPEG";

        // A drag in either pane moves both by the same offset.
        CImagePreviewPane& source = dialog.GetSourcePane().GetPane();
        // The picture follows the mouse, so a drag to the left and up raises the offset: 200 - 170
        // = 30 across and 150 - 110 = 40 down. The other pane gets no mouse event of its own and
        // must show the same numbers.
        source.OnLButtonDown(At(200, 150));
        source.OnMouseMove(At(170, 110));
        source.OnLButtonUp(At(170, 110));
        EXPECT_EQ(source.GetOffsetX(), 30);
        EXPECT_EQ(source.GetOffsetY(), 40);
        EXPECT_EQ(dialog.GetCompressedPane().GetPane().GetOffsetX(), 30);
        EXPECT_EQ(dialog.GetCompressedPane().GetPane().GetOffsetY(), 40);
        Click(dialog, wxID_OK);
    });
    // The rate in the project is the slider's last position, 5, and no longer the 75 it opened
    // with.
    EXPECT_EQ(project.GetPublishSettings().compressRate, 5);
    EXPECT_TRUE(fs::FileExists(jpeg)) << "the temporary JPEG stays";
}

// 0 lies below the slider's lowest position, so the conversion and the label use the stored 0
// while the slider stands at 1. OK takes the slider's value, which turns 0 into 1 without any
// move.
TEST_F(CompressionPreview, AStoredZeroIsShownAsUsedAndOkStoresTheSlidersOne) {
    project.GetPublishSettings().compressRate = 0;
    CCompressionPreviewDlg dialog(frame, project.GetPublishSettings(), m_picture);
    const CTempFile removed(dialog.GetTemporaryPath());
    RunModal(dialog, [&] {
        EXPECT_EQ(Label(dialog), "0%");
        EXPECT_EQ(dialog.GetConvertedQuality(), 0);
        EXPECT_EQ(Control<wxSlider>(dialog, res::kCompressionSlider).GetValue(), 1);
        Click(dialog, wxID_OK);
    });
    EXPECT_EQ(project.GetPublishSettings().compressRate, 1);

    // Cancel after a move keeps the rate.
    CCompressionPreviewDlg again(frame, project.GetPublishSettings(), m_picture);
    const CTempFile removedToo(again.GetTemporaryPath());
    RunModal(again, [&] {
        // Moved to 60, a value far from the stored 1, so a Cancel that stored it would show.
        MoveSlider(again, 60);
        Click(again, wxID_CANCEL);
    });
    EXPECT_EQ(project.GetPublishSettings().compressRate, 1);
}

TEST_F(CompressionPreview, ASourceThatIsNoPictureLeavesTheComparisonBlank) {
    project.GetPublishSettings().compressRate = 50;
    CCompressionPreviewDlg dialog(
        frame, project.GetPublishSettings(),
        fs::FromNative(bvtest::FixturesDir() + "/editor/not_a_picture.jpg"));
    const CTempFile removed(dialog.GetTemporaryPath());
    RunModal(dialog, [&] {
        // With nothing to convert the compressed pane holds no picture, but the dialog still opens
        // and can be used.
        EXPECT_FALSE(dialog.GetCompressedPane().GetPane().GetPicture().IsValid());
        // The label and the stored rate depend on the slider, not on a conversion that worked.
        MoveSlider(dialog, 70);
        EXPECT_EQ(Label(dialog), "70%");
        Click(dialog, wxID_OK);
    });
    EXPECT_EQ(project.GetPublishSettings().compressRate, 70);
}

class PopupWindow : public PublishDialogs {
protected:
    // The fake window control gives the dialog the size of the skin window. It is declared before
    // its installer, so it is still there when the installer is undone.
    modeltest::FakeElementServices services;
    ScopedElementServices installedServices{services};
};

TEST_F(PopupWindow, ShowsTheLockedFigureInTheSettingsColoursAndOkCopiesItsValues) {
    // Set before the dialog is made, since the figure's size and place come from it.
    services.windowControl.SetWidth(800);
    services.windowControl.SetHeight(600);
    CAppletSettings& applet = project.GetPublishSettings().applet;
    // Four different colours, so that two fields swapped on the way to the figure or back would
    // show up.
    applet.borderColor = 0x112233;
    applet.borderDragColor = 0x445566;
    applet.titleColor = 0x778899;
    applet.titleDragColor = 0xAABBCC;
    applet.closeButtonImage = "\\img\\close.gif";
    CPopupWindowDlg dialog(frame, Context());
    const int result = RunModal(dialog, [&] {
        // 800 x 600 into the 400 x 300 area at (10, 10): half the size, filling it.
        CPopupWindowFigure& figure = dialog.GetFigure();
        EXPECT_EQ(dialog.GetCanvasWindow().GetLogicalRect(),
                  (platform::gfx::Rect{10, 10, 410, 310}));
        EXPECT_EQ(figure.GetWidth(), 400);
        EXPECT_EQ(figure.GetHeight(), 300);
        EXPECT_TRUE(figure.IsLocked());
        EXPECT_EQ(figure.GetBorderColor(), 0x112233u);
        EXPECT_EQ(figure.GetTitleDragColor(), 0xAABBCCu);
        EXPECT_EQ(figure.GetCloseButtonImage(), "\\img\\close.gif");
        // The figure is selected from the start, so the keys sent below have a target and it is
        // the lock that stops them.
        EXPECT_EQ(dialog.GetEditor().GetFirstSelected(), &figure);

        // Neither Delete nor an arrow key acts on it.
        dialog.GetEditor().OnKeyUp(vk::kDelete);
        dialog.GetEditor().OnKeyUp(vk::kRight);
        EXPECT_EQ(dialog.GetDrawing().GetCount(), 1);
        // Counted within the drawing, where the figure starts at 0; the 10 of the window's place
        // in the dialog is not part of it.
        EXPECT_EQ(figure.GetLeft(), 0);

        // Changes one value of each kind, a colour and an image, directly on the figure. OK must
        // copy these two and bring the others back as they were.
        figure.SetTitleColor(0x010203);
        figure.SetCloseButtonMDImage("\\img\\down.gif");
        Click(dialog, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(applet.borderColor, 0x112233u);
    EXPECT_EQ(applet.borderDragColor, 0x445566u);
    EXPECT_EQ(applet.titleColor, 0x010203u);
    EXPECT_EQ(applet.titleDragColor, 0xAABBCCu);
    EXPECT_EQ(applet.closeButtonImage, "\\img\\close.gif");
    EXPECT_EQ(applet.closeButtonMDImage, "\\img\\down.gif");
}

TEST_F(PopupWindow, CancelAfterAChangeKeepsTheSettings) {
    // Smaller than the area on both sides, so the size stays as it is and centring alone sets the
    // place.
    services.windowControl.SetWidth(100);
    services.windowControl.SetHeight(80);
    project.GetPublishSettings().applet.titleColor = 0x00FF00;
    CPopupWindowDlg dialog(frame, Context());
    RunModal(dialog, [&] {
        // Never enlarged: centred in the 400 x 300 area.
        EXPECT_EQ(dialog.GetCanvasWindow().GetLogicalRect(),
                  (platform::gfx::Rect{160, 120, 260, 200}));
        // The figure has its own copy of the colour, so the change reaches the project through OK
        // and is dropped by Cancel.
        dialog.GetFigure().SetTitleColor(0xFF0000);
        Click(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(project.GetPublishSettings().applet.titleColor, 0x00FF00u);
}

}  // namespace
