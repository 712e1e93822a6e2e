#include "platform/shell/Shell.h"

#include "platform/fs/Path.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform::shell {
namespace {

// A Windows-form path goes out in native form; anything that is not one (a web address) as is.
std::string Argument(std::string_view pathOrUrl) {
    if (!fs::IsAbsolute(pathOrUrl)) return std::string(pathOrUrl);
    const auto native = fs::ToNative(pathOrUrl);
    return native ? native->string() : std::string(pathOrUrl);
}

int WaitForExit(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

DesktopShell::~DesktopShell() {
    std::vector<std::thread> waiters;
    {
        std::lock_guard lock(m_mutex);
        waiters.swap(m_waiters);
    }
    for (std::thread& waiter : waiters) waiter.join();
}

void DesktopShell::Open(std::string_view pathOrUrl, OpenedCallback opened) {
    std::string program = m_program;
    std::string argument = Argument(pathOrUrl);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (spawned != 0) {
        if (opened) opened(-1);
        return;
    }
    std::lock_guard lock(m_mutex);
    m_waiters.emplace_back([pid, opened = std::move(opened)] {
        const int status = WaitForExit(pid);
        if (opened) opened(status);
    });
}

void RecordingShell::Open(std::string_view pathOrUrl, OpenedCallback opened) {
    int status = 0;
    {
        std::lock_guard lock(m_mutex);
        m_opened.emplace_back(pathOrUrl);
        status = m_status;
    }
    if (opened) opened(status);
}

void RecordingShell::SetExitStatus(int status) {
    std::lock_guard lock(m_mutex);
    m_status = status;
}

std::vector<std::string> RecordingShell::Opened() const {
    std::lock_guard lock(m_mutex);
    return m_opened;
}

}  // namespace platform::shell
