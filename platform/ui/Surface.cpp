/*
 * Routes surface creation and the clock through one process-wide pointer, read afresh on each
 * call, so newly installed services count from the next call on.
 */
#include "platform/ui/Surface.h"

#include <chrono>
#include <thread>

namespace platform::ui {

namespace {

SurfaceServices* s_services = nullptr;

SystemClock& HeadlessClock() {
    // Built on first use and shared by later callers.
    static SystemClock clock;
    return clock;
}

}  // namespace

std::uint32_t SystemClock::TickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so the count wraps after about 49.7 days; unsigned
    // subtraction still spans the wrap: 5 - 4294967290 gives 11.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SystemClock::Sleep(int ms) {
    if (ms > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

std::unique_ptr<Surface> CreateSurface(WindowHandle parent, const gfx::Rect& rect,
                                       SurfaceClient& client) {
    return s_services ? s_services->CreateSurface(parent, rect, client) : nullptr;
}

Clock& CurrentClock() { return s_services ? s_services->GetClock() : HeadlessClock(); }

void SetCurrentSurfaceServices(SurfaceServices* services) { s_services = services; }

SurfaceServices* InstalledSurfaceServices() { return s_services; }

}  // namespace platform::ui
