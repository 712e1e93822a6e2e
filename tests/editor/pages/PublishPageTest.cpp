// The publish page made from its template over a context of fakes: what its controls show of
// the project's publish settings, what they write back, the page file dialog and the publish
// button. The rules themselves are tested in PublishPageRulesTest.cpp.
#include "editor/pages/publish/CPublishPage.h"

#include "core/CProgramSettings.h"
#include "editor/common/CToolState.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "tests/editor/support/EditorFakes.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/WxWait.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace ui = platform::ui;

class PublishPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bvtest::WxEnvironment::Started()) << "no display for the toolkit";
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(BV_PROGRAM_DIR "/language/English.dll")));
        frame = new wxFrame(nullptr, wxID_ANY, "pages", wxDefaultPosition, wxSize(820, 600));
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        bvtest::Flush();
        platform::resources::SetCurrentResourceLibrary(nullptr);
    }
    CPublishPage& MakePage() {
        page = new CPublishPage(
            CPageContext(project, settings, tools, {&viewer, &viewer, &viewer}, boxes, shell,
                         pages));
        page->CreatePage(frame);
        return *page;
    }
    template <typename T>
    T& Control(int id) {
        return bvwx::Control<T>(*page, id);
    }
    void Click(int id) {
        wxCommandEvent click(wxEVT_BUTTON, bvwx::ToWxId(id));
        click.SetEventObject(&bvwx::Control(*page, id));
        bvwx::Control(*page, id).GetEventHandler()->ProcessEvent(click);
    }
    void Choose(int radio) {
        auto& button = Control<wxRadioButton>(radio);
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

    ui::ScriptedModalServices boxes;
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
    Control<wxCheckBox>(res::kPublishAutorun).SetValue(true);
    Choose(res::kPublishOutputFtp);
    EXPECT_FALSE(Control<wxTextCtrl>(res::kPublishOutputPath).IsEnabled());
    EXPECT_FALSE(Control<wxButton>(res::kPublishBrowse).IsEnabled());
    EXPECT_TRUE(Control<wxButton>(res::kPublishFtpSettings).IsEnabled());
    page->SaveOptions();
    EXPECT_EQ(Settings().activeOutput, CPublishSettings::kOutputFtp);
    EXPECT_EQ(Settings().local.outputPath, "\\srv\\www\\t.html");
    EXPECT_TRUE(Settings().autorun);
    EXPECT_TRUE(Settings().openDir);
}

TEST_F(PublishPageTest, TheBrowseButtonAsksForThePageFileAndRemembersItsFolder) {
    settings.SetPublishFolder("\\home\\u\\old\\x.html");
    MakePage();
    boxes.QueueFileDialogAnswer(std::vector<std::string>{"\\home\\u\\site\\tour"});
    Click(res::kPublishBrowse);
    ASSERT_EQ(boxes.FileDialogs().size(), 1u);
    const ui::FileDialogRequest request = boxes.FileDialogs()[0];
    EXPECT_EQ(request.mode, ui::FileDialogRequest::Mode::Save);
    EXPECT_EQ(request.title, platform::resources::LoadString(res::kStrPublishPageDialogTitle));
    EXPECT_EQ(request.initialFolder, "\\home\\u\\old");
    ASSERT_EQ(request.filters.size(), 1u);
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
class PublishPageButton : public PublishPageTest,
                          public ::testing::WithParamInterface<PublishCase> {};
TEST_P(PublishPageButton, PublishesOnlyALocalPageWithAFullPath) {
    Settings().activeOutput = GetParam().output;
    MakePage();
    Control<wxTextCtrl>(res::kPublishOutputPath).ChangeValue(wxString::FromUTF8(GetParam().path));
    Click(res::kPublishButton);
    EXPECT_EQ(shell.publishes, GetParam().publishes ? std::vector<bool>{true} : std::vector<bool>{});
    if (GetParam().publishes) {
        EXPECT_TRUE(boxes.Boxes().empty());
    } else {
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].caption, platform::resources::LoadString(res::kStrOutputPathCaption));
        EXPECT_EQ(boxes.Boxes()[0].text, platform::resources::LoadString(res::kStrOutputPathText));
    }
    // Saved first, also when nothing is published.
    EXPECT_EQ(Settings().local.outputPath, GetParam().saved);
}
INSTANTIATE_TEST_SUITE_P(
    Paths, PublishPageButton,
    ::testing::Values(
        PublishCase{"full_native_path", 0, "/home/u/tour.html", true, "\\home\\u\\tour.html"},
        PublishCase{"bare_name", 0, "tour.html", false, "tour.html"},
        PublishCase{"empty", 0, "", false, ""},
        PublishCase{"ftp_needs_no_local_path", 2, "", true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
