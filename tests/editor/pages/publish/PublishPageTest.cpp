// The publish page made from its template over a context of fakes: what its controls show of
// the project's publish settings, what they write back, the page file dialog and the publish
// button. The rules themselves are tested in PublishPageRulesTest.cpp.
#include "editor/pages/publish/CPublishPage.h"

#include "editor/pages/publish/CCompressionPreviewDlg.h"
#include "editor/pages/publish/CEmailSettingsDlg.h"
#include "editor/pages/publish/CFtpSettingsDlg.h"
#include "editor/pages/publish/CPopupWindowDlg.h"
#include "model/CElementServices.h"
#include "model/dialog/CPopupWindowFigure.h"
#include "tests/model/support/FakeElementServices.h"

#include "core/CProgramSettings.h"
#include "core/FileHelpers.h"
#include "editor/common/CToolState.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "tests/editor/support/EditorFakes.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/WxWait.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <functional>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace ui = platform::ui;

// Holds everything the page works on, so a test can change the project or the fakes and then look
// at the effect. The page is made under the frame, and TearDown destroys the frame while these
// members still exist, because members go only after TearDown has run.
class PublishPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT leaves SetUp here and skips the test body, but TearDown still runs; that
        // is why it checks frame for null.
        ASSERT_TRUE(bvtest::WxEnvironment::Started()) << "no display for the toolkit";
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
        frame = new wxFrame(nullptr, wxID_ANY, "pages", wxDefaultPosition, wxSize(820, 600));
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        // Destroy on a top-level window only puts it on the toolkit's pending-delete list, so
        // events are flushed before the resource library is taken away.
        bvtest::Flush();
        platform::resources::SetCurrentResourceLibrary(nullptr);
    }
    // Call this after filling Settings() and adding scenes: the controls show what was stored when
    // the page was made. A later change to the project needs LoadOptions.
    CPublishPage& MakePage() {
        page = new CPublishPage(CPageContext(project, settings, tools, {&viewer, &viewer, &viewer},
                                             boxes, shell, pages));
        page->CreatePage(frame);
        return *page;
    }
    template <typename T>
    T& Control(int id) {
        return bvwx::Control<T>(*page, id);
    }
    // Sends the button event straight to the handler, so it returns only when the handler has
    // finished, including any modal dialog it opens. It does not look at whether the button is
    // enabled; tests that care check IsEnabled themselves.
    void Click(int id) {
        wxCommandEvent click(wxEVT_BUTTON, bvwx::ToWxId(id));
        click.SetEventObject(&bvwx::Control(*page, id));
        bvwx::Control(*page, id).GetEventHandler()->ProcessEvent(click);
    }
    void Choose(int radio) {
        auto& button = Control<wxRadioButton>(radio);
        // SetValue sends no event, so the click event is made by hand. The value is set first so
        // that the handler finds the new radio checked.
        button.SetValue(true);
        wxCommandEvent click(wxEVT_RADIOBUTTON, button.GetId());
        click.SetEventObject(&button);
        button.GetEventHandler()->ProcessEvent(click);
    }
    void AddScene(const std::string& image) {
        auto scene = std::make_unique<CScene>();
        scene->SetImagePath(image);
        project.GetScenes().push_back(std::move(scene));
    }
    CPublishSettings& Settings() { return project.GetPublishSettings(); }
    // Runs act on the modal dialog of type D that the next click opens, inside its modal loop;
    // act must end it. Any other modal dialog is cancelled, so that the test goes on and fails.
    template <typename D>
    void WhenShown(std::function<void(D&)> act) {
        // Must be queued before the click, since the click does not return until the dialog
        // closes. The dialog's own event loop then picks up the pending call.
        wxTheApp->CallAfter([this, act] {
            for (wxWindow* window : wxTopLevelWindows) {
                auto* dialog = dynamic_cast<D*>(window);
                if (dialog != nullptr && dialog->IsModal()) {
                    ++shown;
                    act(*dialog);
                    // Stops at the first match: act ends the dialog, so the window list should not
                    // be walked further.
                    return;
                }
            }
            for (wxWindow* window : wxTopLevelWindows) {
                auto* other = dynamic_cast<wxDialog*>(window);
                // Without this the click would wait in the modal loop for good. shown is not
                // counted up, so the test's check of it fails.
                if (other != nullptr && other->IsModal()) other->EndModal(wxID_CANCEL);
            }
        });
    }
    // Presses the dialog's own button instead of calling EndModal, so that the dialog's handling
    // of OK runs and its values reach the settings. The button must exist in the dialog, as
    // FindWindow's result is used directly.
    static void End(wxDialog& dialog, int button) {
        wxCommandEvent click(wxEVT_BUTTON, button);
        click.SetEventObject(dialog.FindWindow(button));
        dialog.FindWindow(button)->GetEventHandler()->ProcessEvent(click);
    }
    int shown = 0;  // dialogs WhenShown found

    ui::ScriptedModalServices boxes;
    // Declared after boxes because it refers to it; members are destroyed in reverse order, so it
    // goes first.
    ui::ScopedModalServices installedBoxes{boxes};
    CProject project;
    CProgramSettings settings;
    shell::CToolState tools;
    editortest::NullViewer viewer;
    editortest::FakeShell shell;
    editortest::FakePages pages;
    wxFrame* frame = nullptr;
    CPublishPage* page = nullptr;
};

