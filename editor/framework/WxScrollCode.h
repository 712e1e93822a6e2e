#pragma once
// The scroll code (editor/framework/ScrollFunctions.h) of a toolkit scroll event, for the editor's
// scrolling dialogs; -1 for the events the scroll rule ignores.

#include "editor/framework/ScrollFunctions.h"

#include <wx/event.h>

inline int ScrollCodeOf(const wxScrollWinEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLLWIN_LINEUP) return scroll::kLineUp;
    if (type == wxEVT_SCROLLWIN_LINEDOWN) return scroll::kLineDown;
    if (type == wxEVT_SCROLLWIN_PAGEUP) return scroll::kPageUp;
    if (type == wxEVT_SCROLLWIN_PAGEDOWN) return scroll::kPageDown;
    if (type == wxEVT_SCROLLWIN_THUMBRELEASE) return scroll::kThumbPosition;
    if (type == wxEVT_SCROLLWIN_THUMBTRACK) return scroll::kThumbTrack;
    return -1;
}

// Binds every scroll event the rule knows to the handler.
template <class Window, class Handler>
void BindScrollEvents(Window& window, Handler handler) {
    for (const wxEventType type :
         {wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP,
          wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        window.Bind(wxEventTypeTag<wxScrollWinEvent>(type), handler, &window);
}
