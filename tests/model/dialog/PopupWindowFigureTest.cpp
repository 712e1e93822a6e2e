#include "model/dialog/CPopupWindowFigure.h"

#include "model/CElementVisitor.h"
#include "model/property/CPropValue.h"
#include "platform/gfx/DrawContext.h"
#include "resources/ResourceIds.h"
#include "tests/model/support/SkinControlEnvironment.h"
#include "tests/model/support/SkinExport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace gfx = platform::gfx;
using gfx::Bitmap;
using gfx::Color;
using gfx::DrawContext;
using gfx::Rect;
using modeltest::Text;

constexpr Color kBack = gfx::Rgb(9, 8, 7);
constexpr Color kSkin = gfx::Rgb(40, 50, 60);  // the skin canvas's snapshot
constexpr Color kTitle = 0x00FF00;
constexpr Color kBorder = 0x0000FF;

class PopupWindowFigure : public ::testing::Test {
protected:
    PopupWindowFigure() { m_env.services.skinCanvas.backColor = kSkin; }

    // As the applet-options dialog makes it: from a prototype at (x, y), sized and locked.
    std::unique_ptr<CPopupWindowFigure> Make(int x, int y, int width, int height) {
        std::unique_ptr<CFigure> figure = CPopupWindowFigure().CreateAt(x, y);
        figure->SetWidth(width);
        figure->SetHeight(height);
        figure->ToggleLock();
        figure->LoadPicture();
        return std::unique_ptr<CPopupWindowFigure>(
            static_cast<CPopupWindowFigure*>(figure.release()));
    }
    Bitmap Draw(CPopupWindowFigure& figure, int width = 210, int height = 160) {
        Bitmap bmp(width, height, kBack);
        DrawContext dc(bmp);
        figure.Paint(dc);
        return bmp;
    }

    modeltest::SkinControlEnvironment m_env;
};

TEST_F(PopupWindowFigure, IsNoSkinControlAndStartsWithItsDefaults) {
    const auto prototype = std::make_unique<CPopupWindowFigure>();
    const std::unique_ptr<CFigure> figure = prototype->CreateAt(3, 4);
    EXPECT_EQ(static_cast<const CElement&>(*figure).GetRect(), (Rect{3, 4, 53, 54}));
    EXPECT_EQ(figure->GetDisplayName(), Text(res::kStrPopupWindowName));
    EXPECT_EQ(prototype->GetBorderColor(), kBorder);
    EXPECT_EQ(prototype->GetTitleColor(), kTitle);
    EXPECT_EQ(prototype->GetCloseButtonImage(), Text(res::kStrDefaultImage));
    EXPECT_EQ(prototype->GetCloseButtonMOImage(), Text(res::kStrDefaultImage));
    EXPECT_EQ(prototype->GetCloseButtonMDImage(), Text(res::kStrDefaultImage));
    CElementVisitorTrue visitor;
    EXPECT_FALSE(figure->Accept(visitor));
    EXPECT_EQ(figure->CloneAt(0, 0), nullptr);
    EXPECT_EQ(modeltest::ExportOutline(prototype->ExportSkinElement("\\a.vtp")), "");
}

TEST_F(PopupWindowFigure, At200By150DrawsTitleBarFrameSkinPictureAndCloseButton) {
    const auto figure = Make(0, 0, 200, 150);
    const Bitmap bmp = Draw(*figure);
    // The skin snapshot, stretched into the frame.
    EXPECT_EQ(modeltest::BoxOf(bmp, kSkin), (Rect{1, 21, 198, 148}));
    EXPECT_EQ(modeltest::CountOf(bmp, kSkin), 197 * 127);
    // The title bar's inside, in the caller's pen outline, with the close button over it.
    EXPECT_EQ(modeltest::BoxOf(bmp, kTitle), (Rect{1, 1, 199, 19}));
    EXPECT_EQ(bmp.GetPixel(0, 0), 0x000000u);
    EXPECT_EQ(bmp.GetPixel(179, 10), kTitle);
    for (int y = 1; y < 19; ++y)
        for (int x = 180; x < 198; ++x) ASSERT_NE(bmp.GetPixel(x, y), kTitle) << x << "," << y;
    // The frame's two-pixel border in the border colour.
    EXPECT_EQ(bmp.GetPixel(0, 100), kBorder);
    EXPECT_EQ(bmp.GetPixel(199, 100), kBorder);
    EXPECT_EQ(bmp.GetPixel(100, 149), kBorder);
    EXPECT_EQ(bmp.GetPixel(205, 100), kBack);
}

TEST_F(PopupWindowFigure, AnUnreadableCloseButtonLeavesTheTitleBarWhole) {
    const auto figure = Make(0, 0, 200, 150);
    figure->SetCloseButtonImage(modeltest::Picture("missing.png"));
    figure->LoadPicture();
    const Bitmap bmp = Draw(*figure);
    for (int y = 1; y < 19; ++y)
        for (int x = 180; x < 198; ++x) ASSERT_EQ(bmp.GetPixel(x, y), kTitle) << x << "," << y;
}

TEST_F(PopupWindowFigure, CentresTheSkinTitleAndLetsAWideOneRunPastItsLeftEdge) {
    m_env.services.windowControl.SetTitle("Harbour");
    const auto figure = Make(0, 0, 200, 150);
    Bitmap bmp = Draw(*figure);
    int inkLeft = 200, inkRight = 0;
    for (int y = 1; y < 19; ++y)
        for (int x = 1; x < 179; ++x)
            if (bmp.GetPixel(x, y) == 0x000000u) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    ASSERT_LT(inkLeft, inkRight);
    EXPECT_LE(std::abs((inkLeft + inkRight) / 2 - 100), 2);

    m_env.services.windowControl.SetTitle("A skin window title far wider than the figure");
    const auto narrow = Make(60, 0, 40, 60);
    bmp = Draw(*narrow);
    int outside = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) outside += bmp.GetPixel(x, y) != kBack;
    EXPECT_GT(outside, 0);
}

