#pragma once
// Moves the tour-path page's time line while the path viewer plays: 10 timeline pixels per
// whole second; the report -1 ends the playback display.

#include "core/Listeners.h"

#include <functional>
#include <optional>

class CPathPlaybackListener : public CPlaybackListener {
public:
    // Timeline x of a playback time in milliseconds; nullopt for -1 (playback stopped).
    static std::optional<int> TimelineX(int milliseconds);

    // timeline receives the x to show, or nullopt when playback has stopped.
    explicit CPathPlaybackListener(std::function<void(std::optional<int>)> timeline)
        : m_timeline(std::move(timeline)) {}

    void OnPlaybackTime(int milliseconds) override;

private:
    std::function<void(std::optional<int>)> m_timeline;
};
