// The scene list page of a project without scenes, driven with the window system's keyboard into
// the toolkit's own add menu and file dialog: Return on the Add button opens the menu, Down and
// Return pick a kind, a name is typed into the dialog (its search field takes it) and Escape is
// pressed three times, which ends the search, leaves the field and cancels the dialog. Boxes and
// file dialogs are scripted while the shell starts and are the toolkit's own for the case. A
// toolkit assertion ends the program (own-display), so that the case fails on it.
#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "editor/common/CPreviewFileDlg.h"
#include "editor/pages/scenes/CScenePage.h"
#include "platform/fs/FileSystem.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/app/gui/GuiSupport.h"

#include <gtest/gtest.h>

#include <wx/eventfilter.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

guitest::SwitchedModalServices* g_services = nullptr;

// What the program's windows were told of the add menu.
struct MenuSeen final : wxEventFilter {
    MenuSeen() { wxEvtHandler::AddFilter(this); }
    ~MenuSeen() override { wxEvtHandler::RemoveFilter(this); }
    MenuSeen(const MenuSeen&) = delete;
    MenuSeen& operator=(const MenuSeen&) = delete;

    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_MENU_OPEN) {
            ++opened;
        } else if (type == wxEVT_MENU_CLOSE) {
            ++closed;
        } else if (type == wxEVT_MENU_HIGHLIGHT) {
            highlighted = event.GetId();
        }
        return Event_Skip;
    }

    int opened = 0;
    int closed = 0;
    int highlighted = 0;
};

// The editor's file dialog from the moment its modal loop is entered until it is left: the
// toolkit's dialog is in no wx list.
class FileDialogWatch final : public wxModalDialogHook {
public:
    FileDialogWatch() { Register(); }
    ~FileDialogWatch() override { Unregister(); }
    FileDialogWatch(const FileDialogWatch&) = delete;
    FileDialogWatch& operator=(const FileDialogWatch&) = delete;

    CPreviewFileDlg* Shown() const { return m_shown; }
    int Left() const { return m_left; }

private:
    int Enter(wxDialog* dialog) override {
        if (auto* file = dynamic_cast<CPreviewFileDlg*>(dialog)) m_shown = file;
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
        if (dialog == m_shown) {
            m_shown = nullptr;
            ++m_left;
        }
    }

    CPreviewFileDlg* m_shown = nullptr;
    int m_left = 0;
};

// The user's hand inside the modal loops the case opens (the add menu's, the file dialog's),
// where the case's own waits cannot run, as those loops run inside them: each step acts once the
// program shows the state it waits for, checked whenever the toolkit is idle in whatever loop
// runs. A step whose state never comes within the waits' limit fails the case, and the hand then
// ends the loop that is open.
class Hand final : public wxTimer {
public:
    struct Step {
        std::string waitsFor;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    Hand(std::vector<Step> steps, std::function<void()> endLoop)
        : m_steps(std::move(steps)),
          m_endLoop(std::move(endLoop)) {
        wxTheApp->Bind(wxEVT_IDLE, &Hand::OnIdle, this);
        StartOnce(static_cast<int>(bvtest::kWaitLimit.count()));
    }
    ~Hand() override {
        Stop();
        wxTheApp->Unbind(wxEVT_IDLE, &Hand::OnIdle, this);
    }
    Hand(const Hand&) = delete;
    Hand& operator=(const Hand&) = delete;

    bool Done() const { return m_next == m_steps.size() || m_stuck; }
    bool Stuck() const { return m_stuck; }

private:
    void OnIdle(wxIdleEvent& event) {
        event.Skip();
        if (Done()) return;
        event.RequestMore();
        Step& step = m_steps[m_next];
        if (!step.ready()) {
            wxMilliSleep(1);  // as the waits pause between their rounds
            return;
        }
        ++m_next;
        StartOnce(static_cast<int>(bvtest::kWaitLimit.count()));
        step.act();
    }

    void Notify() override {
        if (Done()) return;
        ADD_FAILURE() << "the hand waited in vain for " << m_steps[m_next].waitsFor;
        m_stuck = true;
        m_endLoop();
    }

