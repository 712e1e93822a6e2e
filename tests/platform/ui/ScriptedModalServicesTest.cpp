#include "platform/ui/ScriptedModalServices.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

namespace ui = platform::ui;

struct ButtonCase {
    const char* name;
    unsigned flags;
    int first;
};

class FirstButton : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(FirstButton, UnattendedBoxTakesTheFirstButtonOfItsSet) {
    EXPECT_EQ(ui::FirstButtonOf(GetParam().flags), GetParam().first);
}

// Only the button set decides the answer; icon, default-button and modality bits don't. So
// OK/Cancel with the second button as default still gives OK, and the raw values 0x23 and 0x2024
// both give Yes.
INSTANTIATE_TEST_SUITE_P(
    Sets, FirstButton,
    ::testing::Values(ButtonCase{"ok", ui::kMbOk | ui::kMbIconError, ui::kIdOk},
                      ButtonCase{"ok_cancel", ui::kMbOkCancel | ui::kMbDefButton2, ui::kIdOk},
                      ButtonCase{"abort_retry_ignore", ui::kMbAbortRetryIgnore, ui::kIdAbort},
                      ButtonCase{"yes_no_cancel", 0x23, ui::kIdYes},
                      ButtonCase{"yes_no_task_modal", 0x2024, ui::kIdYes},
                      ButtonCase{"retry_cancel", ui::kMbRetryCancel, ui::kIdRetry}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptedModalServices, AnswersInQueueOrderThenOk) {
    ui::ScriptedModalServices services;
    services.QueueAnswer(ui::kIdNo);
    services.QueueAnswer(ui::kIdCancel);
    EXPECT_EQ(services.ShowMessageBox(nullptr, "a", "A", ui::kMbYesNo), ui::kIdNo);
    EXPECT_EQ(services.ShowMessageBox(nullptr, "b", "B", ui::kMbOkCancel), ui::kIdCancel);
    // With the queue used up the answer is OK, even for a Yes/No box that has no such button.
    // Queue an answer wherever the code under test branches on it.
    EXPECT_EQ(services.ShowMessageBox(nullptr, "c", "C", ui::kMbYesNo), ui::kIdOk);
    auto boxes = services.Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].text, "b");
    EXPECT_EQ(boxes[1].caption, "B");
    EXPECT_EQ(boxes[1].flags, ui::kMbOkCancel);
}

TEST(ScriptedModalServices, WorkerSeesNoFocusAndIsRecordedWithItsThread) {
    ui::ScriptedModalServices services;
    // The address of a local int serves as the window handle.
    int focus = 0;
    services.CreateWindow(&focus);
    services.SetFocusWindow(&focus);
    EXPECT_EQ(services.FocusWindow(), &focus);

    // Starts out non-null, so the null checked later can only have come from the worker's own
    // call.
    ui::WindowHandle workerFocus = &focus;
    std::thread::id workerId;
    std::thread worker([&] {
        workerId = std::this_thread::get_id();
        workerFocus = services.FocusWindow();
        services.ShowMessageBox(nullptr, "from worker", "W", ui::kMbOk);
    });
    // Joining first makes the worker's writes to both locals visible here and lets them be read
    // without a lock.
    worker.join();
    EXPECT_EQ(workerFocus, nullptr);
    ASSERT_EQ(services.Boxes().size(), 1u);
    EXPECT_EQ(services.Boxes()[0].thread, workerId);

    services.DestroyWindow(&focus);
    EXPECT_FALSE(services.IsWindow(&focus));
    // Destroying the window that has the focus clears the focus as well.
    EXPECT_EQ(services.FocusWindow(), nullptr);
}

TEST(ScriptedModalServices, ManyThreadsAskingAtOnceLoseNoBox) {
    ui::ScriptedModalServices services;
    constexpr int kThreads = 8;
    constexpr int kBoxesEach = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&services] {
            for (int i = 0; i < kBoxesEach; ++i) services.ShowMessageBox(nullptr, "x", "y", 0);
        });
    }
    for (auto& t : threads) t.join();
    // 8 threads with 50 boxes each must leave 400 records; a lost update in the shared list would
    // show as a smaller count.
    EXPECT_EQ(services.Boxes().size(), static_cast<std::size_t>(kThreads * kBoxesEach));
}

TEST(ScriptedModalServices, ScopedInstallRestoresThePreviousServices) {
    ui::ScriptedModalServices outer;
    ui::ScriptedModalServices inner;
    {
        // Each scope remembers what was installed before it, so the scopes must end in reverse
        // order: leaving the inner one brings back outer, leaving this one brings back nothing.
        ui::ScopedModalServices a(outer);
        {
            ui::ScopedModalServices b(inner);
            EXPECT_EQ(&ui::CurrentModalServices(), &inner);
        }
        EXPECT_EQ(&ui::CurrentModalServices(), &outer);
    }
    // Nothing is installed any more, yet CurrentModalServices() still returns a usable object.
    EXPECT_EQ(ui::InstalledModalServices(), nullptr);
    // The headless fallback answers with the first button and shows nothing to record.
    EXPECT_EQ(ui::CurrentModalServices().ShowMessageBox(nullptr, "t", "c", ui::kMbYesNo),
              ui::kIdYes);
}

TEST(ScriptedModalServices, PostedTasksWaitForTheUiThread) {
    ui::ScriptedModalServices services;
    int ran = 0;
    services.PostToUiThread([&ran] { ++ran; });
    services.PostToUiThread([&ran] { ++ran; });
    // Posting queues the task even when the caller is already on the thread that will run it;
    // RunPosted() runs the queue and returns how many tasks ran.
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(services.RunPosted(), 2);
    EXPECT_EQ(ran, 2);
}

}  // namespace
