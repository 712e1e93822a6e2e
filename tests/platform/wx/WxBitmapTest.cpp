/*
 * Checks the way from the program's own bitmap to the toolkit, first as a converted wxBitmap and
 * then as a window that paints through a callback. Both tests need a started toolkit and fail
 * without one. The window test has to run the event loop, since painting happens only while events
 * are handled.
 */
#include "platform/wx/WxBitmap.h"

#include "tests/support/WxTestEnvironment.h"
#include "tests/support/WxWait.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>

namespace {

using platform::gfx::Bitmap;
using platform::gfx::Rgb;

using bvtest::WxEnvironment;

TEST(ToWxBitmap, KeepsEveryPixelTopDown) {
    ASSERT_TRUE(WxEnvironment::Started());
    Bitmap bmp(3, 2);
    // The colored pixels are placed unevenly and differ in their channels, so a flipped row order,
    // a mirrored row or swapped red and blue would fail.
    bmp.SetPixel(0, 0, Rgb(255, 0, 0));
    bmp.SetPixel(2, 0, Rgb(0, 0, 255));
    bmp.SetPixel(1, 1, Rgb(10, 20, 30));
    const wxImage image = platform::gfx::ToWxBitmap(bmp).ConvertToImage();
    ASSERT_EQ(image.GetWidth(), 3);
    ASSERT_EQ(image.GetHeight(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const platform::gfx::Color c = bmp.GetPixel(x, y);
            EXPECT_EQ(image.GetRed(x, y), platform::gfx::RedOf(c)) << x << "," << y;
            EXPECT_EQ(image.GetGreen(x, y), platform::gfx::GreenOf(c)) << x << "," << y;
            EXPECT_EQ(image.GetBlue(x, y), platform::gfx::BlueOf(c)) << x << "," << y;
        }
    }
    // A bitmap without pixels converts to an invalid wxBitmap, which callers must test with
    // IsOk().
    EXPECT_FALSE(platform::gfx::ToWxBitmap(Bitmap()).IsOk());
}

TEST(BitmapWindow, PainterDrawsAtTheClientSize) {
    ASSERT_TRUE(WxEnvironment::Started());
    auto* frame = new wxFrame(nullptr, wxID_ANY, "host");
    auto* window =
        new platform::gfx::BitmapWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(40, 30));
    int calls = 0;
    window->SetPainter([&calls](platform::gfx::DrawContext& dc) {
        ++calls;
        dc.FillRect({0, 0, 5, 5}, Rgb(0, 128, 0));
    });
    frame->SetClientSize(40, 30);
    frame->Show();
    // Refresh() marks the window as dirty and Update() asks for the paint at once. Both are
    // repeated, because a paint request made before the window is on screen may have no effect.
    bvtest::PumpUntil([&] {
        if (calls == 0) {
            window->Refresh();
            window->Update();
        }
        return calls > 0;
    });
    ASSERT_GT(calls, 0);
    // Asks for the real size, since the window system may not grant the requested 40 by 30.
    const wxSize client = window->GetClientSize();
    EXPECT_EQ(window->GetBitmap().Width(), client.x);
    EXPECT_EQ(window->GetBitmap().Height(), client.y);
    EXPECT_EQ(window->GetBitmap().GetPixel(2, 2), Rgb(0, 128, 0));
    // Deletes the child window along with the frame. The painter refers to the local counter, so
    // the window should not outlive this test.
    frame->Destroy();
    wxTheApp->Yield(true);
}

}  // namespace
