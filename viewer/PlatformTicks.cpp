#include "viewer/PlatformTicks.h"

#include <chrono>

namespace viewer_detail {

std::uint32_t SystemTickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Wraps like a 32-bit tick count; the player reads differences only.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace viewer_detail
