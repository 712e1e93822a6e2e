/*
 * Drives the scripted surfaces with a clock that moves only when told to. Advance moves it and
 * fires due timers, while Sleep moves it and leaves them pending. Surfaces report to a client that
 * writes each event as a line of text, so one comparison checks both order and time. The last test
 * covers what a surface records and the failures that can be scripted.
 */
#include "platform/ui/ScriptedSurfaces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ui::ScriptedSurfaces;

// Several clients may share one list, which shows the order of events across surfaces. The clock
// and the list are held by reference and must outlive the client.
struct Log final : platform::ui::SurfaceClient {
    Log(ScriptedSurfaces& clock, std::string name, std::vector<std::string>& lines)
        : clock(clock),
          name(std::move(name)),
          lines(lines) {}
    void OnTimer(int id) override {
        lines.push_back(name + ":" + std::to_string(id) + "@" + std::to_string(clock.TickCount()));
    }
    void OnFocusLost() override { lines.push_back(name + ":focus lost"); }
    ScriptedSurfaces& clock;
    std::string name;
    std::vector<std::string>& lines;
};

TEST(ScriptedSurfaces, DueTimersFireInTimeOrderAcrossSurfaces) {
    ScriptedSurfaces services(0);
    std::vector<std::string> lines;
    Log a(services, "a", lines);
    Log b(services, "b", lines);
    auto first = services.CreateSurface(nullptr, {0, 0, 10, 10}, a);
    auto second = services.CreateSurface(nullptr, {0, 0, 10, 10}, b);
    first->StartTimer(1, 20);
    second->StartTimer(7, 30);
    services.Advance(60);
    // Periods 20 and 30 are due at 20, 40, 60 and at 30, 60. Each line shows its own due time and
    // not the final 60, so the clock steps from timer to timer. At 60 both are due, and the
    // surface created first goes first.
    EXPECT_EQ(lines, (std::vector<std::string>{"a:1@20", "b:7@30", "a:1@40", "a:1@60", "b:7@60"}));
    EXPECT_EQ(services.TickCount(), 60u);
}

TEST(ScriptedSurfaces, SleepMovesTheClockWithoutFiringAndLateTimersCoalesce) {
    ScriptedSurfaces services(100);
    std::vector<std::string> lines;
    Log a(services, "a", lines);
    auto surface = services.CreateSurface(nullptr, {0, 0, 10, 10}, a);
    surface->StartTimer(1, 20);
    // The timer was first due at 120, so by 1100 fifty periods have passed; they are not made up
    // for one by one.
    services.Sleep(1000);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(services.TickCount(), 1100u);
    EXPECT_EQ(services.SleptMs(), 1000);
    // Moves the clock to 1125, which leaves room for the firing at 1120 but not for one at 1140.
    services.Advance(25);
    // One late firing at once, then the period runs from there.
    EXPECT_EQ(lines, (std::vector<std::string>{"a:1@1100", "a:1@1120"}));
    surface->StopTimer(1);
    services.Advance(100);
    EXPECT_EQ(lines.size(), 2u);
}

TEST(ScriptedSurfaces, RecordsPresentsCaptureFocusCursorAndWarps) {
    ScriptedSurfaces services(5);
    std::vector<std::string> lines;
    Log a(services, "a", lines);
    Log b(services, "b", lines);
    auto one = services.CreateSurface(nullptr, {0, 0, 4, 3}, a);
    auto two = services.CreateSurface(nullptr, {0, 0, 4, 3}, b);
    // Surfaces are listed in the order of creation, so this is the recording side of the surface
    // that `one` drives.
    auto& scripted = *services.Surfaces()[0];
    platform::gfx::Bitmap frame(4, 3, 0x123456);
    one->Present(frame, platform::ui::PresentMode::Now);
    ASSERT_EQ(scripted.PresentCount(), 1);
    EXPECT_EQ(scripted.Presents()[0].mode, platform::ui::PresentMode::Now);
    EXPECT_EQ(scripted.Presents()[0].tick, 5u);
    EXPECT_EQ(scripted.LastFrame(), frame);
    one->SetFocus();
    two->SetFocus();
    EXPECT_FALSE(one->HasFocus());
    // Only the surface that loses the focus is told; taking it when nobody had it writes no line.
    EXPECT_EQ(lines, std::vector<std::string>{"a:focus lost"});
    one->CaptureMouse();
    EXPECT_TRUE(one->HasCapture());
    one->SetCursor(1234);
    EXPECT_EQ(scripted.Cursor(), 1234u);
    scripted.SetWarpRefused(true);
    // A refused warp returns false and leaves the pointer where it was, at the origin.
    EXPECT_FALSE(one->WarpPointer(2, 2));
    EXPECT_EQ(one->GetPointerPosition(), (platform::gfx::Point{0, 0}));
    // Makes the next creation return null, so callers can be tested against a surface that can't
    // be made.
    services.FailNextCreate();
    EXPECT_EQ(services.CreateSurface(nullptr, {0, 0, 1, 1}, a), nullptr);
}

}  // namespace