// A file may place the window or size it at the end of the int range, as a typed value of
// 2147483647 leaves it: it is drawn without a sum wrapping round (the sanitizer run stops at
// one), so nothing of it lands at the far left, and what shows is what its place gives.
constexpr int kFar = 2147483647;

struct FarWindowCase {
    const char* name;
    int left, top, width, height;
    bool inWindow;  // the figure's top-left corner lies in the 210 x 160 bitmap
};

class PopupWindowFigureFar : public PopupWindowFigure,
                             public ::testing::WithParamInterface<FarWindowCase> {};

TEST_P(PopupWindowFigureFar, IsDrawnWithoutWrapping) {
    const FarWindowCase& c = GetParam();
    const auto figure = Make(c.left, c.top, 50, 50);
    figure->SetRect(c.left, c.top, c.width, c.height);
    const Bitmap bmp = Draw(*figure);
    if (!c.inWindow) {
        EXPECT_EQ(bmp, Bitmap(210, 160, kBack)) << "nothing of it is in the bitmap";
        return;
    }
    // The title bar and the skin picture run to the bitmap's edge on the far side; the close
    // button, at the far right end, is past it. The bar is read left of the centred title,
    // whose text is drawn in the context's own modes.
    const bool wide = c.width == kFar;
    const bool tall = c.height == kFar;
    EXPECT_EQ(bmp.GetPixel(c.left + 5, c.top + 10), kTitle);
    EXPECT_EQ(bmp.GetPixel(209, c.top + 10), wide ? kTitle : kBack);
    EXPECT_EQ(bmp.GetPixel(100, 100), kSkin);
    EXPECT_EQ(bmp.GetPixel(209, 100), wide ? kSkin : kBack);
    EXPECT_EQ(bmp.GetPixel(100, 159), tall ? kSkin : kBack);
}

INSTANTIATE_TEST_SUITE_P(Table, PopupWindowFigureFar,
                         ::testing::Values(FarWindowCase{"x", kFar, 0, 200, 150, false},
                                           FarWindowCase{"y", 0, kFar, 200, 150, false},
                                           FarWindowCase{"width", 10, 0, kFar, 150, true},
                                           FarWindowCase{"height", 0, 10, 200, kFar, true},
                                           FarWindowCase{"width_and_height", 10, 10, kFar, kFar,
                                                         true},
                                           FarWindowCase{"all", kFar, kFar, kFar, kFar, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupWindowFigure, FillsSevenEditableRowsAndAppliesThem) {
    const auto figure = Make(0, 0, 200, 150);  // locked, as the dialog leaves it
    figure->FillProperties();
    EXPECT_EQ(
        modeltest::ShownLabels(m_env.wnd),
        modeltest::Labels({res::kStrPopupBorderGroup, res::kStrPopupBorderColorLabel,
                           res::kStrPopupBorderDragColorLabel, res::kStrPopupTitleGroup,
                           res::kStrPopupTitleColorLabel, res::kStrPopupTitleDragColorLabel,
                           res::kStrPopupCloseGroup, res::kStrPopupCloseImageLabel,
                           res::kStrPopupCloseMOImageLabel, res::kStrPopupCloseMDImageLabel}));
    for (const CPropItem* row : m_env.wnd.Rows().GetShown()) {
        EXPECT_FALSE(row->IsReadOnly()) << row->GetLabel();
        if (row->IsGroup()) {
            EXPECT_TRUE(row->GetDescription().empty()) << row->GetLabel();
        }
    }
    CPropItem* close = modeltest::RowOf(m_env.wnd, res::kStrPopupCloseImageLabel);
    EXPECT_EQ(close->GetText(), Text(res::kStrDefaultImage));
    EXPECT_EQ(close->GetResetKind(), CPropItem::kResetDefaultImage);

    const std::vector<std::pair<unsigned, Color>> colours = {
        {res::kStrPopupBorderColorLabel, 0x000001},
        {res::kStrPopupBorderDragColorLabel, 0x000002},
        {res::kStrPopupTitleColorLabel, 0x000003},
        {res::kStrPopupTitleDragColorLabel, 0x000004}};
    for (const auto& [label, colour] : colours)
        modeltest::RowOf(m_env.wnd, label)->GetValue()->SetColor(colour);
    close->GetValue()->SetText(modeltest::Picture("missing.png"));
    modeltest::RowOf(m_env.wnd, res::kStrPopupCloseMOImageLabel)->GetValue()->SetText("\\mo.gif");
    modeltest::RowOf(m_env.wnd, res::kStrPopupCloseMDImageLabel)->GetValue()->SetText("\\md.gif");
    figure->ApplyProperties();
    EXPECT_EQ(figure->GetBorderColor(), 0x000001u);
    EXPECT_EQ(figure->GetBorderDragColor(), 0x000002u);
    EXPECT_EQ(figure->GetTitleColor(), 0x000003u);
    EXPECT_EQ(figure->GetTitleDragColor(), 0x000004u);
    EXPECT_EQ(figure->GetCloseButtonImage(), modeltest::Picture("missing.png"));
    EXPECT_EQ(figure->GetCloseButtonMOImage(), "\\mo.gif");
    EXPECT_EQ(figure->GetCloseButtonMDImage(), "\\md.gif");
    // LoadPicture ran: the unreadable path leaves no close button.
    const Bitmap bmp = Draw(*figure);
    EXPECT_EQ(bmp.GetPixel(188, 10), 0x000003u);
}

}  // namespace
