// The toolkit's surfaces run their timers only while they are on the screen: a viewer on a
// hidden page or a viewer that is itself hidden ticks no more until it shows again.

#include "platform/wx/WxSurface.h"

#include "tests/support/WxTestEnvironment.h"
#include "tests/support/WxWait.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <memory>

namespace {

using bvtest::PumpUntil;
using bvtest::WxEnvironment;

constexpr int kTimer = 1;

struct Ticks : platform::ui::SurfaceClient {
    int count = 0;
    void OnTimer(int id) override {
        if (id == kTimer) ++count;
    }
};

// A shown frame with a page panel holding a surface, as the page host holds a page's viewer.
class SurfaceTimers : public ::testing::Test {
protected:
    void SetUp() override {
        if (!WxEnvironment::Started()) GTEST_SKIP() << "no display";
        frame = new wxFrame(nullptr, wxID_ANY, "surfaces", wxDefaultPosition, wxSize(300, 200));
        page = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
        frame->Show();
        ASSERT_TRUE(PumpUntil([&] { return page->IsShownOnScreen(); }));
        surface = services.CreateSurface(page, {10, 10, 60, 60}, ticks);
        ASSERT_NE(surface, nullptr);
    }
    void TearDown() override {
        surface.reset();
        if (frame) frame->Destroy();
        bvtest::Flush();
    }
    // Ticks arrive again: the timer runs and the client hears it at least once more.
    bool Ticking() {
        const int before = ticks.count;
        return PumpUntil([&] { return surface->IsTimerRunning(kTimer) && ticks.count > before; });
    }

    platform::ui::WxSurfaceServices services;
    Ticks ticks;
    wxFrame* frame = nullptr;
    wxPanel* page = nullptr;
    std::unique_ptr<platform::ui::Surface> surface;
};

TEST_F(SurfaceTimers, AHiddenPageStopsItsSurfacesTimerUntilItShowsAgain) {
    surface->Show();
    surface->StartTimer(kTimer, 20);
    ASSERT_TRUE(Ticking());

    page->Hide();
    EXPECT_TRUE(PumpUntil([&] { return !surface->IsTimerRunning(kTimer); }))
        << "the timer of a surface on a hidden page still runs";
    const int stopped = ticks.count;
    page->Show();
    EXPECT_TRUE(Ticking()) << "the timer did not come back with the page";
    EXPECT_GT(ticks.count, stopped);
}

TEST_F(SurfaceTimers, AHiddenSurfaceStartsItsTimerOnlyWhenShown) {
    // A surface is made hidden; the thumbnail viewer stays so.
    surface->StartTimer(kTimer, 20);
    EXPECT_FALSE(surface->IsTimerRunning(kTimer));
    surface->Show();
    EXPECT_TRUE(Ticking());
    surface->Hide();
    EXPECT_TRUE(PumpUntil([&] { return !surface->IsTimerRunning(kTimer); }));
    surface->StopTimer(kTimer);
    surface->Show();
    bvtest::Flush();
    EXPECT_FALSE(surface->IsTimerRunning(kTimer)) << "a stopped timer came back with the surface";
}

}  // namespace
