// Starts the toolkit once for the whole program: menus and fonts need a GUI application.

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>

namespace {

class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        wxApp::SetInstance(new wxApp);
        int argc = 1;
        char name[] = "bv_language_menu_tests";
        char* argv[] = {name, nullptr};
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "no display for the toolkit";
    }
    void TearDown() override { wxEntryCleanup(); }
};

const auto* const s_environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

}  // namespace