TEST_F(PublishPageTest, ShowsTheSettingsAndWritesBackWhatWasChanged) {
    AddScene("\\tours\\a.jpg");
    // The second scene supplies the .bmp: it becomes bmpImagePath and makes the compression switch
    // available below.
    AddScene("\\tours\\b.bmp");
    Settings().activeOutput = CPublishSettings::kOutputLocal;
    Settings().local.outputPath = "\\home\\u\\tour.html";
    Settings().openDir = true;
    Settings().ftp.host = "ftp.example";
    Settings().ftp.fileName = "index.html";
    MakePage();
    EXPECT_TRUE(Control<wxRadioButton>(res::kPublishOutputLocal).GetValue());
    // The native form, as the author reads it.
    EXPECT_EQ(bvwx::Utf8(Control<wxTextCtrl>(res::kPublishOutputPath).GetValue()),
              "/home/u/tour.html");
    EXPECT_TRUE(Control<wxCheckBox>(res::kPublishOpenDir).IsChecked());
    EXPECT_TRUE(Control<wxCheckBox>(res::kPublishCompressed).IsEnabled());
    EXPECT_FALSE(Control<wxButton>(res::kPublishFtpSettings).IsEnabled());
    EXPECT_EQ(bvwx::Utf8(Control<wxStaticText>(res::kPublishFtpAddress).GetLabel()),
              "ftp://ftp.example/index.html");
    EXPECT_EQ(page->State().bmpImagePath, "\\tours\\b.bmp");

    // A typed native path is a full one; the FTP radio moves the enabled controls.
    Control<wxTextCtrl>(res::kPublishOutputPath).ChangeValue("/srv/www/t.html");
    // Neither SetValue here nor ChangeValue above sends an event, so these edits reach the
    // settings only when SaveOptions reads the controls.
    Control<wxCheckBox>(res::kPublishAutorun).SetValue(true);
    Choose(res::kPublishOutputFtp);
    EXPECT_FALSE(Control<wxTextCtrl>(res::kPublishOutputPath).IsEnabled());
    EXPECT_FALSE(Control<wxButton>(res::kPublishBrowse).IsEnabled());
    EXPECT_TRUE(Control<wxButton>(res::kPublishFtpSettings).IsEnabled());
    page->SaveOptions();
    EXPECT_EQ(Settings().activeOutput, CPublishSettings::kOutputFtp);
    // The path field is disabled by now, yet its text is still saved, turned from the native
    // slashes into the stored backslashes.
    EXPECT_EQ(Settings().local.outputPath, "\\srv\\www\\t.html");
    EXPECT_TRUE(Settings().autorun);
    // Not touched on the page, so it must come back as loaded.
    EXPECT_TRUE(Settings().openDir);
}

TEST_F(PublishPageTest, TheBrowseButtonAsksForThePageFileAndRemembersItsFolder) {
    settings.SetPublishFolder("\\home\\u\\old\\x.html");
    MakePage();
    // The answer has to be queued before the click that asks for it. It has no extension, so the
    // field must end up with ".html" added: "tour" becomes "tour.html".
    boxes.QueueFileDialogAnswer(std::vector<std::string>{"\\home\\u\\site\\tour"});
    Click(res::kPublishBrowse);
    ASSERT_EQ(boxes.FileDialogs().size(), 1u);
    const ui::FileDialogRequest request = boxes.FileDialogs()[0];
    EXPECT_EQ(request.mode, ui::FileDialogRequest::Mode::Save);
    EXPECT_EQ(request.title, platform::resources::LoadString(res::kStrPublishPageDialogTitle));
    EXPECT_EQ(request.initialFolder, "\\home\\u\\old");
    ASSERT_EQ(request.filters.size(), 1u);
    // Only the end of the filter's description is compared, so the wording before the pattern may
    // change.
    EXPECT_TRUE(request.filters[0].first.ends_with("(*.html)"));
    EXPECT_EQ(bvwx::Utf8(Control<wxTextCtrl>(res::kPublishOutputPath).GetValue()),
              "/home/u/site/tour.html");
    EXPECT_EQ(settings.GetPublishFolder(), "\\home\\u\\site");

    // A cancelled dialog changes nothing.
    boxes.QueueFileDialogAnswer(std::nullopt);
    Click(res::kPublishBrowse);
    EXPECT_EQ(bvwx::Utf8(Control<wxTextCtrl>(res::kPublishOutputPath).GetValue()),
              "/home/u/site/tour.html");
}

