#pragma once
// Support for the end-to-end tests that run the real shell in-process under a virtual display:
// a private copy of the program folder, starting the shell, and waiting on the toolkit.

#include "platform/gfx/Bitmap.h"
#include "platform/ui/ModalServices.h"
#include "platform/ui/Surface.h"
#include "tests/support/FakeDesktopHandler.h"
#include "tests/support/WxWait.h"

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class CProjectStartDlg;
class wxImage;
// The toolkit's object, as its own header names it.
typedef struct _GObject GObject;

namespace platform::ui {
class ScriptedModalServices;
}

namespace guitest {

using bvtest::Flush;
using bvtest::PumpUntil;

// The program's modal services: the script's answers, or the toolkit's own boxes, dialogs and
// menus while a case lets the user's hand reach them.
class SwitchedModalServices final : public platform::ui::ModalServices {
public:
    SwitchedModalServices(platform::ui::ModalServices& scripted,
                          platform::ui::ModalServices& toolkit)
        : m_scripted(scripted),
          m_toolkit(toolkit) {}

    // The toolkit's services for the lifetime of the scope.
    class Toolkit {
    public:
        explicit Toolkit(SwitchedModalServices& services) : m_services(services) {
            m_services.m_useToolkit = true;
        }
        ~Toolkit() { m_services.m_useToolkit = false; }
        Toolkit(const Toolkit&) = delete;
        Toolkit& operator=(const Toolkit&) = delete;

    private:
        SwitchedModalServices& m_services;
    };

    int ShowMessageBox(platform::ui::WindowHandle owner, std::string_view text,
                       std::string_view caption, unsigned flags) override {
        return Now().ShowMessageBox(owner, text, caption, flags);
    }
    bool IsWindow(platform::ui::WindowHandle window) override { return Now().IsWindow(window); }
    platform::ui::WindowHandle FocusWindow() override { return Now().FocusWindow(); }
    platform::ui::WindowHandle MainWindow() override { return Now().MainWindow(); }
    std::optional<std::vector<std::string>> ShowFileDialog(
        const platform::ui::FileDialogRequest& request) override {
        return Now().ShowFileDialog(request);
    }
    std::optional<std::uint32_t> ShowColorDialog(platform::ui::WindowHandle owner,
                                                 std::uint32_t initial) override {
        return Now().ShowColorDialog(owner, initial);
    }
    std::optional<platform::ui::FontChoice> ShowFontDialog(
        platform::ui::WindowHandle owner, const platform::ui::FontChoice& initial) override {
        return Now().ShowFontDialog(owner, initial);
    }
    int ShowPopupMenu(platform::ui::WindowHandle owner, int x, int y,
                      const std::vector<platform::ui::MenuItem>& items) override {
        return Now().ShowPopupMenu(owner, x, y, items);
    }
    void PostToUiThread(std::function<void()> task) override {
        Now().PostToUiThread(std::move(task));
    }

private:
    platform::ui::ModalServices& Now() { return m_useToolkit ? m_toolkit : m_scripted; }

