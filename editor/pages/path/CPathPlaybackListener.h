#pragma once
// Moves the tour-path page's time marker while the path viewer plays: the marker stands at the
// start of the column of the whole second reported, the timeline pages right when the marker
// leaves the visible part, and the marker and the ruler take their playing look until the
// viewer reports -1 (paused or stopped), which leaves the marker on its last column.
//
// Works on the page core it is attached to (none: reports are ignored), which must outlive the
// attachment. UI thread only: the viewer reports from its timer.

#include "core/Listeners.h"

class CPathPageCore;

class CPathPlaybackListener : public CPlaybackListener {
public:
    void Attach(CPathPageCore* page) { m_page = page; }

    void OnPlaybackTime(int milliseconds) override;

private:
    CPathPageCore* m_page = nullptr;
};
