#include "app/CHeadlessProjectViews.h"

#include <utility>

namespace shell {

std::optional<StartChoice> CHeadlessProjectViews::RunStartDialog(bool cancelAllowed) {
    ++m_startDialogRuns;
    m_lastCancelAllowed = cancelAllowed;
    return std::exchange(m_startChoice, std::nullopt);
}

}  // namespace shell
