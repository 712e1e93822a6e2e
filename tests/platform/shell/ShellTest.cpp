#include "platform/shell/Shell.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace platform::shell {
namespace {

// A stand-in handler script: records its one argument, then exits with the status it is named for.
class DesktopShellTest : public ::testing::Test {
protected:
    DesktopShellTest() : m_folder(fs::MakeTempFolder("bvshell")) {}
    ~DesktopShellTest() override { fs::RemoveTree(m_folder); }
    std::string Native(const std::string& name) const {
        return fs::ToNative(fs::Join(m_folder, name))->string();
    }
    std::string Handler(int status) {
        const std::string script = fs::Join(m_folder, "handler" + std::to_string(status));
        fs::WriteFileAtomic(script, "#!/bin/sh\nprintf '%s' \"$1\" > " + Native("argument") +
                                        "\nexit " + std::to_string(status) + "\n");
        std::filesystem::permissions(*fs::ToNative(script), std::filesystem::perms::owner_all);
        return fs::ToNative(script)->string();
    }
    std::string m_folder;
};

TEST_F(DesktopShellTest, PassesThePathAsOneArgumentAndReportsTheExitStatus) {
    for (const int status : {0, 3}) {
        std::promise<int> reported;
        {
            DesktopShell shell;
            shell.SetProgram(Handler(status));
            shell.Open(fs::Join(m_folder, "my page; rm -rf x.html"),
                       [&](int exitStatus) { reported.set_value(exitStatus); });
        }
        EXPECT_EQ(reported.get_future().get(), status);
        EXPECT_EQ(fs::ReadTextFile(fs::Join(m_folder, "argument")),
                  Native("my page; rm -rf x.html"));
    }
}

TEST_F(DesktopShellTest, AMissingHandlerReportsMinusOne) {
    DesktopShell shell;
    shell.SetProgram(Native("no-such-handler"));
    int reported = 0;
    shell.Open("https://example.invalid/", [&](int exitStatus) { reported = exitStatus; });
    EXPECT_EQ(reported, -1);
}

TEST(RecordingShell, RecordsAndAnswersWithItsStatus) {
    RecordingShell shell;
    shell.SetExitStatus(4);
    int reported = 0;
    shell.Open("\\out\\tour.html", [&](int exitStatus) { reported = exitStatus; });
    shell.Open("\\out");
    EXPECT_EQ(reported, 4);
    EXPECT_EQ(shell.Opened(), (std::vector<std::string>{"\\out\\tour.html", "\\out"}));
}

}  // namespace
}  // namespace platform::shell
