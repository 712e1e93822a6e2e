/*
 * Runs GUI tests inside a live shell on an X11 display and gives them ways to drive and observe
 * it. RunTestsInShell copies the program folder, installs the modal services, starts the toolkit
 * and the application, has the start dialog answered from idle time, and runs the tests once the
 * main frame is up. Observation goes past the toolkit: separate Xlib connections read pixels,
 * properties and stacking from the server, and GTK calls look into widgets. Simulated input is
 * matched by an event filter that counts arrivals, so steps can wait for their own events. The
 * pending start answer and the display connections are static state that outlives a single test.
 */
#include "tests/app/gui/GuiSupport.h"

#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "app/CProjectStartDlg.h"
#include "app/CSplashWnd.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxModalServices.h"
#include "platform/wx/WxResources.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/support/TestPaths.h"

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/init.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

// Last: the toolkit's and the X headers define macros (None, Status, Bool) that other headers
// use as names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace guitest {

// ADD_FAILURE records the failure without throwing or returning, so the code after the failed
// assertion carries on and the test can report more.
void FailOnToolkitAsserts() {
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func,
                          const wxString& cond, const wxString& msg) {
        ADD_FAILURE() << "toolkit assertion " << cond.utf8_str() << " (" << msg.utf8_str()
                      << ") in " << func.utf8_str() << " at " << file.utf8_str() << ":" << line;
    });
}

// The copy lets tests write into the program folder without touching the real one. The caller owns
// it: RunInShell removes it once the tests are over.
std::string CopyProgramFolder() {
    const std::string folder = platform::fs::MakeTempFolder("bvgui");
    const auto target = platform::fs::ToNative(folder);
    std::filesystem::copy(bvtest::ProgramDir(), *target,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    return folder;
}

namespace {

// A single-use answer for the start dialog: armed is true from the request until OnIdle has found
// a dialog to give it to.
struct PendingAnswer {
    StartAnswer answer = StartAnswer::NewProject;
    std::function<void(CProjectStartDlg&)> inspect;
    bool armed = false;
};
// There is one slot, so a second request made before a dialog has shown replaces the first.
PendingAnswer s_pending;

// Hidden start dialogs are passed over, since a click is only meant for one that is on screen;
// null when none is shown.
CProjectStartDlg* ShownStartDialog() {
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* dialog = dynamic_cast<CProjectStartDlg*>(window); dialog && dialog->IsShown()) {
            return dialog;
        }
    }
    return nullptr;
}

// The dialog's own loop runs idle time: the answer is given from there, by a click.
void OnIdle(wxIdleEvent& event) {
    // Skipping lets the other idle handlers, the toolkit's own among them, do their work too.
    event.Skip();
    CProjectStartDlg* dialog = s_pending.armed ? ShownStartDialog() : nullptr;
    if (!dialog) {
        return;
    }
    // Disarmed before the inspection and the click: either may run events and come back here
    // through idle time, and the dialog would then be answered twice.
    s_pending.armed = false;
    if (s_pending.inspect) {
        s_pending.inspect(*dialog);
    }
    // The answer only decides which button is pressed: Exit takes the exit button, and any other
    // answer takes the OK button with the dialog as it stands after the inspection.
    wxWindow& button = bvwx::Control(
        *dialog, s_pending.answer == StartAnswer::Exit ? res::kStartExitButton : wxID_OK);
    // ProcessEvent runs the handlers before it returns, and a command event that the button leaves
    // unhandled goes up to the dialog. The event object is set by hand because no real click fills
    // it in.
    wxCommandEvent click(wxEVT_BUTTON, button.GetId());
    click.SetEventObject(&button);
    button.GetEventHandler()->ProcessEvent(click);
}

}  // namespace

// Arms the answer and returns at once; the click comes later, from the dialog's own loop. The
// application object must already exist, as the idle handler is bound to it.
void AnswerStartDialog(StartAnswer answer, std::function<void(CProjectStartDlg&)> inspect) {
    // A second binding would call OnIdle twice for each idle event, so later calls only replace
    // the pending answer.
    static bool bound = false;
    if (!bound) {
        wxTheApp->Bind(wxEVT_IDLE, &OnIdle);
        bound = true;
    }
    s_pending = {answer, std::move(inspect), true};
}

// A function-local static: it is made on the first call and stays until the process ends.
// StartShell makes that call first, so the handler is there before the application object is.
bvtest::FakeDesktopHandler& RecordingDesktop() {
    static bvtest::FakeDesktopHandler handler(0);
    return handler;
}

