// The grid's value dialogs and the splitter window on the real toolkit, built from the English
// library without being run modally: the action editor and the scene picker over a project of
// scenes with real pictures, the loading-screen editor over a page context of fakes, and a drag
// of the splitter window with its tracker.
#include "editor/properties/CDragSourceWnd.h"
#include "editor/properties/CPropertyWnd.h"
#include "editor/properties/editors/CProgressBarEditorDlg.h"
#include "editor/properties/editors/CSceneDialogs.h"
#include "editor/common/CPicturePane.h"
#include "editor/framework/VirtualKeys.h"
#include "model/dialog/CColorRectElement.h"
#include "model/property/CPropItem.h"
#include "model/property/CPropValue.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/wx/WxResources.h"
#include "project/CScene.h"
#include "resources/ResourceIds.h"
#include "tests/editor/support/EditorFakes.h"
#include "tests/model/support/FakeElementServices.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/WxWait.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>

namespace {

using editortest::EditorHarness;

const std::string kPicture = platform::fs::FromNative(BV_FIXTURES_DIR "/model/pic_6x2.gif");

class ValueDialogs : public ::testing::Test, public EditorHarness {
protected:
    void SetUp() override {
        ASSERT_TRUE(bvtest::WxEnvironment::Started()) << "no display for the toolkit";
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(BV_PROGRAM_DIR "/language/English.dll")));
        frame = new wxFrame(nullptr, wxID_ANY, "dialogs", wxDefaultPosition, wxSize(700, 500));
        frame->Show();
        AddScene(kPicture, "Hall", 0);
        AddScene("\\missing\\plan.jpg", "Plan", 2);
        AddScene(kPicture + "x", "Hall", 0);
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        bvtest::Flush();
        platform::resources::SetCurrentResourceLibrary(nullptr);
    }
    void AddScene(const std::string& path, const std::string& name, int kind) {
        auto scene = std::make_unique<CScene>();
        scene->SetImagePath(path);
        scene->SetName(name);
        scene->SetKind(kind);
        project.GetScenes().push_back(std::move(scene));
    }
    static void Click(wxWindow& control, wxEventType type) {
        wxCommandEvent event(type, control.GetId());
        event.SetEventObject(&control);
        control.GetEventHandler()->ProcessEvent(event);
    }
    static void Mouse(wxWindow& window, wxEventType type, int x, int y) {
        wxMouseEvent event(type);
        event.m_x = x;
        event.m_y = y;
        event.m_leftDown = type != wxEVT_LEFT_UP;
        event.SetEventObject(&window);
        window.GetEventHandler()->ProcessEvent(event);
    }

    platform::ui::ScopedModalServices installed{boxes};
    modeltest::FakeElementServices services;
    ScopedElementServices servicesInstalled{services};
    wxFrame* frame = nullptr;
};

TEST_F(ValueDialogs, TheActionEditorOpensAWebActionOnItsPanelAndSwitchesToScenes) {
    CActionEditorDlg dialog(frame, project, {2, "\\old.jpg", "http://example.org", 3});
    dialog.Show();
    ASSERT_TRUE(bvtest::Flush());
    EXPECT_TRUE(dialog.GetWebPanel().IsShown());
    EXPECT_FALSE(dialog.GetSceneList().IsShown());
    EXPECT_FALSE(dialog.GetPicturePane().IsShown());
    auto& href = bvwx::Control<wxTextCtrl>(dialog.GetWebPanel(), res::kActionHref);
    EXPECT_EQ(bvwx::Utf8(href.GetValue()), "http://example.org");
    EXPECT_TRUE(bvwx::Control<wxRadioButton>(dialog.GetWebPanel(), 1146).GetValue());

    auto& panorama = bvwx::Control<wxRadioButton>(dialog, res::kActionPanoramaRadio);
    panorama.SetValue(true);
    Click(panorama, wxEVT_RADIOBUTTON);
    EXPECT_FALSE(dialog.GetWebPanel().IsShown());
    EXPECT_TRUE(dialog.GetSceneList().IsShown());
    EXPECT_EQ(dialog.GetSceneList().GetCount(), 2u) << "panoramas only";
    EXPECT_EQ(dialog.GetSceneList().GetSelection(), 0);
    EXPECT_FALSE(dialog.GetPicturePane().IsShowingPicture()) << "the preview is off";

    auto& preview = bvwx::Control<wxCheckBox>(dialog, res::kActionPreviewCheck);
    preview.SetValue(true);
    Click(preview, wxEVT_CHECKBOX);
    EXPECT_TRUE(dialog.GetPicturePane().IsShowingPicture());
    EXPECT_EQ(dialog.GetCore().Ok("", 0), (ActionFields{0, kPicture, "http://example.org", 3}));
}

TEST_F(ValueDialogs, EnterAndEscapeInTheWebAddressCloseNothing) {
    CActionEditorDlg dialog(frame, project, {2, "", "http://a", 0});
    dialog.Show();
    ASSERT_TRUE(bvtest::Flush());
    auto& href = bvwx::Control<wxTextCtrl>(dialog.GetWebPanel(), res::kActionHref);
    for (const int key : {WXK_RETURN, WXK_ESCAPE}) {
        wxKeyEvent hook(wxEVT_CHAR_HOOK);
        hook.m_keyCode = key;
        hook.SetEventObject(&href);
        EXPECT_TRUE(href.GetEventHandler()->ProcessEvent(hook)) << key;
        EXPECT_FALSE(hook.GetSkipped()) << "used up in the box: " << key;
        ASSERT_TRUE(bvtest::Flush());
        EXPECT_TRUE(dialog.IsShown());
    }
}

