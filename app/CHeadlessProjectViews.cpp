/*
 * Records each start dialog run and uses up the preset choice, so a repeat run cancels unless
 * another is set.
 */
#include "app/CHeadlessProjectViews.h"

#include <utility>

namespace shell {

std::optional<StartChoice> CHeadlessProjectViews::RunStartDialog(StartDialogWayOut wayOut) {
    ++m_startDialogRuns;
    m_lastWayOut = wayOut;
    return std::exchange(m_startChoice, std::nullopt);
}

}  // namespace shell
