#include "editor/pages/path/CPathPlaybackListener.h"

#include "editor/pages/path/CPathPageCore.h"
#include "editor/pages/path/PathTimeline.h"
#include "model/tourpath/CTimeMarker.h"

#include <cstdint>

void CPathPlaybackListener::OnPlaybackTime(int milliseconds) {
    if (!m_page) return;
    CTimeMarker* marker = m_page->GetTimeMarker();
    CTimelineRuler& ruler = m_page->GetRuler();
    const bool playing = milliseconds != -1;
    const bool lookChanges =
        ruler.IsPlaying() != playing || (marker && marker->IsPlaying() != playing);
    if (marker) marker->SetPlaying(playing);
    ruler.SetPlaying(playing);
    if (!playing) {
        ruler.Invalidate();
        m_page->RepaintGrid();
        return;
    }
    const int x = pathtime::Saturate(static_cast<std::int64_t>(milliseconds / 1000) *
                                     m_page->GetColumnWidth());
    if (marker && x != marker->GetLeft() && x != 0) {
        marker->SetLeft(x);
        if (!m_page->IsMarkerVisible(x)) m_page->ScrollToMarker();
        ruler.SetMarkerPos(x);
        m_page->RepaintGrid();
        return;
    }
    // The marker stays where it stood before the first whole second, but it and the ruler
    // take their playing look from the first time reported: both repaint for it now, not a
    // second later when the marker first moves.
    if (lookChanges) {
        ruler.Invalidate();
        m_page->RepaintGrid();
    }
}
