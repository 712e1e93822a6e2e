#include "platform/wx/WxFileDialogRelease.h"

#include <wx/filedlg.h>
#include <wx/weakref.h>

#include <string_view>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace platform::ui {

namespace {

#ifdef __WXGTK__
// The chooser's file list, by the name the chooser's own layout gives it (an extra area of the
// dialog's may hold lists of its own).
GtkWidget* FindFileList(GtkWidget* widget) {
    if (GTK_IS_TREE_VIEW(widget)) {
        const char* const name = gtk_buildable_get_name(GTK_BUILDABLE(widget));
        if (name && std::string_view(name) == "browse_files_tree_view") return widget;
    }
    if (!GTK_IS_CONTAINER(widget)) return nullptr;
    GtkWidget* found = nullptr;
    gtk_container_forall(
        GTK_CONTAINER(widget),
        [](GtkWidget* child, gpointer data) {
            auto* const found = static_cast<GtkWidget**>(data);
            if (!*found) *found = FindFileList(child);
        },
        &found);
    return found;
}

// A closed dialog waiting for its file list's model. The toolkit's file dialog is no wx child of
// its owner, so nothing else deletes it; the weak reference guards the wait all the same. The
// list's end disconnects the wait and frees it.
struct Waiting {
    wxWeakRef<wxFileDialog> dialog;
    gulong handler = 0;
};

void OnModelChanged(GObject* list, GParamSpec*, gpointer data) {
    auto* const waiting = static_cast<Waiting*>(data);
    if (gtk_tree_view_get_model(GTK_TREE_VIEW(list)) == nullptr) return;
    wxFileDialog* const dialog = waiting->dialog.get();
    g_signal_handler_disconnect(list, waiting->handler);  // frees the wait
    // At the next idle time, outside the list's own signal.
    if (dialog) dialog->Destroy();
}

void FreeWaiting(gpointer data, GClosure*) { delete static_cast<Waiting*>(data); }
#endif

}  // namespace

void ReleaseClosedFileDialog(std::unique_ptr<wxFileDialog> dialog) {
    if (!dialog) return;
#ifdef __WXGTK__
    GtkWidget* const top = dialog->GetHandle();
    GdkWindow* const window = top ? gtk_widget_get_window(top) : nullptr;
    GtkWidget* const list = FileChooserList(*dialog);
    // A list without a model under a pointer that is not busy reads nothing (the chooser shows
    // another place): nothing will come to set it.
    if (window && gdk_window_get_cursor(window) && list &&
        gtk_tree_view_get_model(GTK_TREE_VIEW(list)) == nullptr) {
        auto* const waiting = new Waiting{dialog.get()};
        waiting->handler = g_signal_connect_data(list, "notify::model", G_CALLBACK(OnModelChanged),
                                                 waiting, &FreeWaiting, GConnectFlags(0));
        dialog.release();  // deleted once the model comes, or left to the program's end
    }
#endif
}

WXWidget FileChooserList(wxFileDialog& dialog) {
#ifdef __WXGTK__
    GtkWidget* const top = dialog.GetHandle();
    return top ? FindFileList(top) : nullptr;
#else
    return nullptr;
#endif
}

void ClosedFileDialogDeleter::operator()(wxFileDialog* dialog) const {
    ReleaseClosedFileDialog(std::unique_ptr<wxFileDialog>(dialog));
}

}  // namespace platform::ui
