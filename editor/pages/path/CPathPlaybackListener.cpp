#include "editor/pages/path/CPathPlaybackListener.h"

std::optional<int> CPathPlaybackListener::TimelineX(int milliseconds) {
    if (milliseconds < 0) {
        return std::nullopt;
    }
    constexpr int kPixelsPerSecond = 10;
    return milliseconds / 1000 * kPixelsPerSecond;
}

void CPathPlaybackListener::OnPlaybackTime(int milliseconds) {
    if (m_timeline) {
        m_timeline(TimelineX(milliseconds));
    }
}
