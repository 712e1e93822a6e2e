#pragma once
// The scroll arithmetic the editing pages share for their scroll bars: a line is one step, a
// page two, a thumb position is rounded up to an even number, and the position stays in
// 0 .. maximum. The caller keeps position and maximum; it scrolls its window's contents by the
// returned offset and puts the new position on its bar (when the maximum is above 0).
// HandleVScroll is for a vertical bar, HandleHScroll for a horizontal one.

namespace scroll {

// The scroll codes of a scroll bar's notifications.
enum Code : int {
    kLineUp = 0,
    kLineDown = 1,
    kPageUp = 2,
    kPageDown = 3,
    kThumbPosition = 4,
    kThumbTrack = 5,
};

}  // namespace scroll

// Moves position by the code and returns how far the contents move: -delta when the maximum
// is above 0, else 0 (the position is clamped all the same). Another code changes nothing and
// returns 0.
int HandleVScroll(int code, int thumbPosition, int step, int& position, int maximum);
int HandleHScroll(int code, int thumbPosition, int step, int& position, int maximum);

// The skin canvas dialog's range for one axis after the skin window or the dialog changed size:
// the skin window's length minus the dialog's plus a margin of 40, at least 0. A position beyond
// the new range goes back to the origin and then to range - 1 (0 for a range of 0); any other
// goes back to 0. Returns
// how far the dialog's children move (positive: right or down).
int RefitSkinScroll(int skinLength, int dialogLength, int& position, int& range);