// Returns 0 when the shell is up, 2 when the toolkit does not start, 3 when the application's
// start-up fails and 4 when the frame is not ready. 1 stays free, as that is what RUN_ALL_TESTS
// gives for failed tests.
int StartShell(const std::string& folder, int& argc, char** argv) {
    RecordingDesktop();
    // Set before wxEntryStart, which would otherwise create an application object of its own. The
    // toolkit owns the object from here and deletes it in wxEntryCleanup.
    wxApp::SetInstance(new CEditorApp(folder));
    // Armed before CallOnInit, because a start dialog with a loop of its own holds its caller
    // until somebody answers it.
    AnswerStartDialog(StartAnswer::NewProject);
    if (!wxEntryStart(argc, argv)) {
        std::fputs("the toolkit does not start: no display?\n", stderr);
        return 2;
    }
    if (!wxTheApp->CallOnInit()) {
        std::fputs("the shell refused to start\n", stderr);
        wxEntryCleanup();
        return 3;
    }
    // The frame alone is not enough: a splash still on screen could cover it in screenshots and
    // take clicks meant for it.
    const bool ready = PumpUntil([] {
        const CMainFrame* frame = static_cast<CEditorApp*>(wxTheApp)->GetMainFrame();
        return frame && frame->IsShown() && !CSplashWnd::IsSplashShown();
    });
    if (!ready) {
        std::fputs("the frame did not come up, or the splash did not go\n", stderr);
        return 4;
    }
    return 0;
}

// Red or blue falls from top to bottom and green rises from left to right, so a colour tells which
// place of the picture it came from. The two variants swap red and blue. Pixel (100, 55) has fall
// 200 and rise 50: (200, 50, 40) for north, (40, 50, 200) otherwise.
platform::gfx::Bitmap DrawPanorama(bool north) {
    platform::gfx::Bitmap picture(512, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 512; ++x) {
            const int fall = 255 - y;
            const int rise = x / 2;
            const platform::gfx::Color base =
                north ? platform::gfx::Rgb(fall, rise, 40) : platform::gfx::Rgb(40, rise, fall);
            // A dark line three pixels wide starts at each multiple of 64: columns 0 to 2, 64 to
            // 66 and so on.
            picture.SetPixel(x, y, x % 64 < 3 ? platform::gfx::Rgb(20, 20, 20) : base);
        }
    }
    return picture;
}

// The fixtures folder is a native path, so it is turned into the program's own path form before
// the name is joined to it.
std::string FixturePath(const std::string& name) {
    return platform::fs::Join(platform::fs::FromNative(bvtest::FixturesDir()), name);
}

// The toolkit's screen context is no use after the first read: on GTK 3 it keeps the picture it
// took then, and later repaints never show in it.
wxImage ScreenImage(int x, int y, int width, int height) {
    wxImage image(width, height);  // black where the rectangle leaves the screen
    // Opened on the first call and kept for the process. A failed opening is kept as well: later
    // calls then return the black image without trying again.
    static Display* const display = XOpenDisplay(nullptr);
    if (!display || width <= 0 || height <= 0) return image;
    const Window root = DefaultRootWindow(display);
    XWindowAttributes screen;
    XGetWindowAttributes(display, root, &screen);
    // The rectangle is clipped to the screen because XGetImage refuses one that reaches beyond the
    // root window. With x = -10 and width 30, left becomes 0 and right 20.
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, screen.width);
    const int bottom = std::min(y + height, screen.height);
    if (right <= left || bottom <= top) return image;
    // XDestroyImage is a macro, hence the lambda.
    const auto destroy = [](XImage* shot) { XDestroyImage(shot); };
    const std::unique_ptr<XImage, decltype(destroy)> shot(
        XGetImage(display, root, left, top, right - left, bottom - top, AllPlanes, ZPixmap),
        destroy);
    if (!shot) return image;
    for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) {
            // A 24-bit visual, as the virtual display has: 0xRRGGBB.
            const unsigned long pixel = XGetPixel(shot.get(), column - left, row - top);
            // The target is counted from x, not from left, so the clipped part keeps its place:
            // with x = -10, screen column 0 lands in image column 10 and columns 0 to 9 stay
            // black.
            image.SetRGB(column - x, row - y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF,
                         pixel & 0xFF);
        }
    }
    return image;
}

