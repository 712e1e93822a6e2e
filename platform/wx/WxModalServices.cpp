/*
 * Shows the program's message boxes, file, colour and font dialogs and popup menus with wxWidgets.
 * A call that shows something packs its arguments into a closure and passes it to OnUiThread,
 * which runs it in place or queues it on the event loop and blocks until the answer comes back.
 * The helpers above the class's methods translate between the two sides: flags into wx styles, wx
 * results into the ids callers know, and handles, text and folders into the toolkit's forms. The
 * thread that constructs the object is taken as the UI thread, and the later thread checks rest on
 * that.
 */
#include "platform/wx/WxModalServices.h"

#include "platform/fs/Path.h"
#include "platform/wx/WxDialogFit.h"
#include "platform/wx/WxFileDialogRelease.h"
#include "platform/wx/WxResources.h"

#include <wx/app.h>
#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/window.h>

#include <future>

namespace platform::ui {

namespace {

// The cast checks nothing: the handle must have been made from a wxWindow pointer.
wxWindow* AsWindow(WindowHandle handle) { return static_cast<wxWindow*>(handle); }

wxString ToWx(std::string_view text) { return wxString::FromUTF8(text.data(), text.size()); }

std::string FromWx(const wxString& text) { return std::string(text.utf8_str()); }

// An empty path, or one that ToNative cannot convert, gives an empty string, so the file dialog
// opens without a set folder instead of failing.
std::string NativeFolder(const std::string& path) {
    if (path.empty()) return {};
    auto native = platform::fs::ToNative(path);
    return native ? native->string() : std::string();
}

// Depth-first search that only compares addresses. The wanted pointer is never dereferenced, which
// lets IsWindow pass a handle whose window may be gone.
bool ContainsWindow(const wxWindow* root, const wxWindow* wanted) {
    if (root == wanted) return true;
    for (const wxWindow* child : root->GetChildren()) {
        if (ContainsWindow(child, wanted)) return true;
    }
    return false;
}

// wx has no Abort/Retry/Ignore or Retry/Cancel box, so these borrow the Yes/No/Cancel and Yes/No
// buttons. PresentWxMessageBox puts the right labels on them and ResultFor maps the pressed button
// back; a change to one of the three needs the same change in the others.
long StyleFor(unsigned flags) {
    long style = 0;
    switch (flags & kMbTypeMask) {
        case kMbOkCancel:
            style = wxOK | wxCANCEL;
            break;
        case kMbYesNoCancel:
        case kMbAbortRetryIgnore:
            style = wxYES_NO | wxCANCEL;
            break;
        case kMbYesNo:
        case kMbRetryCancel:
            style = wxYES_NO;
            break;
        default:
            style = wxOK;
            break;
    }
    switch (flags & kMbIconMask) {
        case kMbIconError:
            style |= wxICON_ERROR;
            break;
        case kMbIconQuestion:
            style |= wxICON_QUESTION;
            break;
        case kMbIconWarning:
            style |= wxICON_WARNING;
            break;
        case kMbIconInformation:
            style |= wxICON_INFORMATION;
            break;
        default:
            style |= wxICON_NONE;
            break;
    }
    const unsigned def = flags & kMbDefMask;
    // The second button is Cancel in an OK/Cancel box and No in the Yes/No kinds. The third exists
    // only where wxCANCEL was set: Yes/No/Cancel with kMbDefButton3 gains wxCANCEL_DEFAULT, while
    // a plain Yes/No box ignores it.
    if (def == kMbDefButton2) style |= (style & wxOK) ? wxCANCEL_DEFAULT : wxNO_DEFAULT;
    if (def == kMbDefButton3 && (style & wxCANCEL)) style |= wxCANCEL_DEFAULT;
    return style;
}

// A box left by Escape, its close box or the window manager answers what its safest button
// does, never the button that goes on: No where it has no Cancel, Cancel where it has one,
// Abort where Abort/Retry/Ignore is asked. A Yes/No box so never comes back with a Cancel that
// its callers did not expect.
int ResultFor(unsigned flags, int wxResult) {
    switch (flags & kMbTypeMask) {
        case kMbAbortRetryIgnore:
            if (wxResult == wxID_NO) return kIdRetry;
            if (wxResult == wxID_CANCEL) return kIdIgnore;
            return kIdAbort;
        case kMbRetryCancel:
            // The button labelled Cancel is the box's No button, so pressing it arrives as wxID_NO
            // and falls to kIdCancel.
            return wxResult == wxID_YES ? kIdRetry : kIdCancel;
        case kMbYesNo:
            return wxResult == wxID_YES ? kIdYes : kIdNo;
        case kMbYesNoCancel:
            if (wxResult == wxID_YES) return kIdYes;
            if (wxResult == wxID_NO) return kIdNo;
            return kIdCancel;
        case kMbOkCancel:
            return wxResult == wxID_OK ? kIdOk : kIdCancel;
        default:
            // A box with OK alone has nothing else to answer.
            return kIdOk;
    }
}

}  // namespace

WxModalServices::WxModalServices(BoxPresenter presenter)
    : m_uiThread(std::this_thread::get_id()),
      m_presenter(std::move(presenter)) {
    // An empty presenter is replaced here, so ShowMessageBox can call m_presenter without testing
    // it.
    if (!m_presenter) m_presenter = &WxModalServices::PresentWxMessageBox;
}

// On the UI thread the work must run in place: waiting there for a queued call would block the
// very loop that has to run it. Without an application object there is no loop to queue on, so the
// work runs on the calling thread.
template <typename Result>
Result WxModalServices::OnUiThread(std::function<Result()> work) {
    if (std::this_thread::get_id() == m_uiThread || wxTheApp == nullptr) return work();
    // Shared because a std::promise cannot be copied, while the queued closure and its
    // std::function may be.
    auto promise = std::make_shared<std::promise<Result>>();
    std::future<Result> answer = promise->get_future();
    wxTheApp->CallAfter([promise, work = std::move(work)]() {
        try {
            promise->set_value(work());
        } catch (...) {
            // Carries a failure to the asking thread, where get() throws it again, instead of
            // letting it escape into the event loop.
            promise->set_exception(std::current_exception());
        }
    });
    return answer.get();
}

int WxModalServices::PresentWxMessageBox(WindowHandle owner, std::string_view text,
                                         std::string_view caption, unsigned flags) {
    long style = StyleFor(flags);
    // Without an owner a wx dialog would adopt the top window as parent; a task-modal box
    // with no owner is a box of its own that still blocks the program while it shows.
    if (owner == nullptr) style |= wxDIALOG_NO_PARENT;
    wxMessageDialog dialog(AsWindow(owner), ToWx(text), ToWx(caption), style);
    // The labels go in the order Yes, No, Cancel: Abort sits on Yes, Retry on No and Ignore on
    // Cancel, as ResultFor expects.
    if ((flags & kMbTypeMask) == kMbAbortRetryIgnore) {
        dialog.SetYesNoCancelLabels("&Abort", "&Retry", "&Ignore");
    } else if ((flags & kMbTypeMask) == kMbRetryCancel) {
        dialog.SetYesNoLabels("&Retry", "&Cancel");
    }
    return ResultFor(flags, dialog.ShowModal());
}

int WxModalServices::ShowMessageBox(WindowHandle owner, std::string_view text,
                                    std::string_view caption, unsigned flags) {
    // The closure owns copies of both texts; the presenter gets views of them that hold only for
    // the length of its call.
    return OnUiThread<int>([this, owner, text = std::string(text), caption = std::string(caption),
                            flags]() { return m_presenter(owner, text, caption, flags); });
}

bool WxModalServices::IsWindow(WindowHandle window) {
    if (window == nullptr) return false;
    // The handle may be stale: find it among the live windows instead of touching it.
    return OnUiThread<bool>([window]() {
        const wxWindow* wanted = AsWindow(window);
        for (const wxWindow* top : wxTopLevelWindows) {
            if (ContainsWindow(top, wanted)) return true;
        }
        return false;
    });
}

WindowHandle WxModalServices::FocusWindow() {
    // Off the UI thread this answers null at once instead of waiting for that thread.
    if (std::this_thread::get_id() != m_uiThread) return nullptr;
    return wxWindow::FindFocus();
}

WindowHandle WxModalServices::MainWindow() {
    // The application object is tested inside the work too, since OnUiThread also runs it when
    // there is none.
    return OnUiThread<WindowHandle>(
        []() -> WindowHandle { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; });
}

std::optional<std::vector<std::string>> WxModalServices::ShowFileDialog(
    const FileDialogRequest& request) {
    using Answer = std::optional<std::vector<std::string>>;
    return OnUiThread<Answer>([this, request]() -> Answer {
        wxString wildcard;
        // wx wants description and pattern pairs in one string: ("Text", "*.txt") and ("All", "*")
        // become "Text|*.txt|All|*".
        for (const auto& [description, pattern] : request.filters) {
            if (!wildcard.empty()) wildcard += "|";
            wildcard += ToWx(description) + "|" + ToWx(pattern);
        }
        if (wildcard.empty()) wildcard = "*";
        long style = request.mode == FileDialogRequest::Mode::Save ? wxFD_SAVE : wxFD_OPEN;
        if (request.mode == FileDialogRequest::Mode::Save && request.overwritePrompt)
            style |= wxFD_OVERWRITE_PROMPT;
        if (request.mode == FileDialogRequest::Mode::Open) {
            style |= wxFD_FILE_MUST_EXIST;
            if (request.allowMultiple) style |= wxFD_MULTIPLE;
        }
        const wxString folder = wxString::FromUTF8(NativeFolder(request.initialFolder));
        // This deleter sends the dialog through ReleaseClosedFileDialog on every way out,
        // cancelling included.
        std::unique_ptr<wxFileDialog, ClosedFileDialogDeleter> made;
        if (request.previewPath && request.mode == FileDialogRequest::Mode::Open &&
            m_previewDialogFactory) {
            // The factory's pointer has the default deleter, so ownership is moved by hand into
            // the holder with the special one. A factory that returns null leaves the holder
            // empty, and the plain dialog below is made instead.
            made.reset(m_previewDialogFactory(AsWindow(request.owner), ToWx(request.title), folder,
                                              wildcard, style, request)
                           .release());
        }
        if (!made) {
            made.reset(new wxFileDialog(AsWindow(request.owner), ToWx(request.title), folder,
                                        ToWx(request.fileName), wildcard, style));
        }
        wxFileDialog& dialog = *made;
        bvwx::FitFileDialogToWorkArea(dialog, AsWindow(request.owner));
        if (dialog.ShowModal() != wxID_OK) return std::nullopt;
        wxArrayString chosen;
        if (request.allowMultiple) {
            dialog.GetPaths(chosen);
        } else {
            chosen.Add(dialog.GetPath());
        }
        std::vector<std::string> paths;
        for (const wxString& path : chosen) {
            // Only the part after the last slash is searched for a dot, so one in a folder name
            // does not count. With the default extension "txt", "/a.b/notes" becomes
            // "/a.b/notes.txt", while "/a.b/notes.md" stays as it is.
            std::string native = FromWx(path);
            std::size_t slash = native.find_last_of('/');
            std::string name = slash == std::string::npos ? native : native.substr(slash + 1);
            if (!request.defaultExtension.empty() && name.find('.') == std::string::npos)
                native += "." + request.defaultExtension;
            paths.push_back(platform::fs::FromNative(native));
        }
        return paths;
    });
}

std::optional<std::uint32_t> WxModalServices::ShowColorDialog(WindowHandle owner,
                                                              std::uint32_t initial) {
    using Answer = std::optional<std::uint32_t>;
    return OnUiThread<Answer>([owner, initial]() -> Answer {
        wxColourData data;
        // Red is the lowest byte, then green, then blue: 0x336699 has red 0x99, green 0x66 and
        // blue 0x33. A higher byte is ignored here and is zero in the result.
        data.SetColour(wxColour(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF));
        data.SetChooseFull(true);
        wxColourDialog dialog(AsWindow(owner), &data);
        if (dialog.ShowModal() != wxID_OK) return std::nullopt;
        wxColour c = dialog.GetColourData().GetColour();
        return static_cast<std::uint32_t>(c.Red()) | (static_cast<std::uint32_t>(c.Green()) << 8) |
               (static_cast<std::uint32_t>(c.Blue()) << 16);
    });
}

std::optional<FontChoice> WxModalServices::ShowFontDialog(WindowHandle owner,
                                                          const FontChoice& initial) {
    using Answer = std::optional<FontChoice>;
    return OnUiThread<Answer>([owner, initial]() -> Answer {
        wxFontInfo info(initial.sizeTenths / 10.0);
        info.FaceName(ToWx(initial.faceName))
            .Bold(initial.bold)
            .Italic(initial.italic)
            .Underlined(initial.underline);
        wxFontData data;
        data.SetInitialFont(wxFont(info));
        data.SetColour(wxColour(initial.color & 0xFF, (initial.color >> 8) & 0xFF,
                                (initial.color >> 16) & 0xFF));
        data.EnableEffects(true);
        wxFontDialog dialog(AsWindow(owner), data);
        if (dialog.ShowModal() != wxID_OK) return std::nullopt;
        const wxFontData& chosen = dialog.GetFontData();
        wxFont font = chosen.GetChosenFont();
        wxColour c = chosen.GetColour();
        FontChoice result;
        result.faceName = FromWx(font.GetFaceName());
        // Adding a half rounds to the nearest tenth; a bare cast would turn a size held as 9.2999
        // into 92.
        result.sizeTenths = static_cast<int>(font.GetFractionalPointSize() * 10.0 + 0.5);
        // The toolkit's dialog hands back whole points even when its size box showed the
        // tenths it opened with (9.5 comes back as 10): a whole point that is the opening size
        // rounded as the toolkit rounds means the size was left alone.
        const int openedRounded = (initial.sizeTenths + 5) / 10 * 10;
        // For 9.5 points, sizeTenths is 95 and openedRounded is 100; the dialog's 10 points also
        // give 100, so 95 is kept.
        if (result.sizeTenths == openedRounded) result.sizeTenths = initial.sizeTenths;
        result.bold = font.GetWeight() >= wxFONTWEIGHT_BOLD;
        result.italic = font.GetStyle() == wxFONTSTYLE_ITALIC;
        result.underline = font.GetUnderlined();
        result.color = static_cast<std::uint32_t>(c.Red()) |
                       (static_cast<std::uint32_t>(c.Green()) << 8) |
                       (static_cast<std::uint32_t>(c.Blue()) << 16);
        return result;
    });
}

int WxModalServices::ShowPopupMenu(WindowHandle owner, int x, int y,
                                   const std::vector<MenuItem>& items) {
    return OnUiThread<int>([owner, x, y, items]() {
        if (owner == nullptr) return 0;
        wxMenu menu;
        for (const MenuItem& item : items) {
            if (item.id == 0 && item.text.empty()) {
                menu.AppendSeparator();
                continue;
            }
            // Command ids from 0x7FFF on pass through the toolkit shifted, as in menu bars.
            const int wxId = bvwx::ToWxId(item.id);
            // Only a checkable item may be checked, so a checked entry is made as a check item;
            // the others are plain ones.
            wxMenuItem* entry = item.checked ? menu.AppendCheckItem(wxId, ToWx(item.text))
                                             : menu.Append(wxId, ToWx(item.text));
            if (item.checked) entry->Check(true);
            entry->Enable(item.enabled);
        }
        int chosen = AsWindow(owner)->GetPopupMenuSelectionFromUser(menu, wxPoint(x, y));
        // Undoes the shift of ToWxId. Zero stands for a menu closed without a choice, and for a
        // null owner.
        return chosen == wxID_NONE ? 0 : bvwx::FromWxId(chosen);
    });
}

// Unlike OnUiThread this never waits, and it queues even when called on the UI thread, so the task
// runs after the current event handler has returned. Without an application object it runs at once
// on the calling thread.
void WxModalServices::PostToUiThread(std::function<void()> task) {
    if (!task) return;
    if (wxTheApp == nullptr) {
        task();
        return;
    }
    wxTheApp->CallAfter(std::move(task));
}

}  // namespace platform::ui
