/*
 * Gives a GTK message box its scripted answer from wx idle time. The modal hook in the class
 * records the box on entry and clears m_sent; the idle handler then waits for the box's widget to
 * be mapped, keeps its title and hands it to Send, which picks a button click, a synthetic Escape
 * or a close request. Idle events must therefore keep coming while a box is open.
 */
#include "tests/support/ToolkitBoxAnswer.h"

#include <gtk/gtk.h>

namespace bvtest {

namespace {

// The key as the window system delivers it to the box's window: press, then release.
void PressEscape(GtkWidget* widget) {
    GdkWindow* window = gtk_widget_get_window(widget);
    GdkDisplay* display = gdk_window_get_display(window);
    guint16 keycode = 0;
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), GDK_KEY_Escape,
                                          &keys, &count) &&
        count > 0) {
        // The first mapping is enough; with none found the code stays 0 and keyval alone names the
        // key.
        keycode = static_cast<guint16>(keys[0].keycode);
    }
    g_free(keys);
    for (const GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* key = gdk_event_new(type);
        // gdk_event_free drops a reference on the event's window, so one is taken here; without it
        // the box's window would lose a reference it still needs.
        key->key.window = GDK_WINDOW(g_object_ref(window));
        key->key.send_event = TRUE;
        key->key.time = GDK_CURRENT_TIME;
        key->key.keyval = GDK_KEY_Escape;
        key->key.hardware_keycode = keycode;
        gdk_event_set_device(key, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
        gtk_main_do_event(key);
        gdk_event_free(key);
        // The press may have ended the box already.
        if (!gtk_widget_get_mapped(widget)) return;
    }
}

}  // namespace

void ToolkitBoxAnswerer::OnIdle(wxIdleEvent& event) {
    event.Skip();
    if (m_box == nullptr || m_sent) return;
    // Asks for another idle event, so that a box not yet mapped is looked at again even if no
    // input arrives.
    event.RequestMore();
    auto* widget = static_cast<GtkWidget*>(m_box->GetHandle());
    if (widget == nullptr || !gtk_widget_get_mapped(widget)) return;
    // Set before sending, so an idle event that runs during the answer cannot answer the same box
    // twice.
    m_sent = true;
    const char* title = gtk_window_get_title(GTK_WINDOW(widget));
    m_caption = title != nullptr ? title : "";
    Send(widget);
}

void ToolkitBoxAnswerer::Send(void* box) {
    auto* widget = static_cast<GtkWidget*>(box);
    // Counted before the button is looked up, so a missed box raises both counters.
    ++m_answered;
    switch (m_answer) {
        case BoxAnswer::Yes:
            return Click(widget, GTK_RESPONSE_YES);
        case BoxAnswer::No:
            return Click(widget, GTK_RESPONSE_NO);
        case BoxAnswer::Ok:
            return Click(widget, GTK_RESPONSE_OK);
        case BoxAnswer::Cancel:
            return Click(widget, GTK_RESPONSE_CANCEL);
        case BoxAnswer::Escape:
            return PressEscape(widget);
        case BoxAnswer::CloseBox:
            // What the window manager's close box asks for: the toolkit's delete event.
            gtk_window_close(GTK_WINDOW(widget));
            return;
    }
}

void ToolkitBoxAnswerer::Click(void* box, int response) {
    auto* widget = static_cast<GtkWidget*>(box);
    GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(widget), response);
    if (button == nullptr) {
        ++m_missed;
        gtk_window_close(GTK_WINDOW(widget));
        return;
    }
    gtk_button_clicked(GTK_BUTTON(button));
}

}  // namespace bvtest
