#include "platform/wx/WxFileDialogRelease.h"

#include "tests/support/WxTestEnvironment.h"
#include "tests/support/WxWait.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/filedlg.h>
#include <wx/weakref.h>

#include <memory>
#include <string>

namespace {

namespace ui = platform::ui;

// A closed file dialog whose chooser is put, by hand, in the state the toolkit gives it while
// it reads a folder (busy pointer, file list without a model) or has read it.
struct ClosedDialog {
    ClosedDialog() : dialog(new wxFileDialog(nullptr, "Open", wxGetCwd())), alive(dialog) {
        GtkWidget* const top = dialog->GetHandle();
        gtk_widget_realize(top);
        list = ui::FileChooserList(*dialog);
        // The chooser's own first read of its folder ends first, so that no read of its own
        // sets the model while a case sets the state.
        ready = list && bvtest::PumpUntil([this] { return Model() != nullptr; });
    }

    void SetReading(bool busy, bool listHasModel) {
        GtkWidget* const top = dialog->GetHandle();
        GdkCursor* const cursor =
            busy ? gdk_cursor_new_from_name(gtk_widget_get_display(top), "progress") : nullptr;
        gdk_window_set_cursor(gtk_widget_get_window(top), cursor);
        if (cursor) g_object_unref(cursor);
        if (!listHasModel) gtk_tree_view_set_model(GTK_TREE_VIEW(list), nullptr);
    }

    GtkTreeModel* Model() const { return gtk_tree_view_get_model(GTK_TREE_VIEW(list)); }

    wxFileDialog* dialog;
    wxWeakRef<wxFileDialog> alive;
    GtkWidget* list = nullptr;
    bool ready = false;
};

struct ReleaseCase {
    const char* name;
    bool busy;
    bool listHasModel;
    bool freedAtOnce;
};

class ClosedFileDialogRelease : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(ClosedFileDialogRelease, WaitsOnlyForAReadThatWillSetTheList) {
    if (!bvtest::WxEnvironment::Started()) GTEST_SKIP() << "no display";
    const ReleaseCase& c = GetParam();
    ClosedDialog closed;
    ASSERT_TRUE(closed.ready) << "the chooser never read its folder";
    closed.SetReading(c.busy, c.listHasModel);

    ui::ReleaseClosedFileDialog(std::unique_ptr<wxFileDialog>(closed.dialog));
    ASSERT_TRUE(bvtest::Flush());
    EXPECT_EQ(closed.alive.get() == nullptr, c.freedAtOnce);
    if (c.freedAtOnce) return;

    GtkListStore* const files = gtk_list_store_new(1, G_TYPE_STRING);
    gtk_tree_view_set_model(GTK_TREE_VIEW(closed.list), GTK_TREE_MODEL(files));
    g_object_unref(files);
    EXPECT_TRUE(bvtest::PumpUntil([&] { return closed.alive.get() == nullptr; }))
        << "the dialog outlived its list's model";
}

INSTANTIATE_TEST_SUITE_P(States, ClosedFileDialogRelease,
                         ::testing::Values(ReleaseCase{"ReadingIntoAnEmptyList", true, false,
                                                       false},
                                           ReleaseCase{"ReadingIntoAFilledList", true, true, true},
                                           ReleaseCase{"ShowingAnotherPlace", false, false, true},
                                           ReleaseCase{"Quiet", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