// Lists the root's viewable children from the bottom of the stack to the top, in screen
// coordinates. These are the outermost windows, so under a manager that frames its clients the
// rectangles are those of the frames, and menus count too.
std::vector<wxRect> ShownTopWindows() {
    std::vector<wxRect> shown;
    static Display* const display = XOpenDisplay(nullptr);
    if (!display) return shown;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        return shown;
    }
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable) {
            shown.emplace_back(attributes.x, attributes.y, attributes.width, attributes.height);
        }
    }
    // Xlib allocates the list and leaves the pointer null when there are no children.
    if (children) XFree(children);
    return shown;
}

// Gives 0xRRGGBB: red 18, green 52 and blue 86 make 0x123456. A point off the screen gives 0, the
// same as a black pixel.
unsigned ScreenColour(int x, int y) {
    const wxImage image = ScreenImage(x, y, 1, 1);
    return unsigned(image.GetRed(0, 0)) << 16 | unsigned(image.GetGreen(0, 0)) << 8 |
           image.GetBlue(0, 0);
}

namespace {

// The connection shared by the window queries below. It is apart from the toolkit's, so what they
// report is what the server knows, not what GTK remembers.
Display* TestDisplay() {
    static Display* const display = XOpenDisplay(nullptr);
    return display;
}

// The property's items of 32-bit format (windows, cardinals); none when it is not set.
std::vector<unsigned long> WindowsProperty(XWindow window, const char* name) {
    std::vector<unsigned long> items;
    Display* display = TestDisplay();
    if (!display || window == 0) return items;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units, so up to 65536 items are read. For a property that is
    // not set the call still succeeds but reports format 0, which the format test turns into an
    // empty list.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 65536, False,
                           AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands out items of format 32 as longs, even where a long has 64 bits; reading them
        // through a 32-bit type would split each item in two.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data) XFree(data);
    return items;
}

}  // namespace

// Gives 0 for a window the toolkit has not created or realized yet, and on a display backend other
// than X11. The queries that take an XWindow accept that 0 and return an empty result.
XWindow XWindowOf(wxWindow& topLevel) {
    if (!topLevel.GetHandle()) return 0;
    GdkWindow* const window = gtk_widget_get_window(topLevel.GetHandle());
    return window && GDK_IS_X11_WINDOW(window) ? gdk_x11_window_get_xid(window) : 0;
}

// A window manager that follows the EWMH convention names a window of its own in this root
// property. It is read afresh on each call, so a manager that starts later is noticed.
bool WindowManagerRuns() {
    Display* display = TestDisplay();
    if (!display) return false;
    const std::vector<unsigned long> check =
        WindowsProperty(DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK");
    return !check.empty() && check.front() != 0;
}

// Both ways list the windows from bottom to top, which TopmostWindow relies on. With a manager
// they are the client windows themselves, not the frames around them; without one the root's own
// children serve.
std::vector<XWindow> ClientWindows() {
    Display* display = TestDisplay();
    if (!display) return {};
    const Window rootWindow = DefaultRootWindow(display);
    if (WindowManagerRuns()) return WindowsProperty(rootWindow, "_NET_CLIENT_LIST_STACKING");
    std::vector<XWindow> shown;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, rootWindow, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            // Input-only windows can be viewable but never show anything, so they are left out.
            if (XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable && attributes.c_class == InputOutput) {
                shown.push_back(children[i]);
            }
        }
    }
    if (children) XFree(children);
    return shown;
}

XWindow TopmostWindow() {
    const std::vector<XWindow> shown = ClientWindows();
    return shown.empty() ? 0 : shown.back();
}

// The bytes are taken as the property holds them, with no conversion from its encoding. An unset
// title gives an empty string.
std::string WindowTitle(XWindow window) {
    Display* display = TestDisplay();
    if (!display || window == 0) return {};
    XTextProperty property;
    std::string title;
    if (XGetWMName(display, window, &property) && property.value) {
        title.assign(reinterpret_cast<const char*>(property.value), property.nitems);
        XFree(property.value);
    }
    return title;
}

// The owner that a dialog names for itself, or 0 when it names none.
XWindow TransientFor(XWindow window) {
    Display* display = TestDisplay();
    Window owner = 0;
    if (!display || window == 0 || !XGetTransientForHint(display, window, &owner)) return 0;
    return owner;
}

