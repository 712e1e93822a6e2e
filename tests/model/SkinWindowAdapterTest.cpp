/*
 * Checks that a SkinWindowAdapter, once installed through ScopedSkinWindow, answers
 * CurrentSkinWindow calls from a window and canvas it only borrows. The installation lasts as long
 * as the scope object, and with none installed InstalledSkinWindow gives null while
 * CurrentSkinWindow ends the process.
 */
#include "model/SkinWindowAdapter.h"

#include "tests/model/support/FakeEditor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Stands for the window control: the adapter reads it afresh at every call.
struct Window {
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    std::string GetTitle() const { return title; }
    platform::gfx::Color GetVScrollbarColor() const { return color; }
    std::string GetVScrollbarImage() const { return image; }

    int width = 400;
    int height = 300;
    std::string title = "Harbour";
    platform::gfx::Color color = 0x123456;
    std::string image = "\\bar.gif";
};

TEST(SkinWindowAdapter, AnswersFromTheWindowAndCanvasItBorrowsWhileInstalled) {
    Window window;
    modeltest::FakeCanvas canvas;
    SkinWindowAdapter<Window> adapter(window, canvas);
    ASSERT_EQ(InstalledSkinWindow(), nullptr);
    {
        ScopedSkinWindow install(adapter);
        // Changed after the adapter was built and installed, so values copied at either point
        // would fail the checks below.
        window.width = 0;
        window.title = "Pier";
        EXPECT_EQ(CurrentSkinWindow().GetWidth(), 0);
        EXPECT_EQ(CurrentSkinWindow().GetHeight(), 300);
        EXPECT_EQ(CurrentSkinWindow().GetTitle(), "Pier");
        EXPECT_EQ(CurrentSkinWindow().GetVScrollbarColor(), 0x123456u);
        EXPECT_EQ(CurrentSkinWindow().GetVScrollbarImage(), "\\bar.gif");
        // Addresses are compared to show that the same canvas comes back, not a copy.
        EXPECT_EQ(&CurrentSkinWindow().GetSkinCanvas(), &canvas);
    }
    EXPECT_EQ(InstalledSkinWindow(), nullptr);
}

TEST(SkinWindowDeathTest, AskingWithNoneInstalledIsAProgrammerError) {
    ASSERT_EQ(InstalledSkinWindow(), nullptr);
    // The process must die with a message that contains these words.
    EXPECT_DEATH(CurrentSkinWindow(), "skin window");
}

}  // namespace
