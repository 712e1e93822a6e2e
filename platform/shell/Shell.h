#pragma once
// Opening a file, folder or web page with the desktop's handler. The program uses DesktopShell
// (xdg-open started through posix_spawn with the path as its one argument, never a shell
// string); tests use RecordingShell, which opens nothing.
//
// Open returns at once. The handler's exit status reaches the callback later, on a thread of
// the shell's own (0: the handler opened it; anything else, or -1 when xdg-open could not be
// started, means nothing opened it). The callback must not touch a window itself.
//
// The shell never holds the program: under a plain window manager xdg-open may hand a folder
// to a browser and wait for it, so at destruction the shell stops waiting for handlers still
// running and drops their callbacks; the handlers themselves run on.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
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
    DesktopShell();
    // Waits only for a callback already under way; the callbacks of handlers still running are
    // destroyed here, before it returns, and never called.
    ~DesktopShell() override;
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    void Open(std::string_view pathOrUrl, OpenedCallback opened = {}) override;

    // The program started; "xdg-open" unless a test names another.
    void SetProgram(std::string program) { m_program = std::move(program); }

private:
    struct Waiters;
    std::string m_program = "xdg-open";
    // Shared with the waiting threads, which outlive the shell until their handler ends.
    std::shared_ptr<Waiters> m_waiters;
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
