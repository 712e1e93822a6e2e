// The start dialog at start-up, in a program of its own: leaving it through Exit ends the
// start-up, so no shell is left for other tests.
#include "app/CEditorApp.h"
#include "app/CProjectStartDlg.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxResources.h"
#include "resources/ResourceIds.h"
#include "tests/app/gui/GuiSupport.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

int g_argc = 0;
char** g_argv = nullptr;

TEST(StartDialog, AtStartUpOffersExitNotCancelAndExitEndsTheProgram) {
    const std::string folder = guitest::CopyProgramFolder();
    platform::ui::ScriptedModalServices boxes;
    platform::ui::ScopedModalServices scope(boxes);
    wxApp::SetInstance(new CEditorApp(folder));
    ASSERT_TRUE(wxEntryStart(g_argc, g_argv));

    bool cancelShown = true;
    bool exitShown = false;
    bool stillOpenAfterEscape = false;
    std::size_t boxesBeforeExit = 99;
    guitest::AnswerStartDialog(guitest::StartAnswer::Exit, [&](CProjectStartDlg& dialog) {
        cancelShown = bvwx::Control(dialog, wxID_CANCEL).IsShown();
        exitShown = bvwx::Control(dialog, res::kStartExitButton).IsShown();
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        escape.SetEventObject(&dialog);
        dialog.GetEventHandler()->ProcessEvent(escape);
        stillOpenAfterEscape = dialog.IsModal() && dialog.IsShown();
        boxesBeforeExit = boxes.Boxes().size();
        // The first Exit is thought better of; the click that follows confirms.
        boxes.QueueAnswer(platform::ui::kIdCancel);
        wxWindow& exit = bvwx::Control(dialog, res::kStartExitButton);
        wxCommandEvent click(wxEVT_BUTTON, exit.GetId());
        click.SetEventObject(&exit);
        exit.GetEventHandler()->ProcessEvent(click);
        EXPECT_TRUE(dialog.IsModal());
    });
    EXPECT_FALSE(wxTheApp->CallOnInit());
    EXPECT_FALSE(cancelShown);
    EXPECT_TRUE(exitShown);
    EXPECT_TRUE(stillOpenAfterEscape);
    EXPECT_EQ(boxesBeforeExit, 0u);
    // Both Exit clicks asked, with Cancel preselected.
    const auto shown = boxes.Boxes();
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& box : shown) EXPECT_EQ(box.flags, 0x121u);
    // Ended in start-up: last.ini is not written.
    EXPECT_FALSE(platform::fs::FileExists(platform::fs::Join(folder, "last.ini")));
    wxEntryCleanup();
    platform::fs::RemoveTree(folder);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    guitest::FailOnToolkitAsserts();
    g_argc = argc;
    g_argv = argv;
    return RUN_ALL_TESTS();
}