    platform::ui::ModalServices& m_scripted;
    platform::ui::ModalServices& m_toolkit;
    bool m_useToolkit = false;
};

// Makes a failed toolkit assertion a test failure instead of a dialog that waits.
void FailOnToolkitAsserts();
// Copies the built program folder into a new temporary folder and returns it (Windows form).
std::string CopyProgramFolder();
// How a test answers the start dialog, as a user does: OK on the new-project tab with the
// proposed project and no skin, or the Exit button.
enum class StartAnswer { NewProject, Exit };
// Answers the next start dialog once it shows, after handing it to inspect; returns at once.
void AnswerStartDialog(StartAnswer answer, std::function<void(CProjectStartDlg&)> inspect = {});
// The desktop's handler of the whole run, from the first StartShell on: a recording xdg-open
// first on PATH, so that nothing a test does (publish with its folder opened, help, the home
// page) starts a real browser, file manager or mail program. A test that wants a status or a
// record of its own puts its own handler before it for a while. Its folder is made in the
// temporary folder of the first call.
bvtest::FakeDesktopHandler& RecordingDesktop();
// Starts the shell on the program folder as the program does, answering its start dialog with
// a new project, and waits until its frame is shown and the splash has gone, where every test
// begins. The run's recording desktop is in place before the shell starts. Returns 0, or the exit
// code for main with the reason on stderr when the toolkit or the shell does not start.
int StartShell(const std::string& folder, int& argc, char** argv);
// The main of a program whose tests share one started shell: naming the tests needs no shell;
// otherwise the program folder is copied (its path goes to folder), every box and file dialog
// is scripted (boxes points at the script while the tests run), the shell is started, the tests
// run, and the toolkit and the folder are cleaned up. Returns main's exit code.
int RunTestsInShell(int& argc, char** argv, std::string& folder,
                    platform::ui::ScriptedModalServices*& boxes);
// The same where a case may let the user's hand reach the toolkit's own boxes and dialogs:
// services points at the switch, scripted outside a case's Toolkit scope, while the tests run.
int RunTestsInShell(int& argc, char** argv, SwitchedModalServices*& services);
// The shell's main frame, and a menu command sent to it with the events it causes handled.
CMainFrame& Frame();
void SendCommand(int id);
// Opens the project file through File Open as the user does, giving up what the cases changed
// in the open one; true once it is the open project, else the boxes shown so far go to stderr.
bool OpenProjectFile(platform::ui::ScriptedModalServices& boxes, const std::string& project);
// The window system's pointer and keyboard (wxUIActionSimulator), as a user's hand. Each call
// returns once the program has handled what it caused: the toolkit has dispatched the motion,
// button or key event to one of the program's windows (and every handler of it has run), or a
// condition the caller names holds. Nothing waits for a time. While one exists, a second press
// is never taken for a double click, so a test need not wait between clicks.
class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The pointer to the screen point; waits for the motion event there (nothing to wait for
    // when the pointer is there already).
    void MoveTo(const wxPoint& screen);
    // The pointer to a screen point off every window of ours (where no event of ours may
    // come, or where the screen ends): waits for a round trip to the window system and until
    // the toolkit is idle.
    void MoveAway(const wxPoint& screen);
    void Press();
    void Release();
    void Click(const wxPoint& screen);
    // A click on a control the toolkit draws itself (a scroll bar), whose pointer events reach
    // no handler of ours, or one that ends a modal window: waits for the condition the click
    // brings about instead. The button is one of wxMOUSE_BTN_LEFT, _MIDDLE or _RIGHT.
    void Click(const wxPoint& screen, const std::function<bool()>& handled,
               int button = wxMOUSE_BTN_LEFT);
    // A key pressed and released with the modifiers; waits for its release event.
    void Key(int key, int modifiers = wxMOD_NONE);
    // The same, waiting for the condition instead (a key that opens a menu sends its release
    // to the menu, not to a window of ours).
    void Key(int key, int modifiers, const std::function<bool()>& handled);
    // A key pressed and released, without waiting: for a window whose own loop takes it only
    // once the caller returns to that loop (a modal dialog shown from the caller's loop).
    void KeyForLater(int key);
    // The text typed, without waiting, likewise.
    void TypeForLater(const std::string& text);
    // The text typed; waits for the release of each of its keys.
    void Type(const std::string& text);

    struct Seen;

private:
    wxUIActionSimulator m_sim;
    std::unique_ptr<Seen> m_seen;
};

// A 512 x 256 sphere whose every column and row differ, so that any view of it shows many
// colours: red falls from top to bottom in the north, blue in the south; green rises from left
// to right; a dark meridian every 64 columns gives the view edges that move with the pan.
platform::gfx::Bitmap DrawPanorama(bool north);

// A file of tests/fixtures (Windows form), name in Windows form.
std::string FixturePath(const std::string& name);
// The screen rectangle as the X server holds it now; black where it leaves the screen.
wxImage ScreenImage(int x, int y, int width, int height);
// Number of distinct colours in the screen rectangle; writes a PNG of it when path is set.
int DistinctColours(int x, int y, int width, int height, const std::string& pngPath);
// The run's screenshots (BV_SCREENSHOT_DIR): the picture written there as a PNG of the name,
// nothing when the run keeps none. The window's is taken from the screen once it has painted.
void SaveScreenshot(const wxImage& image, const std::string& name);
void SaveScreenshot(wxWindow& window, const std::string& name);
// The screen rectangles of the windows shown on the root now (the toolkit's own dialogs too,
// which no wx list holds), bottom-most first as the X server stacks them.
std::vector<wxRect> ShownTopWindows();
// The colour the screen shows at the point now, as 0xRRGGBB; 0 off the screen.
unsigned ScreenColour(int x, int y);

// Top-level windows as the window system holds them, by X window id (0 for none).
using XWindow = unsigned long;
// The X window of a shown wx top-level window.
XWindow XWindowOf(wxWindow& topLevel);
// True when a window manager manages the screen (it named its check window on the root).
bool WindowManagerRuns();
// The top-level windows shown, bottom-most first: under a window manager the windows it stacks
// (_NET_CLIENT_LIST_STACKING), without one the shown children of the root.
std::vector<XWindow> ClientWindows();
// The window shown over all others, the last of those.
XWindow TopmostWindow();
// The window's title, and the window it is a dialog of (WM_TRANSIENT_FOR).
std::string WindowTitle(XWindow window);
XWindow TransientFor(XWindow window);
// The window's screen rectangle, and its own contents as the server holds them (what
// `xwd -id` reads), black where it has none.
wxRect WindowScreenRect(XWindow window);
wxImage WindowImage(XWindow window);
// The window with all the window manager put around it (what `xwininfo -frame` gives): the
// screen rectangle of the root's child that holds it; the window itself without a manager. And
// whether the manager has framed it yet (always, without one).
wxRect FramedScreenRect(XWindow window);
bool Framed(XWindow window);
// The screen's work area as the window manager announces it on the root (_NET_WORKAREA), the
// whole screen without one.
wxRect WorkArea();
// True when the picture is drawn: not one flat colour, not mostly black.
bool LooksDrawn(const wxImage& image);
// The toolkit's own widgets, which no wx window stands for (the entries of its file dialog), as
// far as a test reads them: the widget holding the focus in the wx top-level window, its type
// name, and its text when it is an entry.
struct ToolkitFocus {
    std::string type;
    bool entry = false;
    std::string text;
};
ToolkitFocus FocusInToolkitWindow(wxWindow& topLevel);
// True while the window system's keyboard goes to the wx top-level window (the toolkit's own
// dialogs too, which wx does not follow).
bool HasKeyboard(wxWindow& topLevel);
// The first widget of the type (by the toolkit's type name) in the wx top-level window, null for
// none.
void* ToolkitWidgetIn(wxWindow& topLevel, const char* type);
// True when a stack of pages in the wx top-level window shows the page of the name (the
// toolkit's file dialog shows its page "empty" once a search has found nothing).
bool ToolkitStackShows(wxWindow& topLevel, const std::string& page);
// The Escape keys the toolkit gave the wx top-level window (the toolkit's own dialog too),
// counted as each one's release reaches it, once its press has been handled.
class ToolkitEscapeWatch {
public:
    explicit ToolkitEscapeWatch(wxWindow& topLevel);
    ~ToolkitEscapeWatch();
    ToolkitEscapeWatch(const ToolkitEscapeWatch&) = delete;
    ToolkitEscapeWatch& operator=(const ToolkitEscapeWatch&) = delete;
    int Released() const { return m_released; }

private:
    static int OnRelease(void* widget, void* event, void* watch);
    static void Freed(void* watch, GObject* widget);
    void* m_widget;
    unsigned long m_handler = 0;
    int m_released = 0;
};
// Whether the toolkit object still lives: true from its watch on until the toolkit frees it,
// however long after its window went that is.
class ToolkitObjectWatch {
public:
    explicit ToolkitObjectWatch(void* object);
    ~ToolkitObjectWatch();
    ToolkitObjectWatch(const ToolkitObjectWatch&) = delete;
    ToolkitObjectWatch& operator=(const ToolkitObjectWatch&) = delete;
    bool Alive() const { return m_object != nullptr; }

private:
    static void Freed(void* watch, GObject* object);
    void* m_object;
};
// Asks the window to close as a window manager's close button does (WM_DELETE_WINDOW): the
// way out of a dialog that the keyboard did not reach, so that a failing test ends.
void AskToClose(XWindow window);

// The toolkit's surfaces on a clock that moves only when the test moves it (or a timed loop
// sleeps on it): a path plays through the same moments however busy the machine is, and one
// never moved stays at its first moment.
class TestClock final : public platform::ui::SurfaceServices, public platform::ui::Clock {
public:
    TestClock()
        : m_toolkit(platform::ui::InstalledSurfaceServices()),
          m_now(platform::ui::CurrentClock().TickCount()) {
        platform::ui::SetCurrentSurfaceServices(this);
    }
    ~TestClock() override { platform::ui::SetCurrentSurfaceServices(m_toolkit); }
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    std::unique_ptr<platform::ui::Surface> CreateSurface(
        platform::ui::WindowHandle parent, const platform::gfx::Rect& rect,
        platform::ui::SurfaceClient& client) override {
        return m_toolkit->CreateSurface(parent, rect, client);
    }
    platform::ui::Clock& GetClock() override { return *this; }
    std::uint32_t TickCount() override { return m_now; }
    void Sleep(int ms) override { Advance(ms); }
    void Advance(int ms) { m_now += static_cast<std::uint32_t>(ms); }

private:
    platform::ui::SurfaceServices* m_toolkit;
    std::uint32_t m_now;
};

// A 512 x 256 sphere picture whose columns all differ, so that any turn of a view changes what
// shows; blue tells two such pictures apart.
platform::gfx::Bitmap ColumnsPanorama(int blue);

}  // namespace guitest
