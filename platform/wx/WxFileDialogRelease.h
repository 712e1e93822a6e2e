#pragma once
// The end of a closed file dialog. The toolkit's file chooser goes on reading the folder its
// last keys returned it to (from a search, say) after the dialog has closed: until the read
// has gone on for a while or ended, its file list has no model and its pointer is busy.
// Freeing the dialog then takes the chooser's widgets down while a cancelled folder change
// still holds the chooser, and the read's end then sets its model on a list already destroyed
// (a toolkit assertion). So such a dialog stays, hidden, until the list has its model.

#include <wx/defs.h>

#include <memory>

class wxFileDialog;

namespace platform::ui {

// Deletes the closed dialog now, or once its chooser's file list has its model: on the UI
// thread, after the dialog's modal loop has been left. A dialog still waiting when the program
// ends goes with the process.
void ReleaseClosedFileDialog(std::unique_ptr<wxFileDialog> dialog);

// The toolkit's widget of the dialog's file list (null for none): what the release waits on.
WXWidget FileChooserList(wxFileDialog& dialog);

// A holder's deleter that releases the dialog so.
struct ClosedFileDialogDeleter {
    void operator()(wxFileDialog* dialog) const;
};

}  // namespace platform::ui
