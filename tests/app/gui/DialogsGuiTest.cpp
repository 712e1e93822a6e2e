// The toolkit's own dialogs as the program shows them in the real shell, answered with the
// window system's keys as a user answers them.
#include "app/CEditorApp.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxModalServices.h"
#include "tests/app/gui/GuiSupport.h"

#include <gtest/gtest.h>

#include <wx/app.h>

#include <functional>
#include <optional>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

std::string g_folder;
platform::ui::ScriptedModalServices* g_boxes = nullptr;

// Opens the real font dialog at the size and answers it with Return (its Select) once it shows
// on the screen; returns what the program takes from it.
std::optional<platform::ui::FontChoice> SelectInFontDialog(int sizeTenths) {
    platform::ui::WxModalServices services;
    platform::ui::FontChoice initial;
    initial.faceName = "DejaVu Sans";
    initial.sizeTenths = sizeTenths;
    // The toolkit's dialog is in no wx list: it is found as the window the X server shows.
    const std::size_t before = guitest::ShownTopWindows().size();
    std::function<void()> answer = [&answer, before] {
        const std::vector<wxRect> shown = guitest::ShownTopWindows();
        if (shown.size() <= before) {
            wxTheApp->CallAfter(answer);
            return;
        }
        const wxRect dialog = shown.back();
        guitest::Input input;
        // No window manager gives the focus: it follows the pointer.
        input.MoveAway(dialog.GetPosition() + wxPoint(dialog.width / 2, dialog.height / 2));
        input.Key(WXK_RETURN, wxMOD_NONE,
                  [before] { return guitest::ShownTopWindows().size() <= before; });
    };
    wxTheApp->CallAfter(answer);
    return services.ShowFontDialog(nullptr, initial);
}

TEST(FontDialog, SelectKeepsTheSizeItOpenedWithToTheTenth) {
    for (const int tenths : {95, 94, 120, 105}) {
        SCOPED_TRACE(tenths);
        const std::optional<platform::ui::FontChoice> chosen = SelectInFontDialog(tenths);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->sizeTenths, tenths);
        EXPECT_EQ(chosen->faceName, "DejaVu Sans");
    }
}

}  // namespace

int main(int argc, char** argv) { return guitest::RunTestsInShell(argc, argv, g_folder, g_boxes); }
