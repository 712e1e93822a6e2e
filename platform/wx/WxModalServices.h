#pragma once
// The program's ModalServices over wxWidgets. Window handles are wxWindow pointers.
//
// Construct it on the UI thread once the wx application object exists, and install it with
// SetCurrentModalServices. Any call made on another thread is handed to the UI thread and the
// caller waits for the answer: a publish worker's box is shown by the UI thread. A worker's call
// therefore blocks until the UI thread runs its event loop (a modal dialog's loop will do);
// never join a worker from the UI thread while it may be asking.

#include "platform/ui/ModalServices.h"

#include <memory>
#include <thread>

class wxFileDialog;
class wxString;
class wxWindow;

namespace platform::ui {

class WxModalServices final : public ModalServices {
public:
    // Shows one box on the UI thread and returns its result; the default builds a wx message
    // dialog from the flags. Tests pass their own to watch the hand-over between threads.
    using BoxPresenter = std::function<int(WindowHandle owner, std::string_view text,
                                           std::string_view caption, unsigned flags)>;

    explicit WxModalServices(BoxPresenter presenter = {});

    // Makes the dialog of a request that asks for a picture preview (its previewPath set); the
    // shell installs the editor's preview file dialog. Without one such a request gets the
    // toolkit's plain dialog.
    using PreviewDialogFactory = std::function<std::unique_ptr<wxFileDialog>(
        wxWindow* parent, const wxString& title, const wxString& folder, const wxString& wildcard,
        long style, const FileDialogRequest& request)>;
    void SetPreviewDialogFactory(PreviewDialogFactory factory) {
        m_previewDialogFactory = std::move(factory);
    }

    int ShowMessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                       unsigned flags) override;
    bool IsWindow(WindowHandle window) override;
    WindowHandle FocusWindow() override;
    WindowHandle MainWindow() override;
    std::optional<std::vector<std::string>> ShowFileDialog(
        const FileDialogRequest& request) override;
    std::optional<std::uint32_t> ShowColorDialog(WindowHandle owner,
                                                 std::uint32_t initial) override;
    std::optional<FontChoice> ShowFontDialog(WindowHandle owner,
                                             const FontChoice& initial) override;
    int ShowPopupMenu(WindowHandle owner, int x, int y,
                      const std::vector<MenuItem>& items) override;
    void PostToUiThread(std::function<void()> task) override;

    // The wx message dialog that the default presenter shows.
    static int PresentWxMessageBox(WindowHandle owner, std::string_view text,
                                   std::string_view caption, unsigned flags);

private:
    template <typename Result>
    Result OnUiThread(std::function<Result()> work);

    std::thread::id m_uiThread;
    BoxPresenter m_presenter;
    PreviewDialogFactory m_previewDialogFactory;
};

}  // namespace platform::ui
