// The start dialog at start-up, in a program of its own: leaving it through Exit ends the
// start-up, so no shell is left for other tests. Each case starts a shell of its own (ctest runs
// each in a process of its own). The program runs a second time under a window manager
// (own-display says how): there the frame maps late, and a modal window shown over it (the
// start dialog, a page's question box, the About box) must still come up above it and take the
// keyboard.
#include "app/CAboutDlg.h"
#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "app/CProjectStartDlg.h"
#include "editor/pages/map/CMapPage.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxResources.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/app/gui/GuiSupport.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/settings.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <functional>
#include <map>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

int g_argc = 0;
char** g_argv = nullptr;

// The toolkit starts once a process: after its clean-up it does not come up again. ctest runs
// each case in a process of its own; a run of the whole program says so instead of hanging.
bool FirstStartInThisProcess() {
    static bool started = false;
    const bool first = !started;
    started = true;
    return first;
}
#define BV_ONE_START_A_PROCESS()                                                        \
    if (!FirstStartInThisProcess())                                                     \
    GTEST_FAIL() << "the toolkit already ran in this process: run one case a process, " \
                    "as ctest does (--gtest_filter)"

TEST(StartDialog, AtStartUpOffersExitNotCancelAndExitEndsTheProgram) {
    BV_ONE_START_A_PROCESS();
    const std::string folder = guitest::CopyProgramFolder();
    platform::ui::ScriptedModalServices boxes;
    platform::ui::ScopedModalServices scope(boxes);
    wxApp::SetInstance(new CEditorApp(folder));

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
    // The program's own entry, as its main runs it: start-up, the run and the clean-up. The
    // user chose to leave, so the program ends with success.
    EXPECT_EQ(wxEntry(g_argc, g_argv), 0);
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
    platform::fs::RemoveTree(folder);
}

CProjectStartDlg* ModalStartDialog() {
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* dialog = dynamic_cast<CProjectStartDlg*>(window); dialog && dialog->IsModal()) {
            return dialog;
        }
    }
    return nullptr;
}

CAboutDlg* ModalAboutBox() {
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* about = dynamic_cast<CAboutDlg*>(window); about && about->IsModal()) {
            return about;
        }
    }
    return nullptr;
}

// Runs the action once the condition holds, looked at in idle time, which the modal loops run
// too. The action itself runs as a queued call: from there it may run the toolkit itself.
class IdleWatch {
public:
    static void Start(std::function<bool()> condition, std::function<void()> action) {
        auto* watch = new IdleWatch{std::move(condition), std::move(action)};
        wxTheApp->Bind(wxEVT_IDLE, &IdleWatch::OnIdle, watch);
    }

private:
    IdleWatch(std::function<bool()> condition, std::function<void()> action)
        : m_condition(std::move(condition)),
          m_action(std::move(action)) {}

    void OnIdle(wxIdleEvent& event) {
        event.Skip();
        if (!m_condition()) {
            // Until then the window system may change without sending us anything.
            event.RequestMore();
            return;
        }
        wxTheApp->Unbind(wxEVT_IDLE, &IdleWatch::OnIdle, this);
        wxTheApp->CallAfter(std::move(m_action));
        wxTheApp->CallAfter([this] { delete this; });
    }

    std::function<bool()> m_condition;
    std::function<void()> m_action;
};

// Ends a modal window that the key (Return unless named) did not reach, so that the test fails
// rather than waits: nothing else would end its loop. Started once the key is typed; the limit
// is the waits' own.
class EndWhenStuck final : public wxTimer {
public:
    explicit EndWhenStuck(std::function<void()> end, std::string what = "Return")
        : m_end(std::move(end)),
          m_what(std::move(what)) {}
    void Arm() { StartOnce(static_cast<int>(bvtest::kWaitLimit.count())); }
    void Notify() override {
        ADD_FAILURE() << m_what << " did not reach the window";
        m_end();
    }

private:
    std::function<void()> m_end;
    std::string m_what;
};

// What a user meets when a modal window comes up: it is the window on top and shows its
// contents, over the middle of the frame. Returns the input the caller then uses, with the
// pointer placed where the keyboard goes to the window: off it under a window manager (it gives
// the focus), on it without one (the focus follows the pointer).
void ExpectOnTopAndDrawn(guitest::XWindow window, const std::string& name, wxWindow& frame,
                         guitest::Input& input) {
    EXPECT_TRUE(guitest::PumpUntil([&] { return guitest::TopmostWindow() == window; }))
        << name << " is not the window on top; on top is \""
        << guitest::WindowTitle(guitest::TopmostWindow()) << "\"";
    wxImage contents;
    EXPECT_TRUE(guitest::PumpUntil([&] {
        contents = guitest::WindowImage(window);
        return guitest::LooksDrawn(contents);
    })) << name
        << " shows nothing of its own";
    guitest::SaveScreenshot(contents, "on_top_" + name + ".png");
    const wxRect rect = guitest::WindowScreenRect(window);
    const wxRect frameRect = frame.GetScreenRect();
    // Over the middle of the frame, not where the frame's design size would put it; a window
    // manager's title bar moves the window's own area down a little.
    const wxPoint middle = rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
    const wxPoint frameMiddle =
        frameRect.GetPosition() + wxPoint(frameRect.width / 2, frameRect.height / 2);
    EXPECT_LE(std::abs(middle.x - frameMiddle.x), 2) << name << " at " << rect.x << "," << rect.y;
    EXPECT_LE(std::abs(middle.y - frameMiddle.y), 24) << name << " at " << rect.x << "," << rect.y;
    if (guitest::WindowManagerRuns()) {
        input.MoveAway({frameRect.x + 5, frameRect.GetBottom() - 5});
    } else {
        input.MoveAway(middle);
    }
}

