#pragma once
// Showing a top-level window so that what follows it comes above it. Under a window manager
// that reports its frame sizes (_NET_REQUEST_FRAME_EXTENTS), the toolkit holds back the first
// show of a window whose decoration sizes it does not know yet until the manager has answered;
// a modal dialog shown in the meantime over that window reaches the screen first, and the
// manager then stacks the window over its own dialog: the dialog waits out of sight while the
// window refuses every click.

#include <chrono>
#include <functional>

class wxTopLevelWindow;

namespace bvwx {

// How long the waits below last at most: longer than the toolkit's own wait for a manager that
// never answers (a second), after which it shows the window all the same.
inline constexpr std::chrono::milliseconds kWindowSystemLimit{std::chrono::seconds(3)};

// Runs the toolkit (window-system events, timers, queued calls, idle time) until done() holds,
// at most for the limit. True when it held.
bool RunUntil(const std::function<bool()>& done,
              std::chrono::milliseconds limit = kWindowSystemLimit);

enum class ShowOutcome {
    AtOnce,   // the toolkit showed the window from Show() itself (no manager, or a known size)
    Later,    // it held the show back and showed the window once the manager had answered
    NotShown  // the limit passed first, or the window went
};

// Shows the window and runs the toolkit until it has really shown it (its show event came),
// at most for the limit.
ShowOutcome ShowOnScreen(wxTopLevelWindow& window,
                         std::chrono::milliseconds limit = kWindowSystemLimit);

}  // namespace bvwx
