// The publish progress dialog over a manager of the test's: the job it starts, the reports that
// reach it from a worker thread or at once, and what ends it. Each scripted step runs inside the
// dialog's modal loop, posted before the loop starts, and waits on the dialog's state.
#include "editor/pages/publish/CPublishProgressDlg.h"

#include "core/CPublishManagerBase.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/wx/WxResources.h"
#include "resources/ResourceIds.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/WxWait.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs its script of reports on a worker thread; a job that waits for a cancel sends -1 once
// Cancel was called.
class ScriptedManager final : public CPublishManagerBase {
public:
    ~ScriptedManager() override { Join(); }
    std::string Preview() override {
        ++previews;
        Run();
        return "\\tmp\\vxt1\\Brimscope_preview.html";
    }
    void Publish() override {
        ++publishes;
        Run();
    }
    void SetProjectFile(std::string) override {}
    void SetDocument(const CVirtualTourType&) override {}
    void SetOwnerWindow(platform::ui::WindowHandle owner) override { this->owner = owner; }
    void Cancel() override { ++cancels; }
    void SetProgressListener(CProgressListener* listener) override { m_listener = listener; }
    void Join() {
        if (m_worker.joinable()) m_worker.join();
    }

    // Refused: the one -1 comes at once, on the calling thread.
    bool refuse = false;
    std::vector<int> reports;  // sent by the worker
    bool waitForCancel = false;
    std::atomic<int> cancels{0};
    int previews = 0;
    int publishes = 0;
    platform::ui::WindowHandle owner = nullptr;

private:
    void Run() {
        if (refuse) {
            m_listener->OnProgress(-1, "Publish interrupted!");
            return;
        }
        m_worker = std::thread([this] {
            for (const int percent : reports)
                m_listener->OnProgress(percent, "step " + std::to_string(percent));
            if (!waitForCancel) return;
            while (cancels.load() == 0) std::this_thread::yield();
            m_listener->OnProgress(-1, "cancelled");
        });
    }

    CProgressListener* m_listener = nullptr;
    std::thread m_worker;
};

class PublishProgressDlg : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(bvtest::WxEnvironment::Started()) << "no display for the toolkit";
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
        dialog = new CPublishProgressDlg();
        dialog->SetManager(&manager);
    }
    void TearDown() override {
        manager.Join();
        if (dialog) dialog->Destroy();
        bvtest::Flush();
        platform::resources::SetCurrentResourceLibrary(nullptr);
    }
    std::string Percent() const {
        return bvwx::Utf8(
            bvwx::Control<wxStaticText>(*dialog, res::kPublishProgressPercent).GetLabel());
    }
    // A key as the toolkit first hands it round.
    void Key(int code) {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = code;
        key.SetEventObject(dialog);
        dialog->GetEventHandler()->ProcessEvent(key);
    }

    ScriptedManager manager;
    CPublishProgressDlg* dialog = nullptr;
};

TEST_F(PublishProgressDlg, TheLastReportOfTheWorkerEndsItWithSuccess) {
    manager.reports = {0, 25, 96, 100};
    dialog->ShowModal();
    EXPECT_TRUE(dialog->GetSucceeded());
    EXPECT_EQ(manager.publishes, 1);
    EXPECT_EQ(manager.owner, static_cast<wxWindow*>(dialog));
    EXPECT_EQ(Percent(), "100%");
    EXPECT_EQ(
        bvwx::Utf8(bvwx::Control<wxStaticText>(*dialog, res::kPublishProgressStep).GetLabel()),
        "step 100");
}

TEST_F(PublishProgressDlg, ARefusedJobEndsItAtOnceWithoutSuccess) {
    manager.refuse = true;
    dialog->ShowModal();
    EXPECT_FALSE(dialog->GetSucceeded());
    EXPECT_EQ(Percent(), "0%");
}

TEST_F(PublishProgressDlg, APreviewKeepsItsPageAndTitle) {
    manager.reports = {50, 100};
    dialog->SetPreview(true);
    dialog->ShowModal();
    EXPECT_TRUE(dialog->GetSucceeded());
    EXPECT_EQ(manager.previews, 1);
    EXPECT_EQ(dialog->GetPreviewPage(), "\\tmp\\vxt1\\Brimscope_preview.html");
    EXPECT_EQ(dialog->GetTitle(), bvwx::String(res::kStrPreviewTitle));
}

// Enter, the close box and the cancel button leave it open; only the job's -1 after the cancel
// ends it.
struct CancelCase {
    const char* name;
    std::function<void(PublishProgressDlg&)> cancel;
};
class PublishProgressDlgCancel : public PublishProgressDlg,
                                 public ::testing::WithParamInterface<CancelCase> {};
TEST_P(PublishProgressDlgCancel, AsksTheJobToStopAndWaitsForItsEnd) {
    manager.reports = {0, 25};
    manager.waitForCancel = true;
    bool stillOpen = false;
    dialog->CallAfter([&] {
        ASSERT_TRUE(bvtest::PumpUntil([&] { return Percent() == "25%"; }));
        Key(WXK_RETURN);
        bvtest::Flush();
        stillOpen = dialog->IsModal() && manager.cancels.load() == 0;
        GetParam().cancel(*this);
    });
    dialog->ShowModal();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(manager.cancels.load(), 1);
    EXPECT_FALSE(dialog->GetSucceeded());
    EXPECT_EQ(Percent(), "25%");
}
INSTANTIATE_TEST_SUITE_P(
    Ways, PublishProgressDlgCancel,
    ::testing::Values(CancelCase{"cancel_button",
                                 [](PublishProgressDlg& t) {
                                     wxCommandEvent click(
                                         wxEVT_BUTTON, bvwx::ToWxId(res::kPublishProgressCancel));
                                     click.SetEventObject(t.dialog);
                                     t.dialog->GetEventHandler()->ProcessEvent(click);
                                 }},
                      CancelCase{"escape", [](PublishProgressDlg& t) { t.Key(WXK_ESCAPE); }},
                      CancelCase{"close_box", [](PublishProgressDlg& t) { t.dialog->Close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