// Then the key is typed with the real keyboard; the window's own loop takes it once this
// returns.
void ExpectOnTopAndDrawnThenType(guitest::XWindow window, const std::string& name, wxWindow& frame,
                                 int key) {
    guitest::Input input;
    ExpectOnTopAndDrawn(window, name, frame, input);
    input.KeyForLater(key);
}

void ExpectOnTopAndDrawnThenTypeReturn(guitest::XWindow window, const std::string& name,
                                       wxWindow& frame) {
    ExpectOnTopAndDrawnThenType(window, name, frame, WXK_RETURN);
}

// Or the real pointer clicks in its middle; the click is taken there.
void ExpectOnTopAndDrawnThenClick(guitest::XWindow window, const std::string& name,
                                  wxWindow& frame) {
    guitest::Input input;
    ExpectOnTopAndDrawn(window, name, frame, input);
    const wxRect rect = guitest::WindowScreenRect(window);
    input.Click(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2),
                [] { return ModalAboutBox() == nullptr; });
}

bool Near(const wxImage& image, int x, int y, const wxColour& colour, int tolerance) {
    return std::abs(image.GetRed(x, y) - colour.Red()) +
               std::abs(image.GetGreen(x, y) - colour.Green()) +
               std::abs(image.GetBlue(x, y) - colour.Blue()) <=
           tolerance;
}

// Or a button of the real pointer is pressed on the caption strip, as the box shows it on the
// screen: the band at its top in the system's caption colour, where its title is written in the
// caption's text colour. A title bar of the window manager's lies outside the box's own window.
void ExpectOnTopAndDrawnThenPressOnCaption(guitest::XWindow window, const std::string& name,
                                           wxWindow& frame, int button) {
    guitest::Input input;
    ExpectOnTopAndDrawn(window, name, frame, input);
    const wxImage shown = guitest::WindowImage(window);
    const wxColour caption = wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVECAPTION);
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_CAPTIONTEXT);
    const int right = shown.GetWidth() - 3;
    int strip = 0;
    while (strip < shown.GetHeight() && Near(shown, right, strip, caption, 24)) ++strip;
    ASSERT_GE(strip, 12) << name << " has no caption strip at its top";
    ASSERT_LE(strip, 60) << name << "'s caption strip is " << strip << " px high";
    bool titled = false;
    for (int y = 0; y < strip && !titled; ++y) {
        for (int x = 0; x < shown.GetWidth() / 2 && !titled; ++x) {
            titled = Near(shown, x, y, text, 60);
        }
    }
    ASSERT_TRUE(titled) << name << "'s caption strip shows no title";
    const wxRect rect = guitest::WindowScreenRect(window);
    input.Click(
        rect.GetPosition() + wxPoint(right, strip / 2), [] { return ModalAboutBox() == nullptr; },
        button);
}

TEST(StartDialog, ComesUpOverTheFrameDrawnAndTakesReturn) {
    BV_ONE_START_A_PROCESS();
    const std::string folder = guitest::CopyProgramFolder();
    // Boxes are the program's own: none comes up on this path.
    wxApp::SetInstance(new CEditorApp(folder));
    ASSERT_TRUE(wxEntryStart(g_argc, g_argv));
    guitest::XWindow window = 0;
    wxWeakRef<CProjectStartDlg> shown;
    EndWhenStuck stuck([&] {
        if (shown && shown->IsModal()) shown->EndModal(wxID_CANCEL);
    });
    // The dialog's modal loop runs the check.
    IdleWatch::Start([] { return ModalStartDialog() != nullptr; },
                     [&] {
                         shown = ModalStartDialog();
                         window = guitest::XWindowOf(*shown);
                         ASSERT_NE(window, 0u);
                         ExpectOnTopAndDrawnThenTypeReturn(window, "start_dialog",
                                                           guitest::Frame());
                         stuck.Arm();
                     });
    // Return pressed OK: a new project at the proposed path, and the shell is up.
    EXPECT_TRUE(wxTheApp->CallOnInit());
    stuck.Stop();
    EXPECT_NE(window, 0u);
    EXPECT_FALSE(wxGetApp().GetLifecycle().ProjectPath().empty());
    EXPECT_TRUE(guitest::PumpUntil([&] { return guitest::TopmostWindow() != window; }));
    guitest::Flush();
    wxEntryCleanup();
    platform::fs::RemoveTree(folder);
}

