/*
 * Tests the message boxes and window queries of the real toolkit, called both from the UI thread
 * and from workers. A worker's box is handed to the UI thread, so the test thread must keep
 * running events while the worker waits. The first test puts a function in place of the box to
 * watch the hand-over; the table at the end opens real boxes and has a helper answer them. Without
 * a display the tests are skipped.
 */
#include "platform/wx/WxModalServices.h"

#include "tests/support/ToolkitBoxAnswer.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/WxWait.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

namespace {

namespace ui = platform::ui;

using bvtest::WxEnvironment;

// Runs the UI thread's pending work until the future is ready (bounded, so a lost hand-over
// fails the test instead of hanging it).
template <typename T>
bool PumpUntilReady(std::future<T>& future) {
    // Waiting one millisecond per check keeps the loop from spinning, yet returns to pending
    // events quickly.
    return bvtest::PumpUntil(
        [&] { return future.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready; });
}

TEST(WxModalServices, WorkerBoxIsShownByTheUiThreadWhileTheWorkerWaits) {
    if (!WxEnvironment::Started()) GTEST_SKIP() << "no display";
    const std::thread::id uiThread = std::this_thread::get_id();
    std::thread::id shownOn;
    unsigned shownFlags = 0;
    std::string shownText;
    // This function takes the place of the real box, so nothing appears on screen and the thread
    // and arguments can be noted.
    ui::WxModalServices services(
        [&](ui::WindowHandle, std::string_view text, std::string_view, unsigned flags) {
            shownOn = std::this_thread::get_id();
            shownFlags = flags;
            shownText = std::string(text);
            return ui::kIdNo;
        });

    // The packaged task carries the worker's return value back through a future, which also tells
    // when the call has ended.
    std::packaged_task<int()> ask(
        [&services] { return services.ShowMessageBox(nullptr, "Overwrite?", "Publish", 0x2024); });
    // Must come before the task is moved into the thread, because the moved-from task has no
    // shared state left.
    std::future<int> answer = ask.get_future();
    std::thread worker(std::move(ask));
    // Pumping has to come before the join: the worker is blocked until this thread shows its box,
    // so joining first would leave both waiting for each other.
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
    // Starts as a real handle, so a null afterwards proves that the worker was told there is no
    // focus.
    ui::WindowHandle workerFocus = handle;
    std::thread worker([&] {
        workerFocus = services.FocusWindow();
        // Set last, so the worker has already asked for the focus once the future is ready.
        aliveFromWorker.set_value(services.IsWindow(handle));
    });
    ASSERT_TRUE(PumpUntilReady(alive));
    worker.join();
    EXPECT_TRUE(alive.get());
    EXPECT_EQ(workerFocus, nullptr);

    frame->Destroy();
    wxTheApp->ProcessIdle();  // deletes windows scheduled for destruction
    // The handle now points to a deleted frame, and the answer must still be false.
    EXPECT_FALSE(services.IsWindow(handle));
    EXPECT_FALSE(services.IsWindow(nullptr));
}

// The toolkit's own box, answered in it as a user does: a button, Escape, the close box. A box
// left without a button answers what its safe button does, never the one that goes on: No
// where it has no Cancel, Cancel where it has one, OK where OK is all it has.
struct BoxCase {
    const char* name;
    unsigned flags;
    // What the helper does in the open box; Escape and CloseBox leave it without pressing a
    // button.
    bvtest::BoxAnswer answer;
    int expected;
};
// GoogleTest finds this by argument type and prints the row's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const BoxCase& box, std::ostream* out) { *out << box.name; }

class ToolkitBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(ToolkitBox, AnswersTheButtonOrItsSafeAnswer) {
    if (!WxEnvironment::Started()) GTEST_SKIP() << "no display";
    ui::WxModalServices services;
    // Must exist before the box opens, because ShowMessageBox does not return until the box has
    // been answered.
    const bvtest::ToolkitBoxAnswerer answerer(GetParam().answer);
    const int answer =
        services.ShowMessageBox(nullptr, "Replace it?", "Question box", GetParam().flags);
    // One answered and none missed means that exactly one box came up and that the wanted answer
    // could be given in it.
    EXPECT_EQ(answerer.Answered(), 1);
    EXPECT_EQ(answerer.Missed(), 0);
    EXPECT_EQ(answerer.LastCaption(), "Question box");
    EXPECT_EQ(answer, GetParam().expected);
}

using bvtest::BoxAnswer;
constexpr unsigned kQuestion = ui::kMbYesNo | ui::kMbIconQuestion;
// Makes No, the second button, the default. The rows using it show that the default changes
// neither what Yes returns nor what Escape returns.
constexpr unsigned kQuestionNoFirst = kQuestion | ui::kMbDefButton2;
constexpr unsigned kSaveChanges = ui::kMbYesNoCancel | ui::kMbIconQuestion;
constexpr unsigned kOkCancel = ui::kMbOkCancel | ui::kMbIconQuestion | ui::kMbDefButton2;
constexpr unsigned kRetryCancel = ui::kMbRetryCancel | ui::kMbIconWarning;

// Escape and the close box must agree for each set: No for Yes/No, Cancel wherever there is one,
// and OK where it stands alone. Retry is reached through the helper's Yes but must come back as
// kIdRetry, so the toolkit's answer is translated according to the button set. The last two rows
// pass only an icon flag, which gives a box with just OK.
INSTANTIATE_TEST_SUITE_P(
    Answers, ToolkitBox,
    ::testing::Values(
        BoxCase{"yes_no_yes", kQuestion, BoxAnswer::Yes, ui::kIdYes},
        BoxCase{"yes_no_no", kQuestion, BoxAnswer::No, ui::kIdNo},
        BoxCase{"yes_no_escape", kQuestion, BoxAnswer::Escape, ui::kIdNo},
        BoxCase{"yes_no_close_box", kQuestion, BoxAnswer::CloseBox, ui::kIdNo},
        BoxCase{"no_first_yes", kQuestionNoFirst, BoxAnswer::Yes, ui::kIdYes},
        BoxCase{"no_first_escape", kQuestionNoFirst, BoxAnswer::Escape, ui::kIdNo},
        BoxCase{"no_first_close_box", kQuestionNoFirst, BoxAnswer::CloseBox, ui::kIdNo},
        BoxCase{"yes_no_cancel_no", kSaveChanges, BoxAnswer::No, ui::kIdNo},
        BoxCase{"yes_no_cancel_escape", kSaveChanges, BoxAnswer::Escape, ui::kIdCancel},
        BoxCase{"yes_no_cancel_close_box", kSaveChanges, BoxAnswer::CloseBox, ui::kIdCancel},
        BoxCase{"ok_cancel_ok", kOkCancel, BoxAnswer::Ok, ui::kIdOk},
        BoxCase{"ok_cancel_escape", kOkCancel, BoxAnswer::Escape, ui::kIdCancel},
        BoxCase{"ok_cancel_close_box", kOkCancel, BoxAnswer::CloseBox, ui::kIdCancel},
        BoxCase{"retry_cancel_retry", kRetryCancel, BoxAnswer::Yes, ui::kIdRetry},
        BoxCase{"retry_cancel_escape", kRetryCancel, BoxAnswer::Escape, ui::kIdCancel},
        BoxCase{"ok_alone_escape", ui::kMbIconError, BoxAnswer::Escape, ui::kIdOk},
        BoxCase{"ok_alone_close_box", ui::kMbIconError, BoxAnswer::CloseBox, ui::kIdOk}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

}  // namespace
