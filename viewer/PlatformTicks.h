#pragma once
// The system's millisecond tick count as the viewer's clocks read it.

#include <cstdint>

namespace viewer_detail {

std::uint32_t SystemTickCount();

}  // namespace viewer_detail