wxRect WindowScreenRect(XWindow window) {
    Display* display = TestDisplay();
    XWindowAttributes attributes;
    if (!display || window == 0 || !XGetWindowAttributes(display, window, &attributes)) return {};
    int x = 0;
    int y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent, which is the frame once a manager has
    // put one around the window. Translating the window's own origin to the root gives the screen
    // position: a client at (4, 24) in a borderless frame at (100, 50) is at (104, 74).
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

namespace {

// The root's child that holds the window (the window itself when it is one); 0 for none.
XWindow TopAncestor(XWindow window) {
    Display* display = TestDisplay();
    if (!display) return 0;
    const Window rootWindow = DefaultRootWindow(display);
    // Climbs one parent at a time until the parent is the root. Starting from the root itself ends
    // with 0, as its parent is 0.
    while (window != 0) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
        // The children are of no interest here, but Xlib allocates their list on each call.
        if (children) XFree(children);
        if (parent == rootWindow) return window;
        window = parent;
    }
    return 0;
}

}  // namespace

// The rectangle with the manager's decorations. Without a frame it equals WindowScreenRect, and
// for a window that is gone from the tree it is empty.
wxRect FramedScreenRect(XWindow window) { return WindowScreenRect(TopAncestor(window)); }

// With a manager, a window is framed once its top ancestor is another window. Without one no frame
// will ever come, so being in the tree is enough, and a wait for this condition can end in both
// cases.
bool Framed(XWindow window) {
    const XWindow top = TopAncestor(window);
    return top != 0 && (!WindowManagerRuns() || top != window);
}

wxRect WorkArea() {
    Display* display = TestDisplay();
    if (!display) return {};
    const Window root = DefaultRootWindow(display);
    if (WindowManagerRuns()) {
        const std::vector<unsigned long> area = WindowsProperty(root, "_NET_WORKAREA");
        // The property holds x, y, width and height for each desktop in turn; the first four
        // values are the first desktop's. With fewer, the whole screen is the answer.
        if (area.size() >= 4) {
            return {int(area[0]), int(area[1]), int(area[2]), int(area[3])};
        }
    }
    return WindowScreenRect(root);
}

// Reads the window's own pixels, without the frame. The window has to be viewable, since XGetImage
// reports an X error for one that is not. When there is nothing to ask, a single pixel comes back,
// which LooksDrawn turns down.
wxImage WindowImage(XWindow window) {
    Display* display = TestDisplay();
    XWindowAttributes attributes;
    if (!display || window == 0 || !XGetWindowAttributes(display, window, &attributes) ||
        attributes.width <= 0 || attributes.height <= 0) {
        return wxImage(1, 1);
    }
    wxImage image(attributes.width, attributes.height);
    const auto destroy = [](XImage* shot) { XDestroyImage(shot); };
    const std::unique_ptr<XImage, decltype(destroy)> shot(
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap),
        destroy);
    if (!shot) return image;
    for (int row = 0; row < attributes.height; ++row) {
        for (int column = 0; column < attributes.width; ++column) {
            const unsigned long pixel = XGetPixel(shot.get(), column, row);
            image.SetRGB(column, row, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
        }
    }
    return image;
}

// Both conditions have to hold: at least 16 colours and less than half of the pixels black. Of
// 10000 pixels, 4999 black ones pass and 5000 do not.
bool LooksDrawn(const wxImage& image) {
    const long pixels = long(image.GetWidth()) * image.GetHeight();
    const unsigned char* data = image.GetData();
    std::set<unsigned> colours;
    long black = 0;
    for (long i = 0; i < pixels; ++i) {
        // The toolkit keeps three bytes for each pixel, red, green and blue, without padding
        // between rows, so pixel i starts at byte 3 * i.
        const unsigned colour =
            unsigned(data[3 * i]) << 16 | unsigned(data[3 * i + 1]) << 8 | data[3 * i + 2];
        colours.insert(colour);
        if (colour == 0) ++black;
    }
    // Text and buttons bring many shades; a blank or black window has one or two.
    return colours.size() >= 16 && black * 2 < pixels;
}

namespace {

// The first widget of the type, from the widget down, that the condition takes.
GtkWidget* FindWidget(GtkWidget* widget, GType type, const std::function<bool(GtkWidget*)>& takes) {
    if (G_TYPE_CHECK_INSTANCE_TYPE(widget, type) && takes(widget)) return widget;
    // The search goes depth first, so a match inside the first child wins over the second child
    // itself. A widget that is no container ends its branch.
    if (!GTK_IS_CONTAINER(widget)) return nullptr;
    GList* const children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkWidget* found = nullptr;
    for (GList* node = children; node && !found; node = node->next) {
        found = FindWidget(GTK_WIDGET(node->data), type, takes);
    }
    // The list belongs to the caller and is freed here; the widgets in it are not.
    g_list_free(children);
    return found;
}

}  // namespace

