// Starts the toolkit once for the whole program: menus and fonts need a GUI application.
#include "tests/support/WxTestEnvironment.h"

namespace {

class RequireDisplay : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(bvtest::WxEnvironment::Started()) << "no display for the toolkit";
    }
};

// Registered after the toolkit's environment, so it runs once the toolkit has started.
const auto* const s_requireDisplay = ::testing::AddGlobalTestEnvironment(new RequireDisplay);

}  // namespace
