#include "platform/wx/WxDialogFit.h"

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/gdicmn.h>
#include <wx/toplevel.h>

#include <algorithm>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace bvwx {

namespace {

#ifdef __WXGTK__
// What the manager's frame adds to the window's size (none without a manager, or before the
// window is shown): a dialog it frames gets the same title bar and borders, or smaller ones.
wxSize FrameExtra(const wxWindow* topLevel) {
    GtkWidget* const widget = topLevel ? topLevel->GetHandle() : nullptr;
    GdkWindow* const window = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!window || !gdk_window_is_visible(window)) return {};
    GdkRectangle framed{};
    gdk_window_get_frame_extents(window, &framed);
    const int width = gdk_window_get_width(window);
    const int height = gdk_window_get_height(window);
    return {std::max(0, framed.width - width), std::max(0, framed.height - height)};
}
#endif

#ifdef __WXGTK__
// Brings a framed window whose frame leaves the work area back inside it, as a centring on the
// parent that the toolkit clamps to the whole screen, not to its work area, may place it.
struct KeepInside {
    wxRect area;
};

gboolean OnConfigure(GtkWidget* widget, GdkEvent*, gpointer data) {
    const wxRect& area = static_cast<KeepInside*>(data)->area;
    GdkWindow* const window = gtk_widget_get_window(widget);
    if (!window) return FALSE;
    GdkRectangle framed{};
    gdk_window_get_frame_extents(window, &framed);
    const wxRect frame(framed.x, framed.y, framed.width, framed.height);
    if (area.Contains(frame)) return FALSE;
    // A frame larger than its parent's, or one the parent's did not tell: the window is held
    // to what leaves room for this frame.
    const int extraX = frame.width - gdk_window_get_width(window);
    const int extraY = frame.height - gdk_window_get_height(window);
    if (frame.width > area.width || frame.height > area.height) {
        GdkGeometry hints{};
        hints.max_width = std::max(1, area.width - extraX);
        hints.max_height = std::max(1, area.height - extraY);
        gtk_window_set_geometry_hints(GTK_WINDOW(widget), nullptr, &hints, GDK_HINT_MAX_SIZE);
        gtk_window_resize(GTK_WINDOW(widget), std::min(frame.width - extraX, hints.max_width),
                          std::min(frame.height - extraY, hints.max_height));
    }
    const int width = std::min(frame.width, area.width);
    const int height = std::min(frame.height, area.height);
    const int x = std::clamp(frame.x, area.x, area.GetRight() + 1 - width);
    const int y = std::clamp(frame.y, area.y, area.GetBottom() + 1 - height);
    // The toolkit places the frame's corner for the window's default gravity.
    gtk_window_move(GTK_WINDOW(widget), x, y);
    return FALSE;
}

void FreeKeepInside(gpointer data, GClosure*) { delete static_cast<KeepInside*>(data); }
#endif

const wxWindow* TopLevelOf(const wxWindow* window) {
    return window ? wxGetTopLevelParent(const_cast<wxWindow*>(window)) : nullptr;
}

}  // namespace

wxRect WorkAreaOf(const wxWindow* window) {
    const int index = window ? wxDisplay::GetFromWindow(window) : wxNOT_FOUND;
    return wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
}

void FitFileDialogToWorkArea(wxFileDialog& dialog, wxWindow* parent) {
#ifdef __WXGTK__
    GtkWidget* const widget = dialog.GetHandle();
    if (!widget || !GTK_IS_WINDOW(widget)) return;
    const wxWindow* const top = TopLevelOf(parent);
    const wxRect area = WorkAreaOf(top);
    const wxSize extra = FrameExtra(top);
    GdkGeometry hints{};
    hints.max_width = std::max(1, area.width - extra.x);
    hints.max_height = std::max(1, area.height - extra.y);
    // The toolkit holds every size the chooser asks for, its default size too, to the hints.
    gtk_window_set_geometry_hints(GTK_WINDOW(widget), nullptr, &hints, GDK_HINT_MAX_SIZE);
    int width = 0;
    int height = 0;
    gtk_window_get_default_size(GTK_WINDOW(widget), &width, &height);
    if (width > hints.max_width || height > hints.max_height) {
        gtk_window_set_default_size(GTK_WINDOW(widget), std::min(width, hints.max_width),
                                    std::min(height, hints.max_height));
    }
    g_signal_connect_data(widget, "configure-event", G_CALLBACK(OnConfigure), new KeepInside{area},
                          &FreeKeepInside, GConnectFlags(0));
#else
    (void)dialog;
    (void)parent;
#endif
}

void FitDialogToWorkArea(wxDialog& dialog, wxWindow* parent) {
    const wxRect area = WorkAreaOf(TopLevelOf(parent));
    const wxSize size = dialog.GetSize();
    if (size.x <= area.width && size.y <= area.height) return;
    dialog.SetSize(std::min(size.x, area.width), std::min(size.y, area.height));
}

}  // namespace bvwx
