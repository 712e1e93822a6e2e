#pragma once
// The program's ModalServices over wxWidgets. Window handles are wxWindow pointers.
//
// Construct it on the UI thread once the wx application object exists, and install it with
// SetCurrentModalServices. Any call made on another thread is handed to the UI thread and the
// caller waits for the answer: a publish worker's box is shown by the UI thread. A worker's call
// therefore blocks until the UI thread runs its event loop (a modal dialog's loop will do);
// never join a worker from the UI thread while it may be asking.

#include "platform/ui/ModalServices.h"

#include <thread>

namespace platform::ui {

class WxModalServices final : public ModalServices {
public:
    // Shows one box on the UI thread and returns its result; the default builds a wx message
    // dialog from the flags. Tests pass their own to watch the hand-over between threads.
    using BoxPresenter = std::function<int(WindowHandle owner, std::string_view text,
                                           std::string_view caption, unsigned flags)>;

    explicit WxModalServices(BoxPresenter presenter = {});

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
};

}  // namespace platform::ui