struct PublishCase {
    const char* name;
    int output;
    std::string path;  // typed
    bool publishes;
    std::string saved;  // the settings' OutputPath afterwards
};
// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from PublishPageTest.
class PublishPageButton : public PublishPageTest,
                          public ::testing::WithParamInterface<PublishCase> {};
TEST_P(PublishPageButton, PublishesOnlyALocalPageWithAFullPath) {
    Settings().activeOutput = GetParam().output;
    MakePage();
    // Sends no change event, so the click itself has to read the path from the field.
    Control<wxTextCtrl>(res::kPublishOutputPath).ChangeValue(wxString::FromUTF8(GetParam().path));
    Click(res::kPublishButton);
    // Comparing the whole list also proves that one click starts one publish, and that a refused
    // one never reaches the shell.
    EXPECT_EQ(shell.publishes, GetParam().publishes ? std::vector<PublishKind>{PublishKind::Publish}
                                                    : std::vector<PublishKind>{});
    if (GetParam().publishes) {
        EXPECT_TRUE(boxes.Boxes().empty());
    } else {
        // ASSERT and not EXPECT, because the next checks index the first box.
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].caption,
                  platform::resources::LoadString(res::kStrOutputPathCaption));
        EXPECT_EQ(boxes.Boxes()[0].text, platform::resources::LoadString(res::kStrOutputPathText));
    }
    // Saved first, also when nothing is published.
    EXPECT_EQ(Settings().local.outputPath, GetParam().saved);
}
INSTANTIATE_TEST_SUITE_P(Paths, PublishPageButton,
                         ::testing::Values(PublishCase{"full_native_path", 0, "/home/u/tour.html",
                                                       true, "\\home\\u\\tour.html"},
                                           PublishCase{"bare_name", 0, "tour.html", false,
                                                       "tour.html"},
                                           PublishCase{"empty", 0, "", false, ""},
                                           PublishCase{"ftp_needs_no_local_path", 2, "", true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The radio checked now decides which dialog the browse and FTP buttons open; the FTP button
// then refreshes the address line from what the dialog stored.
TEST_F(PublishPageTest, TheSettingsDialogsFollowTheCheckedOutput) {
    Settings().activeOutput = CPublishSettings::kOutputFtp;
    Settings().ftp.host = "ftp.example";
    MakePage();
    WhenShown<CFtpSettingsDlg>([](CFtpSettingsDlg& dialog) {
        bvwx::Control<wxTextCtrl>(dialog, res::kFtpHost).SetValue("ftp.new");
        bvwx::Control<wxTextCtrl>(dialog, res::kFtpDirectory).SetValue("tours");
        bvwx::Control<wxTextCtrl>(dialog, res::kFtpFileName).SetValue("a.html");
        End(dialog, wxID_OK);
    });
    Click(res::kPublishFtpSettings);
    // Shows that the FTP dialog really opened; had another come up, WhenShown would have cancelled
    // it and left the count at 0.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Settings().ftp.host, "ftp.new");
    EXPECT_EQ(bvwx::Utf8(Control<wxStaticText>(res::kPublishFtpAddress).GetLabel()),
              "ftp://ftp.new/tours/a.html");

    // E-mail after FTP: the FTP button stays enabled and opens the e-mail dialog.
    Choose(res::kPublishOutputEmail);
    // The page was loaded with FTP and then switched, so the button keeps its state. Loading with
    // e-mail already stored would have turned it off.
    EXPECT_TRUE(Control<wxButton>(res::kPublishFtpSettings).IsEnabled());
    WhenShown<CEmailSettingsDlg>([](CEmailSettingsDlg& dialog) {
        bvwx::Control<wxTextCtrl>(dialog, res::kEmailAddress).SetValue("a@example.org");
        End(dialog, wxID_OK);
    });
    Click(res::kPublishFtpSettings);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(Settings().email.emailAddress, "a@example.org");
    // The e-mail dialog must leave the FTP settings as the first dialog stored them.
    EXPECT_EQ(Settings().ftp.host, "ftp.new");
    EXPECT_TRUE(boxes.FileDialogs().empty());
}

TEST_F(PublishPageTest, TheCompressionButtonPreviewsOnlyAPicture) {
    // The name ends in .bmp, which is enough to enable the compression switch, but the picture
    // cannot be read. The click therefore gives an error box where the preview would open.
    AddScene("\\nowhere\\b.bmp");
    Settings().compressed = true;
    MakePage();
    Click(res::kPublishCompressionOptions);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption,
              platform::resources::LoadString(res::kStrBadPictureCaption));
    EXPECT_EQ(boxes.Boxes()[0].text, platform::resources::LoadString(res::kStrBadPictureText));
    // The flags hold the button choice as well, so only the icon bits are compared.
    EXPECT_EQ(boxes.Boxes()[0].flags & ui::kMbIconMask, ui::kMbIconError);

    project.GetScenes().clear();
    AddScene(platform::fs::FromNative(bvtest::FixturesDir() + "/viewer/sphere_64x32.bmp"));
    Settings().compressRate = 40;
    // The scenes and the rate were changed directly in the project, so the page has to load again;
    // its state still names the unreadable picture until then.
    page->LoadOptions();
    std::string jpeg;
    WhenShown<CCompressionPreviewDlg>([&jpeg](CCompressionPreviewDlg& dialog) {
        // Copied while the dialog is open, as the dialog may be gone once the click returns.
        // Capturing jpeg by reference works because this runs inside the Click below.
        jpeg = dialog.GetTemporaryPath();
        End(dialog, wxID_OK);
    });
    Click(res::kPublishCompressionOptions);
    const CTempFile removed(jpeg);
    EXPECT_EQ(shown, 1);
    // Still the one box from the first click: a readable picture raises no error.
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    // OK without a change in the dialog keeps the rate of 40.
    EXPECT_EQ(Settings().compressRate, 40);
}

TEST_F(PublishPageTest, ThePopupWindowButtonOpensTheLookDialog) {
    modeltest::FakeElementServices services;
    // Installed before the page and its dialog are made, with a window size of 200 by 100 for the
    // popup figure to work with.
    ScopedElementServices installed(services);
    services.windowControl.SetWidth(200);
    services.windowControl.SetHeight(100);
    // The popup button is enabled only when this switch is on.
    Settings().custApplet = true;
    Settings().applet.borderColor = 0x123456;
    MakePage();
    EXPECT_TRUE(Control<wxButton>(res::kPublishPopupWindow).IsEnabled());
    WhenShown<CPopupWindowDlg>([](CPopupWindowDlg& dialog) {
        // Changes the dialog's figure directly, in place of a colour picked by hand; pressing OK
        // must carry it into the applet settings.
        dialog.GetFigure().SetBorderColor(0x654321);
        End(dialog, wxID_OK);
    });
    Click(res::kPublishPopupWindow);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Settings().applet.borderColor, 0x654321u);
}

TEST_F(PublishPageTest, TheButtonsShowBitmapsAndTheTreeAndHeadingsGrowWithTheFrame) {
    MakePage();
    for (int id : {res::kPublishBrowse, res::kPublishFtpSettings, res::kPublishCompressionOptions,
                   res::kPublishPopupWindow, res::kPublishButton}) {
        auto& button = Control<wxBitmapButton>(id);
        EXPECT_TRUE(button.GetBitmapLabel().IsOk()) << id;
        EXPECT_TRUE(button.GetBitmapDisabled().IsOk()) << id;
    }
    // The rectangles are taken before any layout, so they are the template's own and serve as the
    // base for both layouts below.
    const wxRect tree = Control<wxTreeCtrl>(res::kPublishTree).GetRect();
    const wxRect line = bvwx::Control(*page, res::kPublishUpperLine).GetRect();
    const wxRect heading = bvwx::Control(*page, res::kPublishLowerHeading).GetRect();
    // The second argument is the growth over the template size: 896 by 466 is 100 wider and 50
    // higher than the 796 by 416 used below with no growth. The tree takes only the height, the
    // line and the heading only the width, and none of them moves.
    page->LayoutPage(wxRect(0, 0, 896, 466), {100, 50});
    EXPECT_EQ(Control<wxTreeCtrl>(res::kPublishTree).GetRect(),
              wxRect(tree.x, tree.y, tree.width, tree.height + 50));
    EXPECT_EQ(bvwx::Control(*page, res::kPublishUpperLine).GetRect(),
              wxRect(line.x, line.y, line.width + 100, line.height));
    EXPECT_EQ(bvwx::Control(*page, res::kPublishLowerHeading).GetRect(),
              wxRect(heading.x, heading.y, heading.width + 100, heading.height));
    // Laid out again for a smaller frame: back to the template's rectangles, nothing grows twice.
    page->LayoutPage(wxRect(0, 0, 796, 416), {0, 0});
    EXPECT_EQ(Control<wxTreeCtrl>(res::kPublishTree).GetRect(), tree);
    EXPECT_EQ(bvwx::Control(*page, res::kPublishUpperLine).GetRect(), line);
}

}  // namespace
