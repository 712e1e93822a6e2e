#include "platform/shell/Shell.h"

#include "platform/fs/Path.h"

#include <cerrno>
#include <condition_variable>
#include <map>
#include <thread>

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

// The callbacks of the handlers still running, by a number of the shell's own. A waiting thread
// takes its callback out before it calls it, so once the shell is closed nothing it dropped can
// still be called, and `calling` counts the callbacks under way.
struct DesktopShell::Waiters {
    std::mutex mutex;
    std::condition_variable idle;
    std::map<unsigned long, OpenedCallback> callbacks;
    unsigned long next = 0;
    int calling = 0;
    bool closed = false;
};

DesktopShell::DesktopShell() : m_waiters(std::make_shared<Waiters>()) {}

DesktopShell::~DesktopShell() {
    std::map<unsigned long, OpenedCallback> dropped;
    {
        std::unique_lock lock(m_waiters->mutex);
        m_waiters->closed = true;
        dropped.swap(m_waiters->callbacks);
        // A callback under way may reach into its owner, which goes after the shell.
        m_waiters->idle.wait(lock, [&] { return m_waiters->calling == 0; });
    }
    // Destroyed here, on the owner's thread, so that what they hold goes before the owner does.
    dropped.clear();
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
    unsigned long number = 0;
    {
        std::lock_guard lock(m_waiters->mutex);
        number = m_waiters->next++;
        m_waiters->callbacks.emplace(number, std::move(opened));
    }
    // Detached: it reaps the handler however long that runs, also after the shell has gone.
    std::thread([pid, number, waiters = m_waiters] {
        const int status = WaitForExit(pid);
        OpenedCallback callback;
        {
            std::lock_guard lock(waiters->mutex);
            const auto found = waiters->callbacks.find(number);
            if (waiters->closed || found == waiters->callbacks.end()) return;
            callback = std::move(found->second);
            waiters->callbacks.erase(found);
            ++waiters->calling;
        }
        if (callback) callback(status);
        callback = nullptr;
        std::lock_guard lock(waiters->mutex);
        --waiters->calling;
        waiters->idle.notify_all();
    }).detach();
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
