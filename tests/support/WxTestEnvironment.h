#pragma once
// Starts the toolkit once for a whole test program: wx cannot be started twice in a process,
// and windows, menus and fonts need a GUI application. Including this header registers it.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

namespace bvtest {

class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "bv_wx_tests";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp());
        s_started = wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    }
    void TearDown() override {
        if (s_started) wxEntryCleanup();
    }
    // False when there is no display for the toolkit.
    static bool Started() { return s_started; }

private:
    static inline bool s_started = false;
};

inline ::testing::Environment* const kWxEnvironment =
    ::testing::AddGlobalTestEnvironment(new WxEnvironment);

}  // namespace bvtest
