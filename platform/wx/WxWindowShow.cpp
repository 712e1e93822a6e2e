#include "platform/wx/WxWindowShow.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

namespace bvwx {

bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    if (done()) return true;
    if (wxTheApp == nullptr) return false;
    wxGUIEventLoop loop;
    bool held = false;
    // Idle time comes after each batch of events: the condition is looked at once they are
    // handled.
    const auto onIdle = [&](wxIdleEvent& event) {
        event.Skip();
        if (!held && done()) {
            held = true;
            loop.ScheduleExit();
        }
    };
    wxTimer limitTimer;
    limitTimer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.ScheduleExit(); });
    limitTimer.StartOnce(static_cast<int>(limit.count()));
    wxTheApp->Bind(wxEVT_IDLE, onIdle);
    loop.Run();
    wxTheApp->Unbind(wxEVT_IDLE, onIdle);
    return held || done();
}

ShowOutcome ShowOnScreen(wxTopLevelWindow& window, std::chrono::milliseconds limit) {
    // The toolkit sends the show event when it really shows the window: from Show() itself, or
    // once the manager answered for a show it held back.
    bool shown = false;
    const auto onShow = [&shown](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown()) shown = true;
    };
    window.Bind(wxEVT_SHOW, onShow);
    const wxWeakRef<wxTopLevelWindow> alive(&window);
    window.Show();
    ShowOutcome outcome = ShowOutcome::AtOnce;
    if (!shown) {
        const bool ended = RunUntil([&] { return shown || !alive; }, limit);
        outcome = (ended && alive) ? ShowOutcome::Later : ShowOutcome::NotShown;
    }
    if (alive) window.Unbind(wxEVT_SHOW, onShow);
    return outcome;
}

}  // namespace bvwx