    std::vector<Step> m_steps;
    std::function<void()> m_endLoop;
    std::size_t m_next = 0;
    bool m_stuck = false;
};

CScenePage& ScenePage() { return guitest::Frame().GetPageHost().GetScenePage(); }

TEST(SceneAddDialog, EscapesLeaveTheToolkitsFileDialogAndTheEmptySceneList) {
    guitest::SendCommand(cmd::kShowScenePage);
    ASSERT_TRUE(guitest::PumpUntil([] { return ScenePage().IsShownOnScreen(); }));
    CProject& project = wxGetApp().GetProject();
    ASSERT_TRUE(project.GetScenes().empty());

    guitest::Input input;
    wxWindow& add = bvwx::Control(ScenePage(), res::kScenePageAddButton);
    const wxRect addRect = add.GetScreenRect();
    input.MoveTo(addRect.GetPosition() + wxPoint(addRect.width / 2, addRect.height / 2));
    // The button takes the keyboard's focus as Tab gives it.
    add.SetFocus();
    ASSERT_TRUE(guitest::PumpUntil([&] { return wxWindow::FindFocus() == &add; }));

    const guitest::SwitchedModalServices::Toolkit toolkit(*g_services);
    MenuSeen menu;
    FileDialogWatch files;
    CPreviewFileDlg* dialog = nullptr;
    std::unique_ptr<guitest::ToolkitObjectWatch> chooser;
    std::unique_ptr<guitest::ToolkitEscapeWatch> escapes;
    bool chooserFound = false;
    const auto focusInDialog = [&] {
        CPreviewFileDlg* const shown = files.Shown();
        return shown ? guitest::FocusInToolkitWindow(*shown) : guitest::ToolkitFocus{};
    };
    const int kinds[] = {cmd::kAddSphereScenes, cmd::kAddCylinderScenes, cmd::kAddFlatScenes,
                         cmd::kAddCylinder2Scenes, cmd::kAddSphere2Scenes};
    const std::string name = "hall";
    std::vector<Hand::Step> steps = {
        {"the add menu", [&] { return menu.opened > 0; }, [&] { input.KeyForLater(WXK_DOWN); }},
        {"a kind highlighted in the add menu",
         [&] {
             for (const int kind : kinds) {
                 if (menu.highlighted == bvwx::ToWxId(kind)) return true;
             }
             return false;
         },
         [&] { input.KeyForLater(WXK_RETURN); }},
        {"the file dialog on top with the keyboard",
         [&] {
             dialog = files.Shown();
             return dialog && guitest::TopmostWindow() == guitest::XWindowOf(*dialog) &&
                    guitest::HasKeyboard(*dialog) && !focusInDialog().type.empty();
         },
         [&] {
             chooser = std::make_unique<guitest::ToolkitObjectWatch>(
                 guitest::ToolkitWidgetIn(*dialog, "GtkFileChooserWidget"));
             chooserFound = chooser->Alive();
             escapes = std::make_unique<guitest::ToolkitEscapeWatch>(*dialog);
             input.TypeForLater(name);
         }},
        // Typing into the file list starts a search for the name, which finds nothing in the
        // empty picture folder.
        {"the name typed into the search field and not found",
         [&] {
             const guitest::ToolkitFocus focus = focusInDialog();
             return focus.entry && focus.text == name &&
                    guitest::ToolkitStackShows(*files.Shown(), "empty");
         },
         [&] { input.KeyForLater(WXK_ESCAPE); }},
        // The first Escape ends the search, which shows nowhere; the second leaves the search
        // field; the third cancels the dialog.
        {"the first Escape handled by the dialog", [&] { return escapes->Released() >= 1; },
         [&] { input.KeyForLater(WXK_ESCAPE); }},
        {"the search field left",
         [&] {
             const guitest::ToolkitFocus focus = focusInDialog();
             return escapes->Released() >= 2 && !focus.type.empty() &&
                    !(focus.entry && focus.text == name);
         },
         [&] { input.KeyForLater(WXK_ESCAPE); }},
        {"the file dialog gone", [&] { return files.Left() > 0; }, [] {}},
    };
    const Hand hand(std::move(steps), [&] {
        // Out of whichever loop is open: the dialog is closed, the menu dismissed.
        if (CPreviewFileDlg* shown = files.Shown()) {
            guitest::AskToClose(guitest::XWindowOf(*shown));
        } else if (menu.opened > menu.closed) {
            input.KeyForLater(WXK_ESCAPE);
        }
    });
    input.KeyForLater(WXK_RETURN);
    ASSERT_TRUE(guitest::PumpUntil([&] { return hand.Done(); }));
    ASSERT_FALSE(hand.Stuck());
    EXPECT_EQ(files.Left(), 1);
    escapes.reset();

    // The toolkit's chooser is freed with whatever it still had to do done, so that nothing of
    // it is left to assert once its window has gone.
    ASSERT_TRUE(chooserFound) << "no file chooser in the dialog";
    EXPECT_TRUE(guitest::PumpUntil([&] { return !chooser->Alive(); }))
        << "the toolkit's file chooser is never freed";
    EXPECT_TRUE(guitest::Flush());
    EXPECT_TRUE(ScenePage().IsShownOnScreen());
    EXPECT_TRUE(project.GetScenes().empty());
    EXPECT_TRUE(ScenePage().ColumnTexts(0).empty());
    EXPECT_EQ(wxGetTopLevelParent(wxWindow::FindFocus()), &guitest::Frame());
}

}  // namespace

int main(int argc, char** argv) { return guitest::RunTestsInShell(argc, argv, g_services); }
