#pragma once
// Waiting on the toolkit in tests: the events, pending calls and idle handling run until a
// condition holds (a window shown, a page visible, a file written), never for a fixed time. The
// limit is generous so that a loaded machine or a sanitizer build only makes a test slower; a
// condition that never comes fails the test instead of hanging it.

#include <wx/app.h>
#include <wx/utils.h>

#include <chrono>

namespace bvtest {

inline constexpr std::chrono::milliseconds kWaitLimit{std::chrono::seconds(60)};

// One round of the toolkit's work: window-system events, queued wx events and calls, idle
// handling (update-UI events, windows scheduled for deletion).
inline void PumpOnce() {
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

// Runs the toolkit until done() is true, at least one round; false when the limit passed first.
template <typename Done>
bool PumpUntil(Done done, std::chrono::milliseconds limit = kWaitLimit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        PumpOnce();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        wxMilliSleep(2);
    }
}

// Runs the toolkit until neither the window system nor wx has an event waiting.
inline bool Flush(std::chrono::milliseconds limit = kWaitLimit) {
    return PumpUntil([] { return !wxTheApp->Pending() && !wxTheApp->HasPendingEvents(); }, limit);
}

}  // namespace bvtest
