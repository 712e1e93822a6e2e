#pragma once
// The viewer's out-of-memory report: the task-modal "EM300: Out of Memory!" box (caption
// "Out of Memory", error icon) owned by the registered message-box owner. The texts are
// literals, not language strings, because the language library may be what could not load.

namespace viewer_detail {

void ShowOutOfMemoryBox();

}  // namespace viewer_detail