TEST_F(ValueDialogs, TheScenePickerPreviewsTheChosenOfTwoScenesNamedAlike) {
    CScenePickerDlg dialog(frame, project, kPicture + "x", SceneListKind::PanoramasOnly);
    dialog.Show();
    ASSERT_TRUE(bvtest::Flush());
    EXPECT_EQ(dialog.GetSceneList().GetCount(), 2u);
    EXPECT_EQ(dialog.GetSceneList().GetSelection(), 1);
    EXPECT_TRUE(bvwx::Control<wxCheckBox>(dialog, res::kScenePickerPreviewCheck).GetValue());
    EXPECT_FALSE(dialog.GetPicturePane().IsShowingPicture()) << "its file does not exist";

    dialog.GetSceneList().SetSelection(0);
    Click(dialog.GetSceneList(), wxEVT_COMBOBOX);
    EXPECT_TRUE(dialog.GetPicturePane().IsShowingPicture());
    EXPECT_EQ(dialog.GetCore().Ok(), kPicture);
}

TEST_F(ValueDialogs, TheLoadingScreenEditorShowsTheBarAtHalfSizeAndHandsItBackUnchanged) {
    CProgressBarEditorDlg dialog(frame, Context(), {"(Default)", 0x0000FF, 40, 300, 100, 10},
                                 {800, 600});
    dialog.Show();
    ASSERT_TRUE(bvtest::Flush());
    EXPECT_EQ(dialog.GetLayout().GetScale(), 0.5);
    EXPECT_EQ(CColorRectElement::GetPropertyWnd(), &dialog.GetPropertyWindow());
    CColorRectElement& bar = dialog.GetBar();
    EXPECT_EQ((platform::gfx::Rect{bar.GetLeft(), bar.GetTop(), bar.GetWidth(), bar.GetHeight()}),
              (platform::gfx::Rect{20, 150, 50, 5}));
    EXPECT_EQ(dialog.CurrentResult(), (LoadingScreenFields{"(Default)", 0x0000FF, 40, 300, 100, 10}));
    EXPECT_FALSE(dialog.GetPropertyWindow().GetObjectList().IsShown());
    EXPECT_FALSE(dialog.GetPropertyWindow().GetCore().GetGrid().GetRows().empty());

    // The Delete key leaves the bar.
    dialog.GetEditor().Select(&bar);
    dialog.GetEditor().OnKeyUp(vk::kDelete);
    EXPECT_EQ(dialog.GetEditor().GetDrawing()->GetFirst(), &bar);

    // A move on the canvas converts back; the untouched size stays.
    bar.SetLeft(23);
    EXPECT_EQ(dialog.CurrentResult(), (LoadingScreenFields{"(Default)", 0x0000FF, 46, 300, 100, 10}));
}

TEST_F(ValueDialogs, AnotherWaitingImageInTheEmbeddedGridChangesTheCanvasBackground) {
    CProgressBarEditorDlg dialog(frame, Context(), {"(Default)", 0x0000FF, 0, 0, 50, 5},
                                 {400, 300});
    dialog.Show();
    ASSERT_TRUE(bvtest::Flush());
    EXPECT_EQ(dialog.GetCanvas().GetBackImage(), "(Default)");
    CPropItem* imageRow = nullptr;
    for (CPropItem* row : dialog.GetPropertyWindow().GetCore().GetOwnedRows().GetShown())
        if (!row->IsGroup() && row->GetValue()->GetKind() == CPropValue::kEditorPictureFile)
            imageRow = row;
    ASSERT_NE(imageRow, nullptr);
    imageRow->GetValue()->SetText(kPicture);
    dialog.GetEditor().ApplyProperties();
    EXPECT_EQ(dialog.GetCanvas().GetBackImage(), kPicture);
    EXPECT_EQ(dialog.CurrentResult().waitingImage, kPicture);
}

TEST_F(ValueDialogs, TheSplitterShowsItsTrackerOnlyDuringTheDragAndReportsEveryRelease) {
    CDragSourceCtrl bar;
    bar.Create({0, 100, 400, 105});
    bar.SetRange(50, 50);
    std::vector<int> offsets;
    auto* window = new CDragSourceWnd(frame, wxID_ANY, bar, [&](int offset) {
        offsets.push_back(offset);
    });
    ASSERT_TRUE(bvtest::Flush());
    const std::size_t children = frame->GetChildren().size();

    Mouse(*window, wxEVT_LEFT_DOWN, 10, 2);
    Mouse(*window, wxEVT_LEFT_UP, 10, 2);
    EXPECT_EQ(offsets, (std::vector<int>{0})) << "a release without a move says 0";

    Mouse(*window, wxEVT_LEFT_DOWN, 10, 2);
    Mouse(*window, wxEVT_MOTION, 10, 32);
    const auto& lines = window->GetTrackerLines();
    ASSERT_TRUE(lines[0] && lines[1]);
    EXPECT_EQ(lines[0]->GetParent(), frame) << "drawn inside the owner's window";
    EXPECT_EQ(lines[0]->GetRect(), wxRect(0, 101 + 30, 400, 1));
    EXPECT_EQ(lines[1]->GetRect(), wxRect(0, 103 + 30, 400, 1));
    EXPECT_EQ(lines[0]->GetBackgroundColour(), wxColour(200, 200, 200));
    Mouse(*window, wxEVT_LEFT_UP, 10, 32);
    ASSERT_TRUE(bvtest::Flush());
    EXPECT_EQ(offsets, (std::vector<int>{0, 30}));
    EXPECT_FALSE(lines[0] || lines[1]);
    EXPECT_EQ(frame->GetChildren().size(), children) << "no tracker left behind";
    EXPECT_EQ(window->GetPosition().y, 130);
}

}  // namespace