// GTK remembers a focus widget for each window, even for one that is not active, so a result here
// does not mean that typing goes there; HasKeyboard answers that. The default value stands when
// there is no window or no focus widget.
ToolkitFocus FocusInToolkitWindow(wxWindow& topLevel) {
    ToolkitFocus focus;
    if (!topLevel.GetHandle()) return focus;
    GtkWidget* const widget = gtk_window_get_focus(GTK_WINDOW(topLevel.GetHandle()));
    if (!widget) return focus;
    focus.type = G_OBJECT_TYPE_NAME(widget);
    if (GTK_IS_ENTRY(widget)) {
        focus.entry = true;
        const char* const text = gtk_entry_get_text(GTK_ENTRY(widget));
        focus.text = text ? text : "";
    }
    return focus;
}

bool HasKeyboard(wxWindow& topLevel) {
    return topLevel.GetHandle() && gtk_window_is_active(GTK_WINDOW(topLevel.GetHandle()));
}

// A type name is known only once GTK has registered the type, so 0 means that no such widget can
// exist yet. The pointer is borrowed: no reference is taken, and it dangles once the widget is
// freed.
void* ToolkitWidgetIn(wxWindow& topLevel, const char* type) {
    const GType wanted = g_type_from_name(type);
    if (!topLevel.GetHandle() || wanted == 0) return nullptr;
    return FindWidget(topLevel.GetHandle(), wanted, [](GtkWidget*) { return true; });
}

// The page test is part of the search, so the search goes on past a stack that shows another page,
// and a stack nested deeper can still match.
bool ToolkitStackShows(wxWindow& topLevel, const std::string& page) {
    if (!topLevel.GetHandle()) return false;
    return FindWidget(topLevel.GetHandle(), GTK_TYPE_STACK, [&](GtkWidget* stack) {
               const char* const name = gtk_stack_get_visible_child_name(GTK_STACK(stack));
               return name && page == name;
           }) != nullptr;
}

// Counts releases of Escape that reach the window's widget. Both registrations hold this object's
// address, so it must stay in place until its destructor has undone them. Without a widget the
// count does not change.
ToolkitEscapeWatch::ToolkitEscapeWatch(wxWindow& topLevel) : m_widget(topLevel.GetHandle()) {
    if (!m_widget) return;
    m_handler = g_signal_connect(m_widget, "key-release-event",
                                 G_CALLBACK(&ToolkitEscapeWatch::OnRelease), this);
    // The weak reference does not keep the widget alive; it reports its end, so that the
    // destructor does not touch a freed widget.
    g_object_weak_ref(G_OBJECT(m_widget), &ToolkitEscapeWatch::Freed, this);
}

ToolkitEscapeWatch::~ToolkitEscapeWatch() {
    // The pointer is null when there was no widget or when Freed has run; there is nothing to undo
    // in either case.
    if (!m_widget) return;
    g_signal_handler_disconnect(m_widget, m_handler);
    g_object_weak_unref(G_OBJECT(m_widget), &ToolkitEscapeWatch::Freed, this);
}

// Called by GTK with the widget, the event and the pointer given at connection, in that order.
int ToolkitEscapeWatch::OnRelease(void*, void* event, void* watch) {
    guint key = 0;
    if (gdk_event_get_keyval(static_cast<GdkEvent*>(event), &key) && key == GDK_KEY_Escape) {
        ++static_cast<ToolkitEscapeWatch*>(watch)->m_released;
    }
    return FALSE;  // the window handles the release as ever
}

// GLib has already dropped the weak reference when it calls this, and the signal connection goes
// with the widget, so clearing the pointer is all that is left to do.
void ToolkitEscapeWatch::Freed(void* watch, GObject*) {
    static_cast<ToolkitEscapeWatch*>(watch)->m_widget = nullptr;
}

// Follows an object's life without prolonging it: m_object turns null when the object is disposed
// of. The watch must not move meanwhile, as GLib holds its address.
ToolkitObjectWatch::ToolkitObjectWatch(void* object) : m_object(object) {
    if (m_object) g_object_weak_ref(G_OBJECT(m_object), &ToolkitObjectWatch::Freed, this);
}

ToolkitObjectWatch::~ToolkitObjectWatch() {
    if (m_object) g_object_weak_unref(G_OBJECT(m_object), &ToolkitObjectWatch::Freed, this);
}

void ToolkitObjectWatch::Freed(void* watch, GObject*) {
    static_cast<ToolkitObjectWatch*>(watch)->m_object = nullptr;
}

