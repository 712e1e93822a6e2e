#pragma once
// The one seam between the program and the toolkit for modal things: message boxes, the file,
// colour and font dialogs and popup menus, plus the few window questions that choosing a box's
// owner needs. The program installs the wx implementation (WxModalServices.h); tests install
// ScriptedModalServices, which records every request and answers from a script.
//
// Flags and results keep the Windows message-box values, because callers and saved behaviour
// are written in them (a box asked with 0x24 is Yes/No with a question icon).
//
// Thread-safety: every operation may be called from any thread. An implementation that must
// show something on the UI thread makes the calling worker wait for the answer.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

// An opaque window handle: the toolkit's window pointer in the program, any unique value in
// tests. Never dereferenced outside the implementation that made it.
using WindowHandle = void*;

// Message-box flags (the Windows MB_ values). Button sets occupy the low four bits, the icon
// the next four, the default button the next four, the modality bits 12 and 13.
inline constexpr unsigned kMbOk = 0x0;
inline constexpr unsigned kMbOkCancel = 0x1;
inline constexpr unsigned kMbAbortRetryIgnore = 0x2;
inline constexpr unsigned kMbYesNoCancel = 0x3;
inline constexpr unsigned kMbYesNo = 0x4;
inline constexpr unsigned kMbRetryCancel = 0x5;
inline constexpr unsigned kMbIconError = 0x10;  // also MB_ICONHAND, MB_ICONSTOP
inline constexpr unsigned kMbIconQuestion = 0x20;
inline constexpr unsigned kMbIconWarning = 0x30;      // also MB_ICONEXCLAMATION
inline constexpr unsigned kMbIconInformation = 0x40;  // also MB_ICONASTERISK
inline constexpr unsigned kMbDefButton1 = 0x0;
inline constexpr unsigned kMbDefButton2 = 0x100;
inline constexpr unsigned kMbDefButton3 = 0x200;
inline constexpr unsigned kMbApplModal = 0x0;
inline constexpr unsigned kMbSystemModal = 0x1000;
inline constexpr unsigned kMbTaskModal = 0x2000;
inline constexpr unsigned kMbTypeMask = 0xF;
inline constexpr unsigned kMbIconMask = 0xF0;
inline constexpr unsigned kMbDefMask = 0xF00;
inline constexpr unsigned kMbModeMask = 0x3000;

// Message-box results (the Windows ID values).
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdAbort = 3;
inline constexpr int kIdRetry = 4;
inline constexpr int kIdIgnore = 5;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// A file dialog. Filters are (description, pattern) pairs such as ("Projects (*.vtp)", "*.vtp");
// patterns may hold several globs separated by ';'. Paths are Windows-form.
struct FileDialogRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    WindowHandle owner = nullptr;
    std::string title;
    std::string initialFolder;
    std::string fileName;
    std::string defaultExtension;  // without the dot; appended to a typed name without one
    std::vector<std::pair<std::string, std::string>> filters;
    bool allowMultiple = false;   // Open only
    bool overwritePrompt = true;  // Save only
    // Open only: when set, the dialog shows a picture preview beside the file list, of the file
    // this answers for the selected one (the selected file itself for a picture; a skin's
    // snapshot in its own folder). Not called when the dialog has no preview area.
    std::function<std::string(const std::string& selected)> previewPath;
};

// A font as the font dialog shows it; size in tenths of a point, colour 0x00BBGGRR.
struct FontChoice {
    std::string faceName;
    int sizeTenths = 100;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::uint32_t color = 0;
};

// One popup menu item; id 0 with an empty text is a separator.
struct MenuItem {
    int id = 0;
    std::string text;
    bool enabled = true;
    bool checked = false;
};

class ModalServices {
public:
    virtual ~ModalServices() = default;

    // Shows a message box with exactly these flags and returns the button pressed (kIdOk...).
    // A null owner gives an unowned box; with kMbTaskModal it disables the program's windows.
    virtual int ShowMessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                               unsigned flags) = 0;

    // True while the handle names a window that exists.
    virtual bool IsWindow(WindowHandle window) = 0;
    // The window holding the keyboard focus on the calling thread; null on a worker thread.
    virtual WindowHandle FocusWindow() = 0;
    // The application's main window; null before it exists.
    virtual WindowHandle MainWindow() = 0;

    // The chosen files (one unless allowMultiple), or nullopt when the user cancels.
    virtual std::optional<std::vector<std::string>> ShowFileDialog(
        const FileDialogRequest& request) = 0;
    // The chosen colour (0x00BBGGRR), or nullopt when the user cancels.
    virtual std::optional<std::uint32_t> ShowColorDialog(WindowHandle owner,
                                                         std::uint32_t initial) = 0;
    // The chosen font, or nullopt when the user cancels.
    virtual std::optional<FontChoice> ShowFontDialog(WindowHandle owner,
                                                     const FontChoice& initial) = 0;
    // Shows a popup menu at (x, y) in the owner's client coordinates; the chosen item's id, or
    // 0 when the menu was dismissed.
    virtual int ShowPopupMenu(WindowHandle owner, int x, int y,
                              const std::vector<MenuItem>& items) = 0;

    // Runs the task on the UI thread later; returns at once. Safe from any thread.
    virtual void PostToUiThread(std::function<void()> task) = 0;
};

// What a program without a toolkit gets: a box is written to stderr and takes its first button
// (kIdOk, kIdYes, kIdAbort, kIdRetry), no window exists, dialogs are cancelled, popup menus
// dismissed and posted tasks run at once. Tools and tests that report boxes their own way
// override ShowMessageBox only.
class HeadlessModalServices : public ModalServices {
public:
    int ShowMessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                       unsigned flags) override;
    bool IsWindow(WindowHandle) override { return false; }
    WindowHandle FocusWindow() override { return nullptr; }
    WindowHandle MainWindow() override { return nullptr; }
    std::optional<std::vector<std::string>> ShowFileDialog(const FileDialogRequest&) override {
        return std::nullopt;
    }
    std::optional<std::uint32_t> ShowColorDialog(WindowHandle, std::uint32_t) override {
        return std::nullopt;
    }
    std::optional<FontChoice> ShowFontDialog(WindowHandle, const FontChoice&) override {
        return std::nullopt;
    }
    int ShowPopupMenu(WindowHandle, int, int, const std::vector<MenuItem>&) override { return 0; }
    void PostToUiThread(std::function<void()> task) override {
        if (task) task();
    }
};

// The process-wide services every box goes through. Until one is installed, calls reach the
// headless services above, which is what a headless tool wants. Install before starting worker
// threads.
ModalServices& CurrentModalServices();
// Installs the services (not owned; must outlive their use); null restores the silent ones.
void SetCurrentModalServices(ModalServices* services);
// The installed services, null when none is installed.
ModalServices* InstalledModalServices();

// The first button of a box's button set: the answer of an unattended box.
int FirstButtonOf(unsigned flags);

}  // namespace platform::ui
