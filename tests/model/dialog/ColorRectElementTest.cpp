/*
 * Tests CColorRectElement, the bar shown by the progress-bar editor: its painting, its property
 * rows and the way back from edited rows to the element. FillProperties shows the rows in the
 * environment's property window, the test edits them there, and ApplyProperties carries the values
 * to the element and asks its canvas to load the background. The rows are addressed by position,
 * so their order matters throughout.
 */
#include "model/dialog/CColorRectElement.h"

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
constexpr Color kBar = gfx::Rgb(200, 10, 20);

class ColorRectElement : public ::testing::Test {
protected:
    // As the progress-bar editor makes it.
    std::unique_ptr<CColorRectElement> Make(int x, int y, int width, int height) {
        std::unique_ptr<CFigure> figure = CColorRectElement().CreateAt(x, y);
        figure->SetWidth(width);
        figure->SetHeight(height);
        // Ownership moves from the base pointer to the derived one. The cast is unchecked and
        // relies on CreateAt having made a CColorRectElement.
        auto element =
            std::unique_ptr<CColorRectElement>(static_cast<CColorRectElement*>(figure.release()));
        element->SetColor(kBar);
        element->SetImagePath(modeltest::Picture("pic_5x3.png"));
        // The path names a real file, so that 5 x 3 picture is loaded and not the built-in one.
        element->GetPicture().LoadFileOrResource(element->GetImagePath(), res::kLoadingWaitGif);
        // The canvas belongs to the fixture, which outlives the elements made inside a test.
        element->SetCanvas(&m_canvas);
        return element;
    }

    modeltest::SkinControlEnvironment m_env;
    modeltest::FakeCanvas m_canvas;
};

TEST_F(ColorRectElement, IsNoSkinControlAndFillsItsRectangle) {
    const std::unique_ptr<CFigure> created = CColorRectElement().CreateAt(3, 4);
    // A new element is 50 x 50: 3 + 50 = 53 and 4 + 50 = 54.
    EXPECT_EQ(static_cast<const CElement&>(*created).GetRect(), (Rect{3, 4, 53, 54}));
    EXPECT_EQ(created->GetDisplayName(), Text(res::kStrProgressBarName));
    CElementVisitorTrue visitor;
    EXPECT_FALSE(created->Accept(visitor));
    EXPECT_EQ(created->CloneAt(0, 0), nullptr);

    const auto element = Make(2, 3, 6, 4);
    Bitmap bmp(12, 10, kBack);
    DrawContext dc(bmp);
    element->Paint(dc);
    EXPECT_EQ(modeltest::BoxOf(bmp, kBar), (Rect{2, 3, 8, 7}));
    // The box is 6 x 4 = 24 pixels, so an equal count means it has no holes.
    EXPECT_EQ(modeltest::CountOf(bmp, kBar), 24);
}

// One zero side is enough to suppress painting, whatever the other side is.
TEST_F(ColorRectElement, ARectangleOfSize0DrawsNothing) {
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{0, 4}, {6, 0}, {0, 0}}) {
        const auto element = Make(2, 3, width, height);
        Bitmap bmp(12, 10, kBack);
        DrawContext dc(bmp);
        element->Paint(dc);
        EXPECT_EQ(bmp, Bitmap(12, 10, kBack)) << width << "x" << height;
    }
}

TEST_F(ColorRectElement, ShowsTheWindowRowsReadOnlyAndTheBarRowsEditable) {
    // Set before FillProperties, which puts the window's size into the rows.
    m_env.services.windowControl.SetWidth(500);
    m_env.services.windowControl.SetHeight(375);
    const auto element = Make(10, 20, 30, 8);
    element->FillProperties();
    const std::vector<CPropItem*>& rows = m_env.wnd.Rows().GetShown();
    EXPECT_EQ(
        modeltest::ShownLabels(m_env.wnd),
        modeltest::Labels(
            {res::kStrBarWindowGroup, res::kStrBarWindowWidthLabel, res::kStrBarWindowHeightLabel,
             res::kStrBarWindowColorLabel, res::kStrBarImageGroup, res::kStrBarImageLabel,
             res::kStrBarImageWidthLabel, res::kStrBarImageHeightLabel, res::kStrBarGroup,
             res::kStrBarXLabel, res::kStrBarYLabel, res::kStrBarWidthLabel,
             res::kStrBarHeightLabel, res::kStrBarColorLabel}));
    // Stops the test here if the count is wrong, because rows up to index 13 are read next. Rows
    // 0, 4 and 8 are the group headings.
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[1]->GetInt(), 500);
    EXPECT_EQ(rows[2]->GetInt(), 375);
    EXPECT_EQ(rows[3]->GetColor(), CColorRectElement::kWindowColor);
    EXPECT_EQ(rows[5]->GetText(), modeltest::Picture("pic_5x3.png"));
    EXPECT_EQ(rows[5]->GetResetKind(), CPropItem::kResetDefaultImage);
    // The image size rows show the loaded picture's own size, 5 x 3.
    EXPECT_EQ(rows[6]->GetInt(), 5);
    EXPECT_EQ(rows[7]->GetInt(), 3);
    EXPECT_EQ(rows[9]->GetInt(), 10);
    EXPECT_EQ(rows[12]->GetInt(), 8);
    EXPECT_EQ(rows[13]->GetColor(), kBar);
    // Read-only are the window rows 1 to 3 and the image size rows 6 and 7. The group headings
    // count as not read-only.
    const std::vector<bool> readOnly = {false, true,  true,  true,  false, false, true,
                                        true,  false, false, false, false, false, false};
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->IsReadOnly(), readOnly[i]) << rows[i]->GetLabel();
}

TEST_F(ColorRectElement, DeleteOnTheImageRowGivesTheBuiltInPictureAndAsksTheCanvasForTheText) {
    const auto element = Make(10, 20, 30, 8);
    element->FillProperties();
    const std::vector<CPropItem*>& rows = m_env.wnd.Rows().GetShown();
    // Resetting puts the default-image text in the row. The element takes it over only in
    // ApplyProperties.
    rows[5]->ResetValue();
    rows[9]->GetValue()->SetText("4");
    rows[10]->GetValue()->SetText("6");
    rows[11]->GetValue()->SetText("-7");
    rows[12]->GetValue()->SetText("9");
    rows[13]->GetValue()->SetColor(0x123456);
    element->ApplyProperties();

    // Loaded separately for comparison, so the test doesn't depend on the built-in picture's
    // actual size.
    COlePicture builtIn;
    ASSERT_TRUE(builtIn.LoadFromResource(res::kLoadingWaitGif, "GIF"));
    EXPECT_EQ(element->GetImagePath(), Text(res::kStrDefaultImage));
    EXPECT_EQ(element->GetPicture().GetWidth(), builtIn.GetWidth());
    // ApplyProperties also refreshes the two size rows, which until then held 5 and 3.
    EXPECT_EQ(rows[6]->GetInt(), builtIn.GetWidth());
    EXPECT_EQ(rows[7]->GetInt(), builtIn.GetHeight());
    // The right edge is 4 + 0 = 4 and the bottom is 6 + 9 = 15.
    EXPECT_EQ(element->GetRect(), (Rect{4, 6, 4, 15}));  // a negative width becomes 0
    EXPECT_EQ(element->GetColor(), 0x123456u);
    EXPECT_EQ(m_canvas.backImage, Text(res::kStrDefaultImage));
    // Comparing the whole list also proves that the background is requested just once.
    EXPECT_EQ(m_canvas.calls,
              (std::vector<std::string>{"LoadBackground " + Text(res::kStrDefaultImage)}));
}

}  // namespace
