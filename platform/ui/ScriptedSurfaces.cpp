/*
 * Simulates drawing surfaces, their input and their timers without a toolkit. A test calls methods
 * such as PressLeft or Expose, which pass the event straight to the surface's client, while the
 * client's own calls, such as Present or StartTimer, are recorded or change simulated state. The
 * surfaces made by one ScriptedSurfaces share its clock, its focus and its list of live surfaces.
 * Time moves only through Sleep, which fires no timers, and Advance, which fires those that fall
 * due.
 */
#include "platform/ui/ScriptedSurfaces.h"

#include <algorithm>

namespace platform::ui {

// Owner and client are kept as references, so both must outlive the surface; even the destructor
// still calls the owner.
ScriptedSurface::ScriptedSurface(ScriptedSurfaces& owner, WindowHandle parent,
                                 const gfx::Rect& rect, SurfaceClient& client)
    : m_owner(owner),
      m_parent(parent),
      m_rect(rect),
      m_client(client) {}

ScriptedSurface::~ScriptedSurface() { m_owner.Forget(this); }

MouseEvent ScriptedSurface::MouseAt(int x, int y, unsigned keyFlags) {
    // Each simulated mouse event also moves the recorded pointer, before the client hears of it.
    m_pointer = {x, y};
    MouseEvent event;
    event.x = x;
    event.y = y;
    event.keyFlags = keyFlags;
    event.modifiers.shift = (keyFlags & kMkShift) != 0;
    event.modifiers.control = (keyFlags & kMkControl) != 0;
    return event;
}

void ScriptedSurface::PressLeft(int x, int y, unsigned keyFlags) {
    m_client.OnLButtonDown(MouseAt(x, y, keyFlags));
}

void ScriptedSurface::ReleaseLeft(int x, int y, unsigned keyFlags) {
    m_client.OnLButtonUp(MouseAt(x, y, keyFlags));
}

void ScriptedSurface::DoubleClickLeft(int x, int y, unsigned keyFlags) {
    m_client.OnLButtonDblClk(MouseAt(x, y, keyFlags));
}

void ScriptedSurface::PressRight(int x, int y, unsigned keyFlags) {
    m_client.OnRButtonDown(MouseAt(x, y, keyFlags));
}

void ScriptedSurface::ReleaseRight(int x, int y, unsigned keyFlags) {
    m_client.OnRButtonUp(MouseAt(x, y, keyFlags));
}

void ScriptedSurface::MoveMouse(int x, int y, unsigned keyFlags) {
    m_client.OnMouseMove(MouseAt(x, y, keyFlags));
}

void ScriptedSurface::KeyDown(int keyCode, Modifiers modifiers) {
    m_client.OnKeyDown({keyCode, modifiers});
}

void ScriptedSurface::KeyUp(int keyCode, Modifiers modifiers) {
    m_client.OnKeyUp({keyCode, modifiers});
}

void ScriptedSurface::LoseFocus() {
    // The shared focus is cleared before the client is told, so OnFocusLost already sees no
    // focused surface. The client is told even if this surface did not have the focus.
    if (m_owner.m_focused == this) {
        m_owner.m_focused = nullptr;
    }
    m_focused = false;
    m_client.OnFocusLost();
}

void ScriptedSurface::Expose() { m_client.OnPaint(*this); }

void ScriptedSurface::FireTimer(int id) {
    // Fires at once, without moving the clock or the timer's due time; an id that is not running
    // is ignored.
    if (m_timers.count(id)) {
        m_client.OnTimer(id);
    }
}

int ScriptedSurface::TimerPeriod(int id) const {
    const auto it = m_timers.find(id);
    return it == m_timers.end() ? 0 : it->second.period;
}

void ScriptedSurface::Present(const gfx::Bitmap& bitmap, PresentMode mode) {
    m_lastFrame = bitmap;
    m_presents.push_back({mode, m_owner.m_now});
}

void ScriptedSurface::SetRect(const gfx::Rect& rect) {
    const bool resized = rect.Width() != m_rect.Width() || rect.Height() != m_rect.Height();
    m_rect = rect;
    // OnSize comes only for a changed width or height, and after m_rect is stored, so the client
    // can already rely on the new rectangle.
    if (resized) {
        m_client.OnSize(rect.Width(), rect.Height());
    }
}

void ScriptedSurface::Move(int x, int y) {
    m_rect = m_rect.Offset(x - m_rect.left, y - m_rect.top);
}

// The surface's own address serves as a unique, non-null handle.
WindowHandle ScriptedSurface::GetHandle() const { return const_cast<ScriptedSurface*>(this); }

WindowHandle ScriptedSurface::GetTopLevelHandle() const {
    return m_parent ? m_parent : GetHandle();
}

void ScriptedSurface::CaptureMouse() {
    m_captured = true;
    ++m_captures;
}

void ScriptedSurface::SetFocus() {
    // The previous holder loses the focus first, and its client hears of it, before this surface
    // takes over. Asking again for a focus already held sends nothing.
    if (m_owner.m_focused && m_owner.m_focused != this) {
        m_owner.m_focused->LoseFocus();
    }
    m_owner.m_focused = this;
    m_focused = true;
}

bool ScriptedSurface::WarpPointer(int x, int y) {
    if (m_warpRefused) {
        return false;
    }
    // Only the recorded position changes; the client gets no OnMouseMove.
    m_pointer = {x, y};
    return true;
}

void ScriptedSurface::StartTimer(int id, int ms) {
    // At least 1 ms, because a period of 0 would stay due for ever and Advance would never return.
    // Starting a running id again replaces its period and due time.
    const int period = std::max(ms, 1);
    m_timers[id] = {period, m_owner.m_now + static_cast<std::uint32_t>(period)};
}

void ScriptedSurface::StopTimer(int id) { m_timers.erase(id); }

ScriptedSurfaces::ScriptedSurfaces(std::uint32_t startTick) : m_now(startTick) {}

ScriptedSurfaces::~ScriptedSurfaces() = default;

std::unique_ptr<Surface> ScriptedSurfaces::CreateSurface(WindowHandle parent, const gfx::Rect& rect,
                                                         SurfaceClient& client) {
    if (m_failNext) {
        // The forced failure is used up by one call, so the next creation works again.
        m_failNext = false;
        return nullptr;
    }
    auto surface = std::make_unique<ScriptedSurface>(*this, parent, rect, client);
    // The list only observes: the caller owns the surface, whose destructor removes it through
    // Forget.
    m_surfaces.push_back(surface.get());
    return surface;
}

void ScriptedSurfaces::Sleep(int ms) {
    if (ms > 0) {
        m_now += static_cast<std::uint32_t>(ms);
        m_slept += ms;
    }
}

// Fires due timers one at a time in order of time, setting the clock to each due time before the
// call. The search starts afresh after every call, so a client may start or stop timers, or create
// or destroy surfaces, from OnTimer.
void ScriptedSurfaces::Advance(int ms) {
    const std::uint32_t end = m_now + static_cast<std::uint32_t>(std::max(ms, 0));
    for (;;) {
        // The earliest due timer at or before the end. Due times are compared as distances from
        // now, so the clock may wrap.
        ScriptedSurface* next = nullptr;
        int nextId = 0;
        std::uint32_t nextWait = 0;
        for (ScriptedSurface* surface : m_surfaces) {
            for (const auto& [id, timer] : surface->m_timers) {
                // The signed difference tells past from future across a wrap of the 32-bit clock;
                // an overdue timer waits 0.
                const std::uint32_t wait =
                    static_cast<std::int32_t>(timer.due - m_now) < 0 ? 0 : timer.due - m_now;
                // Once a callback has slept past the end, the first test rejects every timer and
                // the loop stops.
                if (static_cast<std::int32_t>(end - m_now) < 0 || wait > end - m_now) continue;
                // The strict comparison lets the surface created first win when waits are equal.
                if (!next || wait < nextWait) {
                    next = surface;
                    nextId = id;
                    nextWait = wait;
                }
            }
        }
        if (!next) break;
        m_now += nextWait;
        ScriptedSurface::Timer& timer = next->m_timers[nextId];
        // Rescheduled before the callback, so that a StopTimer or StartTimer made inside OnTimer
        // has the last word.
        timer.due += static_cast<std::uint32_t>(timer.period);
        // Missed periods are dropped, not replayed: with period 10, due 100 and the clock at 135,
        // the next due time is 145 instead of 110.
        if (static_cast<std::int32_t>(timer.due - m_now) <= 0) {
            timer.due = m_now + static_cast<std::uint32_t>(timer.period);
        }
        next->m_client.OnTimer(nextId);
    }
    // A timer step that slept (a blocking loop) may have carried the clock past the end.
    if (static_cast<std::int32_t>(end - m_now) > 0) {
        m_now = end;
    }
}

void ScriptedSurfaces::Forget(ScriptedSurface* surface) {
    m_surfaces.erase(std::remove(m_surfaces.begin(), m_surfaces.end(), surface), m_surfaces.end());
    // Without this, the next SetFocus would call LoseFocus on a destroyed surface.
    if (m_focused == surface) {
        m_focused = nullptr;
    }
}

ScopedSurfaceServices::ScopedSurfaceServices(SurfaceServices& services)
    : m_previous(InstalledSurfaceServices()) {
    SetCurrentSurfaceServices(&services);
}

ScopedSurfaceServices::~ScopedSurfaceServices() { SetCurrentSurfaceServices(m_previous); }

}  // namespace platform::ui
