// The shell's catch-all boundaries: start-up and the event loop turn whatever escapes into one
// box through the scripted modal services. The shell runs against a copy of the program folder
// whose English library is a small one without the shell's templates.
#include "app/CEditorApp.h"
#include "core/MessageBoxes.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/ui/ScriptedModalServices.h"
#include "resources/ResourceIds.h"
#include "tests/app/gui/GuiSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <wx/event.h>

#include <filesystem>
#include <functional>
#include <string>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

namespace ui = platform::ui;

class Boundary : public ::testing::Test {
protected:
    ui::ScriptedModalServices m_boxes;
    ui::ScopedModalServices m_scope{m_boxes};
};

TEST_F(Boundary, StartUpShowsTheMissingTemplateAndEnds) {
    EXPECT_FALSE(wxTheApp->CallOnInit());
    const auto shown = m_boxes.Boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, kDefaultMessageBoxCaption);
    EXPECT_EQ(shown[0].text, "template " + std::to_string(res::kMainFrameTemplate) +
                                 " is not in the language library");
    EXPECT_EQ(shown[0].flags, ui::kMbIconError);
    EXPECT_EQ(wxTheApp->GetTopWindow(), nullptr);
}

struct HandlerCase {
    const char* name;
    std::function<void()> raise;
    const char* text;
};

class EventLoopBoundary : public Boundary, public ::testing::WithParamInterface<HandlerCase> {};

// The toolkit hands what escapes an event handler to the application object; the program shows
// it and goes on.
TEST_P(EventLoopBoundary, ShowsWhatAHandlerLetThroughAndGoesOn) {
    const HandlerCase& c = GetParam();
    wxEvtHandler handler;
    handler.Bind(wxEVT_MENU, [&c](wxCommandEvent&) { c.raise(); });
    wxCommandEvent event(wxEVT_MENU);
    EXPECT_FALSE(handler.SafelyProcessEvent(event));
    const auto shown = m_boxes.Boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, kDefaultMessageBoxCaption);
    EXPECT_EQ(shown[0].text, c.text);
    EXPECT_EQ(shown[0].flags, ui::kMbIconError);
    // Going on means telling the toolkit to keep its event loop running.
    try {
        c.raise();
    } catch (...) {
        EXPECT_TRUE(wxTheApp->OnExceptionInMainLoop());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, EventLoopBoundary,
    ::testing::Values(HandlerCase{"ours", [] { platform::fs::WriteFileAtomic("C:\\p.vtp", "x"); },
                                  "write: C:\\p.vtp: not a path on this machine"},
                      HandlerCase{"unknown", [] { throw 42; }, kUnknownErrorText}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();  // naming the tests needs no toolkit
    }
    guitest::FailOnToolkitAsserts();
    const std::string folder = guitest::CopyProgramFolder();
    std::filesystem::copy_file(
        bvtest::FixturesDir() + "/core/language/English.dll",
        *platform::fs::ToNative(platform::fs::Join(folder, "language\\English.dll")),
        std::filesystem::copy_options::overwrite_existing);
    wxApp::SetInstance(new CEditorApp(folder));
    if (!wxEntryStart(argc, argv)) return 1;
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    platform::fs::RemoveTree(folder);
    return result;
}
