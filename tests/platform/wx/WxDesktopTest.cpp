#include "platform/wx/WxDesktop.h"

#include "tests/support/FakeDesktopHandler.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/WxWait.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <optional>
#include <string>

namespace {

using bvtest::FakeDesktopHandler;
using bvtest::WxEnvironment;

// Runs the toolkit's events until the handler's answer came back (bounded, so a lost answer
// fails the test instead of hanging it).
bool PumpUntilAnswered(const std::optional<bool>& answer) {
    return bvtest::PumpUntil([&answer] { return answer.has_value(); });
}

struct OpenCase {
    const char* name;
    std::optional<int> exitStatus;  // none: no xdg-open on PATH
    bool opened;
};

class OpenWithDesktop : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenWithDesktop, AnswersWhetherAProgramTookTheFile) {
    if (!WxEnvironment::Started()) GTEST_SKIP() << "no display";
    const OpenCase& c = GetParam();
    std::optional<FakeDesktopHandler> handler;
    if (c.exitStatus) {
        handler.emplace(*c.exitStatus);
    } else {
        handler.emplace(FakeDesktopHandler::Missing{});
    }
    std::optional<bool> answer;
    // Blanks and a quote stay inside the one argument: no shell ever sees the path.
    const std::string page = "/tmp/help folder/it's page.htm";
    bvwx::OpenWithDesktop(page, [&answer](bool opened) { answer = opened; });
    ASSERT_TRUE(PumpUntilAnswered(answer));
    EXPECT_EQ(*answer, c.opened);
    if (c.exitStatus) {
        EXPECT_EQ(handler->Arguments(), page + "\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Handlers, OpenWithDesktop,
                         ::testing::Values(OpenCase{"program_opens_it", 0, true},
                                           OpenCase{"no_program_opens_it", 3, false},
                                           OpenCase{"opening_failed", 4, false},
                                           OpenCase{"no_xdg_open_at_all", std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
