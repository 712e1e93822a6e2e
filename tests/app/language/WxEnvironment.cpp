// Starts the toolkit once for the whole program: menus and fonts need it.

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>

namespace {

class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(wxInitialize()) << "no display for the toolkit"; }
    void TearDown() override { wxUninitialize(); }
};

const auto* const s_environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

}  // namespace
