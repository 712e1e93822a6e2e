/*
 * Reports a view to an optional listener in whole numbers: pan -12.7 arrives as -12.
 */
#include "viewer/ViewStatus.h"

#include "core/Listeners.h"

namespace viewer_detail {

void ReportView(CViewStatusListener* listener, float pan, float tilt, float fov) {
    if (!listener) return;
    listener->ShowView(TruncToInt(pan), TruncToInt(tilt), TruncToInt(fov));
}

}  // namespace viewer_detail
