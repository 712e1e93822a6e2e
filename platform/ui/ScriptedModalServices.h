#pragma once
// ModalServices for tests: records every request and answers from queues that the test fills.
// Windows are plain handles the test declares alive or destroyed; the focus window is seen only
// on the thread that constructed the services (the test's "UI thread"), as a worker sees none.
// Thread-safe: boxes may be asked from several threads at once.

#include "platform/ui/ModalServices.h"

#include <deque>
#include <mutex>
#include <set>
#include <thread>

namespace platform::ui {

struct RecordedBox {
    WindowHandle owner = nullptr;
    std::string text;
    std::string caption;
    unsigned flags = 0;
    std::thread::id thread;
};

class ScriptedModalServices final : public ModalServices {
public:
    ScriptedModalServices();

    // Queues the answer of the next box; without one a box answers kIdOk.
    void QueueAnswer(int answer);
    void QueueFileDialogAnswer(std::optional<std::vector<std::string>> answer);
    void QueueColorAnswer(std::optional<std::uint32_t> answer);
    void QueueFontAnswer(std::optional<FontChoice> answer);
    void QueuePopupAnswer(int id);

    // Declares a window alive (IsWindow true) or destroyed (false again, and no longer focus or
    // main window).
    void CreateWindow(WindowHandle window);
    void DestroyWindow(WindowHandle window);
    void SetFocusWindow(WindowHandle window);
    void SetMainWindow(WindowHandle window);

    // Every box shown so far, oldest first.
    std::vector<RecordedBox> Boxes() const;
    std::vector<FileDialogRequest> FileDialogs() const;
    // The initial font of every font dialog shown so far, oldest first.
    std::vector<FontChoice> FontDialogs() const;
    // Runs the tasks posted so far on the calling thread; returns how many ran.
    int RunPosted();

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

private:
    mutable std::mutex m_mutex;
    std::thread::id m_uiThread;
    std::deque<int> m_answers;
    // Queued dialog answers: a value, or none for a cancelled dialog. Kept as pairs, not as
    // optionals, which GCC 12 misreads as uninitialised inside a deque.
    template <typename T>
    struct Answer {
        bool chosen = false;
        T value{};
    };
    std::deque<Answer<std::vector<std::string>>> m_fileAnswers;
    std::deque<Answer<std::uint32_t>> m_colorAnswers;
    std::deque<Answer<FontChoice>> m_fontAnswers;
    std::deque<int> m_popupAnswers;
    std::set<WindowHandle> m_windows;
    WindowHandle m_focus = nullptr;
    WindowHandle m_main = nullptr;
    std::vector<RecordedBox> m_boxes;
    std::vector<FileDialogRequest> m_fileDialogs;
    std::vector<FontChoice> m_fontDialogs;
    std::vector<std::function<void()>> m_posted;
};

// Installs services for the lifetime of the scope and restores the previous ones after.
class ScopedModalServices {
public:
    explicit ScopedModalServices(ModalServices& services);
    ~ScopedModalServices();
    ScopedModalServices(const ScopedModalServices&) = delete;
    ScopedModalServices& operator=(const ScopedModalServices&) = delete;

private:
    ModalServices* m_previous;
};

}  // namespace platform::ui