// Sends the message that a window manager sends when its close button is pressed. It is a request:
// the program may ask the user first or keep the window open.
void AskToClose(XWindow window) {
    Display* display = TestDisplay();
    if (!display || window == 0) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(display, window, False, NoEventMask, &event);
    // Xlib buffers requests, and no event loop serves this connection, so without the flush the
    // message could stay in the buffer.
    XFlush(display);
}

// Parts of the rectangle outside the screen are black in the image and so add black to the count.
// Width and height must be positive, because the loop runs over their product.
int DistinctColours(int x, int y, int width, int height, const std::string& pngPath) {
    const wxImage image = ScreenImage(x, y, width, height);
    if (!pngPath.empty()) {
        // The image library takes ownership of the handler, so it is added only when none for PNG
        // is registered yet.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
        image.SaveFile(wxString::FromUTF8(pngPath), wxBITMAP_TYPE_PNG);
    }
    std::set<unsigned> colours;
    const unsigned char* data = image.GetData();
    for (int i = 0; i < width * height; ++i) {
        colours.insert(unsigned(data[3 * i]) << 16 | unsigned(data[3 * i + 1]) << 8 |
                       data[3 * i + 2]);
    }
    return static_cast<int>(colours.size());
}

// Does nothing unless BV_SCREENSHOT_DIR is set, so tests can call it unconditionally.
void SaveScreenshot(const wxImage& image, const std::string& name) {
    const char* dir = std::getenv("BV_SCREENSHOT_DIR");
    if (!dir) return;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    image.SaveFile(wxString::FromUTF8(std::string(dir) + "/" + name), wxBITMAP_TYPE_PNG);
}

void SaveScreenshot(wxWindow& window, const std::string& name) {
    if (!std::getenv("BV_SCREENSHOT_DIR")) return;
    // Refresh marks the window, Update paints it and the flush lets the result reach the screen,
    // which is where the pixels are read from. A window covering this one appears in the picture
    // too.
    window.Refresh();
    window.Update();
    ASSERT_TRUE(Flush());
    const wxRect r = window.GetScreenRect();
    SaveScreenshot(ScreenImage(r.x, r.y, r.width, r.height), name);
}

namespace {

// Names the tests, or runs them in a shell started on a copy of the program folder with the
// services given for every box and file dialog; folder holds the copy's path meanwhile.
int RunInShell(int& argc, char** argv, std::string& folder, platform::ui::ModalServices& services) {
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();  // naming the tests needs no shell
    }
    FailOnToolkitAsserts();
    folder = CopyProgramFolder();
    // Installed before the shell starts, so that a box raised during start-up also goes to these
    // services, and kept until after the cleanup.
    platform::ui::ScopedModalServices scope(services);
    int result = StartShell(folder, argc, argv);
    if (result == 0) {
        result = RUN_ALL_TESTS();
        // Work still queued by the last test is done while the application and its windows exist.
        Flush();
        wxEntryCleanup();
    }
    // Also reached when the shell did not start, so a failed start leaves no copy behind; the
    // start's code is then the result.
    platform::fs::RemoveTree(folder);
    return result;
}

}  // namespace

// Takes argc by reference because GoogleTest removes its own flags from the arguments before the
// toolkit sees them. The caller's pointer refers to a local object: it is valid while the tests
// run and null afterwards, and folder then names a removed copy.
int RunTestsInShell(int& argc, char** argv, std::string& folder,
                    platform::ui::ScriptedModalServices*& boxes) {
    ::testing::InitGoogleTest(&argc, argv);
    // Boxes and file dialogs are scripted: nothing modal waits for a user.
    platform::ui::ScriptedModalServices scripted;
    boxes = &scripted;
    const int result = RunInShell(argc, argv, folder, scripted);
    boxes = nullptr;
    return result;
}

int RunTestsInShell(int& argc, char** argv, SwitchedModalServices*& services) {
    ::testing::InitGoogleTest(&argc, argv);
    platform::ui::ScriptedModalServices scripted;
    platform::ui::WxModalServices toolkit;
    CEditorApp::UseEditorFileDialogs(toolkit);
    // Built on the other two services, so it is declared after them and destroyed before them.
    SwitchedModalServices switched(scripted, toolkit);
    services = &switched;
    // The copy's path stays local: unlike the other overload, this one does not hand it to the
    // tests.
    std::string folder;
    const int result = RunInShell(argc, argv, folder, switched);
    services = nullptr;
    return result;
}

// To be called only while the shell is up: the expectation records a missing frame, but the
// reference is formed all the same.
CMainFrame& Frame() {
    CMainFrame* frame = wxGetApp().GetMainFrame();
    EXPECT_NE(frame, nullptr);
    return *frame;
}