TEST(QuestionBox, FromAPageComesUpOverTheFrameDrawnAndTakesReturn) {
    BV_ONE_START_A_PROCESS();
    const std::string folder = guitest::CopyProgramFolder();
    // The shell's own boxes: the toolkit's message dialog, in no wx list.
    ASSERT_EQ(guitest::StartShell(folder, g_argc, g_argv), 0);
    guitest::SendCommand(cmd::kShowMapPage);
    CMainFrame& frame = guitest::Frame();
    const guitest::XWindow frameWindow = guitest::XWindowOf(frame);
    const std::string caption = platform::resources::LoadString(res::kStrRemoveMapCaption);
    guitest::XWindow box = 0;
    EndWhenStuck stuck([&] { guitest::AskToClose(box); });
    // Found as the window system shows it: the frame's dialog of the caption, on top or not.
    const auto boxShown = [&] {
        for (const guitest::XWindow window : guitest::ClientWindows()) {
            if (guitest::TransientFor(window) == frameWindow &&
                guitest::WindowTitle(window) == caption) {
                box = window;
                return true;
            }
        }
        return false;
    };
    IdleWatch::Start(boxShown, [&] {
        ExpectOnTopAndDrawnThenTypeReturn(box, "question_box", frame);
        stuck.Arm();
    });
    // The page asks before it removes the map; Return gives the box's default answer, which
    // keeps it.
    EXPECT_FALSE(wxGetApp().GetMapPage().OnRemoveMap());
    stuck.Stop();
    EXPECT_NE(box, 0u);
    EXPECT_TRUE(guitest::PumpUntil([&] { return guitest::TopmostWindow() == frameWindow; }));
    guitest::Flush();
    wxEntryCleanup();
    platform::fs::RemoveTree(folder);
}

// The About box, opened from Help > About, closes at any key a user types with the real
// keyboard, as at a click of the real pointer in it and at a press of any of its buttons on its
// caption strip: each time it comes up on top and drawn, and the key, the click or the press
// ends it.
TEST(AboutBox, ClosesAtARealKeyPressAtAClickAndAtAPressOnItsCaption) {
    BV_ONE_START_A_PROCESS();
    const std::string folder = guitest::CopyProgramFolder();
    ASSERT_EQ(guitest::StartShell(folder, g_argc, g_argv), 0);
    CMainFrame& frame = guitest::Frame();
    constexpr int kClick = 0;
    // Presses on the caption, by the pointer's button.
    constexpr int kCaptionLeft = -1;
    constexpr int kCaptionMiddle = -2;
    constexpr int kCaptionRight = -3;
    const std::map<int, int> captionButtons = {{kCaptionLeft, wxMOUSE_BTN_LEFT},
                                               {kCaptionMiddle, wxMOUSE_BTN_MIDDLE},
                                               {kCaptionRight, wxMOUSE_BTN_RIGHT}};
    for (const int key : {int('X'), int(WXK_RETURN), int(WXK_ESCAPE), int('7'), kClick,
                          kCaptionLeft, kCaptionMiddle, kCaptionRight}) {
        const auto onCaption = captionButtons.find(key);
        SCOPED_TRACE(key == kClick ? std::string("click")
                     : onCaption != captionButtons.end()
                         ? "caption button " + std::to_string(onCaption->second)
                         : "key " + std::to_string(key));
        guitest::XWindow window = 0;
        wxWeakRef<CAboutDlg> shown;
        EndWhenStuck stuck(
            [&] {
                if (shown && shown->IsModal()) shown->EndModal(wxID_CANCEL);
            },
            key == kClick ? "the click"
            : key < 0     ? "the press on the caption"
                          : "the key");
        // The box's modal loop runs the check.
        IdleWatch::Start([] { return ModalAboutBox() != nullptr; },
                         [&] {
                             shown = ModalAboutBox();
                             window = guitest::XWindowOf(*shown);
                             ASSERT_NE(window, 0u);
                             if (key == kClick) {
                                 ExpectOnTopAndDrawnThenClick(window, "about_box", frame);
                             } else if (onCaption != captionButtons.end()) {
                                 ExpectOnTopAndDrawnThenPressOnCaption(window, "about_box", frame,
                                                                       onCaption->second);
                             } else {
                                 ExpectOnTopAndDrawnThenType(window, "about_box", frame, key);
                             }
                             stuck.Arm();
                         });
        guitest::SendCommand(cmd::kAbout);
        stuck.Stop();
        EXPECT_NE(window, 0u);
        EXPECT_TRUE(guitest::PumpUntil([&] { return guitest::TopmostWindow() != window; }));
    }
    guitest::Flush();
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
