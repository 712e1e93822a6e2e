#pragma once
// Surfaces for tests, on a virtual clock. Nothing moves by itself: Advance lets time pass and
// fires the timers that fall due, in the order of their due times (ties in the order the
// surfaces were made, then by timer id); Sleep moves the clock without firing anything, as a
// blocking loop does. A timer that fell behind by more than one period fires once and is due
// again a period later, as toolkit timers coalesce.
//
// Each surface records its presents (mode and clock time, and the last frame), captures, focus
// and cursor, and lets the test inject mouse, key, focus and size events. Not thread-safe.

#include "platform/gfx/Bitmap.h"
#include "platform/ui/Surface.h"

#include <map>
#include <vector>

namespace platform::ui {

class ScriptedSurfaces;

struct RecordedPresent {
    PresentMode mode = PresentMode::Later;
    std::uint32_t tick = 0;
};

class ScriptedSurface final : public Surface {
public:
    ScriptedSurface(ScriptedSurfaces& owner, WindowHandle parent, const gfx::Rect& rect,
                    SurfaceClient& client);
    ~ScriptedSurface() override;

    // Injected events; mouse positions also become the pointer position. The left and right
    // button flags follow the presses and releases unless `keyFlags` names others.
    void PressLeft(int x, int y, unsigned keyFlags = kMkLButton);
    void ReleaseLeft(int x, int y, unsigned keyFlags = 0);
    void DoubleClickLeft(int x, int y, unsigned keyFlags = kMkLButton);
    void PressRight(int x, int y, unsigned keyFlags = kMkRButton);
    void ReleaseRight(int x, int y, unsigned keyFlags = 0);
    void MoveMouse(int x, int y, unsigned keyFlags);
    void KeyDown(int keyCode, Modifiers modifiers = {});
    void KeyUp(int keyCode, Modifiers modifiers = {});
    // Takes the focus away: the focus flag clears and the client hears of it.
    void LoseFocus();
    // Asks the client to paint, as an expose would.
    void Expose();
    // Fires the timer once now if it runs.
    void FireTimer(int id);
    // Refuse (or allow again) pointer warps.
    void SetWarpRefused(bool refused) { m_warpRefused = refused; }

    const std::vector<RecordedPresent>& Presents() const { return m_presents; }
    int PresentCount() const { return static_cast<int>(m_presents.size()); }
    // The frame presented last; empty before the first present.
    const gfx::Bitmap& LastFrame() const { return m_lastFrame; }
    unsigned Cursor() const { return m_cursor; }
    int CaptureCount() const { return m_captures; }
    WindowHandle Parent() const { return m_parent; }
    // Period of a running timer, 0 when it does not run.
    int TimerPeriod(int id) const;
    SurfaceClient& Client() const { return m_client; }

    void Present(const gfx::Bitmap& bitmap, PresentMode mode) override;
    const gfx::Bitmap& CurrentFrame() const override { return m_lastFrame; }
    void SetRect(const gfx::Rect& rect) override;
    gfx::Rect GetRect() const override { return m_rect; }
    void Move(int x, int y) override;
    void Show() override { m_shown = true; }
    void Hide() override { m_shown = false; }
    bool IsShown() const override { return m_shown; }
    WindowHandle GetHandle() const override;
    WindowHandle GetTopLevelHandle() const override;
    void CaptureMouse() override;
    void ReleaseMouse() override { m_captured = false; }
    bool HasCapture() const override { return m_captured; }
    void SetFocus() override;
    bool HasFocus() const override { return m_focused; }
    void SetCursor(unsigned cursorId) override { m_cursor = cursorId; }
    bool WarpPointer(int x, int y) override;
    gfx::Point GetPointerPosition() const override { return m_pointer; }
    void StartTimer(int id, int ms) override;
    void StopTimer(int id) override;
    bool IsTimerRunning(int id) const override { return m_timers.count(id) != 0; }

private:
    friend class ScriptedSurfaces;
    struct Timer {
        int period = 0;
        std::uint32_t due = 0;
    };
    MouseEvent MouseAt(int x, int y, unsigned keyFlags);

    ScriptedSurfaces& m_owner;
    WindowHandle m_parent;
    gfx::Rect m_rect;
    SurfaceClient& m_client;
    bool m_shown = false;
    bool m_captured = false;
    bool m_focused = false;
    bool m_warpRefused = false;
    int m_captures = 0;
    unsigned m_cursor = kArrowCursor;
    gfx::Point m_pointer;
    std::map<int, Timer> m_timers;
    std::vector<RecordedPresent> m_presents;
    gfx::Bitmap m_lastFrame;
};

class ScriptedSurfaces final : public SurfaceServices, public Clock {
public:
    explicit ScriptedSurfaces(std::uint32_t startTick = 1000);
    ~ScriptedSurfaces() override;

    // Lets ms pass, firing due timers on the way; the clock ends at now + ms.
    void Advance(int ms);
    // Makes the next CreateSurface fail (answer null).
    void FailNextCreate() { m_failNext = true; }
    // Every living surface, oldest first.
    const std::vector<ScriptedSurface*>& Surfaces() const { return m_surfaces; }
    // The surface made last, null when none lives.
    ScriptedSurface* Last() const { return m_surfaces.empty() ? nullptr : m_surfaces.back(); }
    // The focused surface, if any.
    ScriptedSurface* Focused() const { return m_focused; }
    // Milliseconds slept through Sleep so far.
    long long SleptMs() const { return m_slept; }

    std::unique_ptr<Surface> CreateSurface(WindowHandle parent, const gfx::Rect& rect,
                                           SurfaceClient& client) override;
    Clock& GetClock() override { return *this; }
    std::uint32_t TickCount() override { return m_now; }
    void Sleep(int ms) override;

private:
    friend class ScriptedSurface;
    void Forget(ScriptedSurface* surface);

    std::uint32_t m_now;
    long long m_slept = 0;
    bool m_failNext = false;
    std::vector<ScriptedSurface*> m_surfaces;
    ScriptedSurface* m_focused = nullptr;
};

// Installs surface services for the lifetime of the scope and restores the previous ones.
class ScopedSurfaceServices {
public:
    explicit ScopedSurfaceServices(SurfaceServices& services);
    ~ScopedSurfaceServices();
    ScopedSurfaceServices(const ScopedSurfaceServices&) = delete;
    ScopedSurfaceServices& operator=(const ScopedSurfaceServices&) = delete;

private:
    SurfaceServices* m_previous;
};

}  // namespace platform::ui