// Takes the program's command id and translates it for the toolkit. The handlers run inside
// ProcessWindowEvent, dialogs included, so answers for them must be queued beforehand. A failed
// flush ends only this function, not the calling test.
void SendCommand(int id) {
    wxCommandEvent event(wxEVT_MENU, bvwx::ToWxId(id));
    event.SetEventObject(&Frame());
    Frame().ProcessWindowEvent(event);
    ASSERT_TRUE(Flush());
}

bool OpenProjectFile(platform::ui::ScriptedModalServices& boxes, const std::string& project) {
    // The No is queued only when the project is modified. Otherwise nothing would ask for it, and
    // it would stay in the queue for a later box.
    if (wxGetApp().GetLifecycle().IsProjectModified()) boxes.QueueAnswer(platform::ui::kIdNo);
    boxes.QueueFileDialogAnswer(std::vector<std::string>{project});
    SendCommand(cmd::kOpenProject);
    // Opening counts as done when the current project's path equals the one asked for, compared as
    // text, so the path must be spelled as the program keeps it.
    if (Flush() && wxGetApp().GetLifecycle().ProjectPath() == project) return true;
    for (const platform::ui::RecordedBox& box : boxes.Boxes()) {
        std::fprintf(stderr, "box on opening: %s\n", box.text.c_str());
    }
    return false;
}

// What the program was given: the events the toolkit dispatched to its windows, counted as the
// filter sees each before its handlers run (a condition checked after a round of the toolkit's
// work then knows the handlers are done).
struct Input::Seen final : wxEventFilter {
    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_MOTION) {
            auto& mouse = static_cast<wxMouseEvent&>(event);
            // Positions come relative to the window that got the event, so they are turned into
            // screen coordinates, which MoveTo compares with its target.
            if (auto* window = wxDynamicCast(event.GetEventObject(), wxWindow)) {
                lastMotion = window->ClientToScreen(mouse.GetPosition());
                lastWindow = window->GetClassInfo()->GetClassName();
                ++motions;
            }
        } else if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK) {
            // The toolkit reports the second press of a double click as an event of its own kind
            // in place of a plain press; counting both gives one for each press of the button.
            ++presses;
        } else if (type == wxEVT_LEFT_UP) {
            ++releases;
        } else if (type == wxEVT_KEY_UP) {
            const int key = static_cast<wxKeyEvent&>(event).GetKeyCode();
            // Modifier keys send releases of their own. For Ctrl+S only the release of S counts,
            // so a wait for one key is not ended by the Ctrl that goes with it.
            if (key != WXK_SHIFT && key != WXK_CONTROL && key != WXK_ALT &&
                key != WXK_WINDOWS_LEFT && key != WXK_WINDOWS_RIGHT) {
                ++keyReleases;
                lastKeyReleased = key;
            }
        }
        return Event_Skip;
    }

    // Stands for no motion seen yet.
    wxPoint lastMotion{-1, -1};
    wxString lastWindow;
    int motions = 0;
    int presses = 0;
    int releases = 0;
    int keyReleases = 0;
    int lastKeyReleased = 0;
};

namespace {

// Double clicks need two presses within the display's double-click time of each other. The
// time goes to 0: no second press is ever soon enough.
void NoDoubleClicks() {
    GdkDisplay* const display = gdk_display_get_default();
    ASSERT_NE(display, nullptr);
    gdk_display_set_double_click_time(display, 0);
}

}  // namespace

// The filter list holds a plain pointer to the counter, so the destructor takes it off the list
// before the member is destroyed.
Input::Input() : m_seen(std::make_unique<Seen>()) {
    wxEvtHandler::AddFilter(m_seen.get());
    NoDoubleClicks();
}

Input::~Input() { wxEvtHandler::RemoveFilter(m_seen.get()); }

