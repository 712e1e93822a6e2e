#include "platform/shell/Shell.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>

#include <sys/stat.h>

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
        DesktopShell shell;
        shell.SetProgram(Handler(status));
        shell.Open(fs::Join(m_folder, "my page; rm -rf x.html"),
                   [&](int exitStatus) { reported.set_value(exitStatus); });
        EXPECT_EQ(reported.get_future().get(), status);
        EXPECT_EQ(fs::ReadTextFile(fs::Join(m_folder, "argument")),
                  Native("my page; rm -rf x.html"));
    }
}

// A handler that waits, as xdg-open does when it hands a folder to a browser under a plain
// window manager: it blocks reading a named pipe until the test writes a line into it.
TEST_F(DesktopShellTest, GoingAwayDoesNotWaitForAHandlerStillRunningAndDropsItsCallback) {
    const std::string pipe = Native("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string blocking = fs::Join(m_folder, "blocking");
    fs::WriteFileAtomic(blocking, "#!/bin/sh\nread line < " + pipe + "\nexit 5\n");
    std::filesystem::permissions(*fs::ToNative(blocking), std::filesystem::perms::owner_all);

    auto shell = std::make_unique<DesktopShell>();
    // Each handler is the program the shell starts at the time of its Open.
    shell->SetProgram(fs::ToNative(blocking)->string());
    // The callback holds a token of the test's: its count tells whether the shell still has it.
    const auto token = std::make_shared<int>(0);
    shell->Open(fs::Join(m_folder, "page.html"), [token](int) { ADD_FAILURE() << "dropped"; });

    // Another handler that ends meanwhile still reports its status while the shell lives.
    shell->SetProgram(Handler(4));
    std::promise<int> reported;
    shell->Open(fs::Join(m_folder, "folder"), [&](int status) { reported.set_value(status); });
    EXPECT_EQ(reported.get_future().get(), 4);

    // Destroyed on a thread of its own so that a shell that waits fails the test rather than
    // hanging it; the pipe is written only after that, so the handler is still blocked.
    auto destroyed = std::async(std::launch::async, [&shell] { shell.reset(); });
    const bool returned = destroyed.wait_for(std::chrono::minutes(2)) == std::future_status::ready;
    EXPECT_TRUE(returned) << "the shell waited for a handler still running";
    // Only this test's copy of the token is left: the blocked handler's callback is destroyed,
    // so it can never be called.
    EXPECT_EQ(token.use_count(), 1);

    std::ofstream(pipe) << "go\n";
    destroyed.wait();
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
