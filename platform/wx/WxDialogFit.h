#pragma once
// Dialogs that fit the screen. The toolkit's file chooser sizes itself from its font and its
// parts (the preview area of a picture chooser makes it wider still), whatever the screen: on a
// 1024x768 screen it asked for 1096x822, and centred on its parent it then opened with its title
// bar and location bar above the screen's top, where nothing brings them back. A window manager
// may fit it to the screen; without one, or under one that leaves windows as asked, it stays so.

class wxDialog;
class wxFileDialog;
class wxRect;
class wxWindow;

namespace bvwx {

// The work area (the screen less the manager's panels) of the display that shows the window;
// the first display's when the window is null or on none.
wxRect WorkAreaOf(const wxWindow* window);

// Before the file dialog is shown: its size, with the frame the manager puts around its
// parent's top-level window, is held to the work area of the parent's display, and a default
// size larger than that is brought down to it; the toolkit then centres it on the parent inside
// the work area.
void FitFileDialogToWorkArea(wxFileDialog& dialog, wxWindow* parent);

// A dialog of the program's own larger than the work area of its parent's display is made as
// large as the work area.
void FitDialogToWorkArea(wxDialog& dialog, wxWindow* parent);

}  // namespace bvwx
