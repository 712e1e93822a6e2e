#include "platform/wx/WxModalServices.h"

#include "tests/support/WxTestEnvironment.h"
#include "tests/support/WxWait.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

namespace ui = platform::ui;

using bvtest::WxEnvironment;

// Runs the UI thread's pending work until the future is ready (bounded, so a lost hand-over
// fails the test instead of hanging it).
template <typename T>
bool PumpUntilReady(std::future<T>& future) {
    return bvtest::PumpUntil(
        [&] { return future.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready; });
}

TEST(WxModalServices, WorkerBoxIsShownByTheUiThreadWhileTheWorkerWaits) {
    if (!WxEnvironment::Started()) GTEST_SKIP() << "no display";
    const std::thread::id uiThread = std::this_thread::get_id();
    std::thread::id shownOn;
    unsigned shownFlags = 0;
    std::string shownText;
    ui::WxModalServices services(
        [&](ui::WindowHandle, std::string_view text, std::string_view, unsigned flags) {
            shownOn = std::this_thread::get_id();
            shownFlags = flags;
            shownText = std::string(text);
            return ui::kIdNo;
        });

    std::packaged_task<int()> ask(
        [&services] { return services.ShowMessageBox(nullptr, "Overwrite?", "Publish", 0x2024); });
    std::future<int> answer = ask.get_future();
    std::thread worker(std::move(ask));
    ASSERT_TRUE(PumpUntilReady(answer));
    worker.join();

    EXPECT_EQ(answer.get(), ui::kIdNo);
    EXPECT_EQ(shownOn, uiThread);
    EXPECT_EQ(shownFlags, 0x2024u);
    EXPECT_EQ(shownText, "Overwrite?");
}

TEST(WxModalServices, DestroyedWindowIsNoLongerAWindowAndWorkersSeeNoFocus) {
    if (!WxEnvironment::Started()) GTEST_SKIP() << "no display";
    ui::WxModalServices services;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "owner");
    ui::WindowHandle handle = frame;
    EXPECT_TRUE(services.IsWindow(handle));

    std::promise<bool> aliveFromWorker;
    std::future<bool> alive = aliveFromWorker.get_future();
    ui::WindowHandle workerFocus = handle;
    std::thread worker([&] {
        workerFocus = services.FocusWindow();
        aliveFromWorker.set_value(services.IsWindow(handle));
    });
    ASSERT_TRUE(PumpUntilReady(alive));
    worker.join();
    EXPECT_TRUE(alive.get());
    EXPECT_EQ(workerFocus, nullptr);

    frame->Destroy();
    wxTheApp->ProcessIdle();  // deletes windows scheduled for destruction
    EXPECT_FALSE(services.IsWindow(handle));
    EXPECT_FALSE(services.IsWindow(nullptr));
}

}  // namespace
