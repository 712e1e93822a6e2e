/*
 * Forwards the viewer's out-of-memory report to the shared message-box code.
 */
#include "viewer/OutOfMemory.h"

#include "core/MessageBoxes.h"

namespace viewer_detail {

void ShowOutOfMemoryBox() { ShowEm300OutOfMemory(); }

}  // namespace viewer_detail
