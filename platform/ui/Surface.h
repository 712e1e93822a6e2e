#pragma once
// The seam between a custom-drawn surface and the toolkit: the viewer, and later the canvases,
// the timeline and the property grid, draw into our bitmaps and present them through a
// Surface; the toolkit's events reach them through their SurfaceClient. The program installs
// the wx implementation (WxSurface.h); tests install ScriptedSurfaces, which runs on a virtual
// clock and records what the surfaces were asked to do.
//
// Mouse coordinates are client pixels (top-left 0, 0); key flags keep the Windows MK_ values.
// Everything here is for the UI thread.

#include "platform/gfx/Geometry.h"
#include "platform/ui/ModalServices.h"

#include <cstdint>
#include <memory>

namespace platform::gfx {
class Bitmap;
}

namespace platform::ui {

// Mouse-message key flags (the Windows MK_ values).
inline constexpr unsigned kMkLButton = 0x1;
inline constexpr unsigned kMkRButton = 0x2;
inline constexpr unsigned kMkShift = 0x4;
inline constexpr unsigned kMkControl = 0x8;
inline constexpr unsigned kMkMButton = 0x10;

// The standard arrow cursor; other cursors are named by their resource id.
inline constexpr unsigned kArrowCursor = 0;

struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
    friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

struct MouseEvent {
    int x = 0;
    int y = 0;
    unsigned keyFlags = 0;  // kMk... of the buttons and keys down
    Modifiers modifiers;
};

struct KeyEvent {
    int keyCode = 0;  // Windows virtual-key code (VK_RETURN 13, VK_ESCAPE 27, letters 'A'..)
    Modifiers modifiers;
};

// How Present reaches the screen.
enum class PresentMode {
    Later,  // the toolkit paints it with its next paint cycle
    Now,    // painted before Present returns, for loops that block the event loop
};

class Surface;

// What a surface tells its owner. Every handler does nothing by default.
class SurfaceClient {
public:
    virtual ~SurfaceClient() = default;

    // The toolkit needs the surface painted: present the current frame.
    virtual void OnPaint(Surface&) {}
    virtual void OnLButtonDown(const MouseEvent&) {}
    virtual void OnLButtonUp(const MouseEvent&) {}
    virtual void OnLButtonDblClk(const MouseEvent&) {}
    virtual void OnRButtonDown(const MouseEvent&) {}
    virtual void OnRButtonUp(const MouseEvent&) {}
    virtual void OnRButtonDblClk(const MouseEvent&) {}
    virtual void OnMouseMove(const MouseEvent&) {}
    virtual void OnKeyDown(const KeyEvent&) {}
    virtual void OnKeyUp(const KeyEvent&) {}
    virtual void OnTimer(int) {}
    virtual void OnFocusLost() {}
    // The client area has a new size.
    virtual void OnSize(int, int) {}
};

// One custom-drawn child window. Destroying the Surface destroys the window; no client call
// follows.
class Surface {
public:
    virtual ~Surface() = default;

    // Shows the bitmap at the top-left corner of the client area. The bitmap is copied.
    virtual void Present(const gfx::Bitmap& bitmap, PresentMode mode) = 0;
    // The frame presented last, as the window shows it; empty before the first present.
    virtual const gfx::Bitmap& CurrentFrame() const = 0;

    // Position in the parent's client coordinates and size.
    virtual void SetRect(const gfx::Rect& rect) = 0;
    virtual gfx::Rect GetRect() const = 0;
    virtual void Move(int x, int y) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsShown() const = 0;
    // False while nothing of the surface can be seen (it, a parent or the top-level window is
    // hidden): what is drawn for it can wait for its next paint. A surface that cannot tell
    // says true.
    virtual bool IsOnScreen() const { return true; }

    // The window: owner of message boxes and popup menus.
    virtual WindowHandle GetHandle() const = 0;
    // The top-level window the surface lies in (itself when it has no parent).
    virtual WindowHandle GetTopLevelHandle() const = 0;

    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    virtual bool HasCapture() const = 0;
    virtual void SetFocus() = 0;
    virtual bool HasFocus() const = 0;
    // kArrowCursor or the id of a cursor resource of the language library.
    virtual void SetCursor(unsigned cursorId) = 0;
    // Moves the pointer to a client position; false when the platform refuses.
    virtual bool WarpPointer(int x, int y) = 0;
    // The pointer in client coordinates.
    virtual gfx::Point GetPointerPosition() const = 0;

    // Timer `id` fires OnTimer(id) every ms milliseconds until stopped; starting a running id
    // restarts it with the new period.
    virtual void StartTimer(int id, int ms) = 0;
    virtual void StopTimer(int id) = 0;
    // Whether timer `id` fires now. A toolkit may hold a started timer while the surface is
    // off the screen (it fires again once the surface shows).
    virtual bool IsTimerRunning(int id) const = 0;
};

// Milliseconds for timed loops and animation steps.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; wraps like a 32-bit tick count.
    virtual std::uint32_t TickCount() = 0;
    // Blocks without dispatching events.
    virtual void Sleep(int ms) = 0;
};

// What a toolkit offers: surfaces and the clock they run on.
class SurfaceServices {
public:
    virtual ~SurfaceServices() = default;
    // A new surface, child of the parent at the rectangle, hidden until Show; null when the
    // window could not be made.
    virtual std::unique_ptr<Surface> CreateSurface(WindowHandle parent, const gfx::Rect& rect,
                                                   SurfaceClient& client) = 0;
    virtual Clock& GetClock() = 0;
};

// Through the installed services. Until some are installed no surface can be made (null) and
// the clock is the system's steady clock.
std::unique_ptr<Surface> CreateSurface(WindowHandle parent, const gfx::Rect& rect,
                                       SurfaceClient& client);
Clock& CurrentClock();
// Installs the services (not owned; must outlive their use); null restores the headless ones.
void SetCurrentSurfaceServices(SurfaceServices* services);
SurfaceServices* InstalledSurfaceServices();

// The system's clock: steady_clock milliseconds and a real sleep.
class SystemClock final : public Clock {
public:
    std::uint32_t TickCount() override;
    void Sleep(int ms) override;
};

}  // namespace platform::ui
