#pragma once
// Opening a file, folder or web page with the desktop's handler. The program uses DesktopShell
// (xdg-open started through posix_spawn with the path as its one argument, never a shell
// string); tests use RecordingShell, which opens nothing.
//
// Open returns at once. The handler's exit status reaches the callback later, on a thread of
// the shell's own (0: the handler opened it; anything else, or -1 when xdg-open could not be
// started, means nothing opened it). The callback must not touch a window itself.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform::shell {

using OpenedCallback = std::function<void(int exitStatus)>;

class Shell {
public:
    virtual ~Shell() = default;
    // The path is in Windows form; a web address is passed on as it is.
    virtual void Open(std::string_view pathOrUrl, OpenedCallback opened = {}) = 0;
};

class DesktopShell final : public Shell {
public:
    DesktopShell() = default;
    // Waits for the handlers still running (xdg-open itself returns once it has handed over).
    ~DesktopShell() override;
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    void Open(std::string_view pathOrUrl, OpenedCallback opened = {}) override;

    // The program started; "xdg-open" unless a test names another.
    void SetProgram(std::string program) { m_program = std::move(program); }

private:
    std::string m_program = "xdg-open";
    std::mutex m_mutex;
    std::vector<std::thread> m_waiters;
};

// Records every request and answers each with the status it is given (0 unless set).
// Callbacks run at once, on the calling thread.
class RecordingShell final : public Shell {
public:
    void Open(std::string_view pathOrUrl, OpenedCallback opened = {}) override;
    void SetExitStatus(int status);
    std::vector<std::string> Opened() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_opened;
    int m_status = 0;
};

}  // namespace platform::shell