void Input::MoveTo(const wxPoint& screen) {
    // A pointer that is already in place causes no motion event, so waiting for one would end in a
    // failure.
    if (wxGetMousePosition() == screen) {
        EXPECT_TRUE(Flush());
        return;
    }
    int before = m_seen->motions;
    m_sim.MouseMove(screen);
    // When a window moves under the pointer (a drag's tracker lines, say), GTK makes up a
    // motion of its own at the place it last knew, and of the motions it holds it delivers only
    // the last: the made-up one can then take the place of ours, and while the pointer stays no
    // other comes. Seen so (a motion elsewhere since the move, the pointer where it was sent and
    // nothing waiting), the pointer goes a pixel aside and back.
    const wxPoint aside = screen + wxPoint(screen.x > 0 ? -1 : 1, 0);
    int nudges = 0;
    EXPECT_TRUE(PumpUntil([&] {
        if (m_seen->lastMotion == screen) return true;
        // At most three nudges, so a motion that never comes still ends in the failure below with
        // its details.
        if (nudges < 3 && m_seen->motions > before && !wxTheApp->Pending() &&
            wxGetMousePosition() == screen) {
            ++nudges;
            // One more than the count so far, to allow for the motion aside. With 7 motions seen,
            // before becomes 8: the motion aside makes 8 and starts nothing, and only a ninth that
            // still misses the target allows another nudge.
            before = m_seen->motions + 1;
            m_sim.MouseMove(aside);
            m_sim.MouseMove(screen);
        }
        return false;
    })) << "no motion to "
        << screen.x << "," << screen.y << " arrived: " << m_seen->motions - before
        << " motions since, the last at " << m_seen->lastMotion.x << "," << m_seen->lastMotion.y
        << " in " << m_seen->lastWindow << "; the pointer is at " << wxGetMousePosition().x << ","
        << wxGetMousePosition().y;
}

// Unlike MoveTo it expects no motion event, so it also suits places where the program's windows
// get none.
void Input::MoveAway(const wxPoint& screen) {
    m_sim.MouseMove(screen);
    // Asking the server where the pointer is makes a round trip: the move is done there, and
    // what it caused is queued for the flush.
    wxGetMousePosition();
    EXPECT_TRUE(Flush());
}

void Input::Press() {
    // Counted before the button goes down, so an earlier press cannot satisfy the wait.
    const int before = m_seen->presses;
    m_sim.MouseDown();
    EXPECT_TRUE(PumpUntil([&] { return m_seen->presses > before; })) << "no press arrived";
}

void Input::Release() {
    const int before = m_seen->releases;
    m_sim.MouseUp();
    EXPECT_TRUE(PumpUntil([&] { return m_seen->releases > before; })) << "no release arrived";
}

void Input::Click(const wxPoint& screen) {
    MoveTo(screen);
    Press();
    Release();
}

// For clicks whose events the counters do not show; the caller says what proves that the click was
// handled. The condition should be false beforehand, or the wait ends before the click has had its
// effect.
void Input::Click(const wxPoint& screen, const std::function<bool()>& handled, int button) {
    MoveAway(screen);
    m_sim.MouseClick(button);
    EXPECT_TRUE(PumpUntil(handled))
        << "the click at " << screen.x << "," << screen.y << " was not handled";
    EXPECT_TRUE(Flush());
}

// Waits for the release, the last event of the key itself, so the handlers for its press have had
// their turn.
void Input::Key(int key, int modifiers) {
    const int before = m_seen->keyReleases;
    m_sim.Char(key, modifiers);
    EXPECT_TRUE(PumpUntil([&] { return m_seen->keyReleases > before; }))
        << "the release of key " << key << " did not arrive";
}

// For a key whose release may not reach the program's windows, for example because its press
// closes the one that had the focus.
void Input::Key(int key, int modifiers, const std::function<bool()>& handled) {
    m_sim.Char(key, modifiers);
    EXPECT_TRUE(PumpUntil(handled)) << "key " << key << " was not handled";
}

// Runs none of the toolkit's events, so the key is still waiting when the code that the test calls
// next starts a loop of its own.
void Input::KeyForLater(int key) {
    m_sim.Char(key);
    // The events are at the server once a round trip has been made.
    wxGetMousePosition();
}

void Input::TypeForLater(const std::string& text) {
    m_sim.Text(text.c_str());
    wxGetMousePosition();
}

void Input::Type(const std::string& text) {
    const int before = m_seen->keyReleases;
    m_sim.Text(text.c_str());
    // One release is expected for each byte, which fits text of single-byte characters. With 5
    // releases before, "abc" is done at 8; empty text is done at once.
    const int keys = static_cast<int>(text.size());
    EXPECT_TRUE(PumpUntil([&] { return m_seen->keyReleases >= before + keys; }))
        << "not every key of \"" << text << "\" arrived";
}

// Red falls by row, green rises by one every two columns, and the constant blue tells one picture
// from another. Pixel (300, 10) is (245, 150, blue).
platform::gfx::Bitmap ColumnsPanorama(int blue) {
    platform::gfx::Bitmap picture(512, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 512; ++x) {
            picture.SetPixel(x, y, platform::gfx::Rgb(255 - y, x / 2, blue));
        }
    }
    return picture;
}

}  // namespace guitest
