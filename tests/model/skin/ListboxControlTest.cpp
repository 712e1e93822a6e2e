/*
 * Checks how a list box control is created, painted and edited through the property window. The
 * control takes its font from the services when it is made, and its scroll bar picture from the
 * services' window control. Draw paints onto a fresh bitmap each time, so results can be compared
 * pixel by pixel or as whole bitmaps. The position of the bar has its own table of cases, and the
 * row tests fill the window, edit it and apply it.
 */
#include "model/skin/CListboxControl.h"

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
constexpr Color kRed = 0x0000FF;  // pic_5x3.png, the bar picture
constexpr Color kTrack = modeltest::kScrollbarColor;
constexpr Color kGrey = 0x808080;

class ListboxControl : public ::testing::Test {
protected:
    std::unique_ptr<CListboxControl> Pick(int x, int y) {
        // The temporary prototype is gone after this statement; the created figure does not depend
        // on it.
        std::unique_ptr<CFigure> figure = CListboxControl().CreateAt(x, y);
        figure->InitNew();
        figure->LoadPicture();
        return std::unique_ptr<CListboxControl>(static_cast<CListboxControl*>(figure.release()));
    }
    Bitmap Draw(CListboxControl& control, int width = 120, int height = 120) {
        Bitmap bmp(width, height, kBack);
        DrawContext dc(bmp);
        control.Paint(dc);
        return bmp;
    }

    modeltest::SkinControlEnvironment m_env;
};

TEST_F(ListboxControl, APickedControlHasTheDefaultsAndTheServicesFont) {
    CFontInfo font;
    font.SetName("Serif");
    font.SetSize(120);
    // Must be set before Pick, since the control takes the default font while it is being made.
    m_env.services.defaultFont = font;
    const auto control = Pick(7, 9);
    EXPECT_EQ(control->GetRect(), (Rect{7, 9, 107, 59}));
    EXPECT_EQ(control->GetDisplayName(), Text(res::kStrListboxName));
    EXPECT_EQ(control->GetFont(), font);
    EXPECT_EQ(control->GetTextColor(), modeltest::kDefaultTextColor);
    EXPECT_EQ(control->GetBackColor(), 0xFFFFFFu);
    EXPECT_EQ(control->GetBorderColor(), 0x000000u);
    EXPECT_EQ(control->GetTextMOColor(), 0x0000FFu);
    EXPECT_EQ(control->GetTextMDColor(), 0x800080u);
    // Unlike the image control, a list box offers no copy: CloneAt returns null and callers have
    // to expect that.
    EXPECT_EQ(control->CloneAt(0, 0), nullptr);
}

// The control is given as position and size, the bar as edges with right and bottom exclusive.
struct BarCase {
    const char* name;
    int left, top, width, height;
    Rect bar;  // the bar picture's rectangle, one pixel inside its raised edge
};

class ListboxBar : public ListboxControl, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ListboxBar, SitsAtTheFractionOfTheHeightAndStaysInsideTheControl) {
    const BarCase& c = GetParam();
    m_env.services.windowControl.SetVScrollbarImage(modeltest::Picture("pic_5x3.png"));
    CListboxControl control;
    control.SetRect(c.left, c.top, c.width, c.height);
    control.LoadPicture();
    const Bitmap bmp = Draw(control);
    EXPECT_EQ(modeltest::BoxOf(bmp, kRed), c.bar);
    EXPECT_EQ(modeltest::CountOf(bmp, kRed), c.bar.Width() * c.bar.Height());
    // Everything outside the control must stay background, which shows that the bar and arrows are
    // cut at its edges in the narrow and low cases.
    for (int y = 0; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) {
            const bool inside =
                x >= c.left && x < c.left + c.width && y >= c.top && y < c.top + c.height;
            if (!inside) {
                ASSERT_EQ(bmp.GetPixel(x, y), kBack) << x << "," << y;
            }
        }
    }
}

// The bar runs from trunc(height x 0.382 - 2) for 18 pixels, and the picture lies one pixel
// inside. Height 100 gives 36 to 54, so 37 to 53. Height 10 gives 1 to 19, cut at 10, so 2 to 9.
// The moved control adds its top of 7: 24 to 42, so 25 to 41.
INSTANTIATE_TEST_SUITE_P(
    Geometry, ListboxBar,
    ::testing::Values(
        // trunc(50 x 0.382f - 2.0) = 17, bottom 17 + 18 = 35.
        BarCase{"height_50_bar_17_to_35", 0, 0, 100, 50, {85, 18, 98, 34}},
        BarCase{"height_100", 0, 0, 100, 100, {85, 37, 98, 53}},
        BarCase{"moved_control", 5, 7, 100, 50, {90, 25, 103, 41}},
        // Narrower than 16: the bar starts at the control's left edge, cut at its right.
        BarCase{"narrow_10", 0, 0, 10, 50, {1, 18, 9, 34}},
        // Lower than 18: arrows and bar end at the bottom edge.
        BarCase{"low_10", 0, 0, 100, 10, {85, 2, 98, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListboxControl, DrawsItsBoxAndTrackInTheWindowsScrollBarColour) {
    // This text is not used as a file path; it selects a plain grey bar, whereas a path that fails
    // to load gives no bar.
    m_env.services.windowControl.SetVScrollbarImage(Text(res::kStrDefaultImage));
    CListboxControl control;
    control.SetRect(0, 0, 100, 100);
    control.SetBackColor(0x112233);
    control.SetBorderColor(0x445566);
    control.LoadPicture();
    const Bitmap bmp = Draw(control);
    EXPECT_EQ(bmp.GetPixel(0, 0), 0x445566u);
    EXPECT_EQ(bmp.GetPixel(40, 99), 0x445566u);
    EXPECT_EQ(bmp.GetPixel(40, 80), 0x112233u);
    EXPECT_EQ(bmp.GetPixel(91, 27), kTrack);  // between the up arrow and the bar
    EXPECT_EQ(bmp.GetPixel(91, 70), kTrack);  // between the bar and the down arrow
    // The default-image text gives a grey bar.
    for (int y = 37; y < 53; ++y)
        for (int x = 85; x < 98; ++x) ASSERT_EQ(bmp.GetPixel(x, y), kGrey) << x << "," << y;

    // No LoadPicture follows, yet the next drawing changes: the scroll bar picture is looked up
    // during painting, not kept by the control.
    m_env.services.windowControl.SetVScrollbarImage(modeltest::Picture("missing.png"));
    const Bitmap noBar = Draw(control);
    EXPECT_EQ(noBar.GetPixel(91, 45), kTrack);  // no bar drawn over the track
}

TEST_F(ListboxControl, AFontTakesEffectOnlyThroughLoadPicture) {
    auto control = Pick(0, 0);
    const Bitmap before = Draw(*control);
    CFontInfo big;
    big.SetSize(240);
    big.SetBold(true);
    control->SetFont(big);
    // SetFont only stores the font. The drawing still uses the one made by the last LoadPicture,
    // so the two bitmaps are equal until it runs again.
    EXPECT_EQ(Draw(*control), before);
    control->LoadPicture();
    EXPECT_NE(Draw(*control), before);
}

TEST_F(ListboxControl, FillsTwoGroupsAndAppliesEveryRowThenRemakesTheFont) {
    auto control = Pick(7, 9);
    control->FillProperties();
    EXPECT_EQ(modeltest::ShownLabels(m_env.wnd),
              modeltest::Labels({res::kStrPlacementGroup, res::kStrPositionGroup, res::kStrXLabel,
                                 res::kStrYLabel, res::kStrSizeGroup, res::kStrWidthLabel,
                                 res::kStrHeightLabel, res::kStrGeneralGroup,
                                 res::kStrListboxBackColorLabel, res::kStrListboxFontLabel,
                                 res::kStrListboxTextColorLabel, res::kStrListboxMOColorLabel,
                                 res::kStrListboxMDColorLabel, res::kStrListboxBorderColorLabel}));
    EXPECT_EQ(modeltest::RowOf(m_env.wnd, res::kStrSizeGroup)->GetDescription(),
              Text(res::kStrListboxSizeDescription));
    // The pointer is used again further down, which works because the window is not refilled in
    // between.
    CPropItem* font = modeltest::RowOf(m_env.wnd, res::kStrListboxFontLabel);
    EXPECT_EQ(font->GetValue()->GetKind(), CPropValue::kEditorFont);
    EXPECT_EQ(font->GetDisplayKind(), CPropItem::kDisplayTextOrFont);
    EXPECT_EQ(font->GetValue()->GetFont(), control->GetFont());

    const Bitmap before = Draw(*control);
    modeltest::RowOf(m_env.wnd, res::kStrXLabel)->GetValue()->SetText("1");
    modeltest::RowOf(m_env.wnd, res::kStrYLabel)->GetValue()->SetText("2");
    modeltest::RowOf(m_env.wnd, res::kStrWidthLabel)->GetValue()->SetText("90");
    modeltest::RowOf(m_env.wnd, res::kStrHeightLabel)->GetValue()->SetText("60");
    // Each row gets its own colour, so two rows read into the wrong properties would be noticed.
    const std::vector<std::pair<unsigned, Color>> colours = {
        {res::kStrListboxBackColorLabel, 0x000001},
        {res::kStrListboxTextColorLabel, 0x000002},
        {res::kStrListboxMOColorLabel, 0x000003},
        {res::kStrListboxMDColorLabel, 0x000004},
        {res::kStrListboxBorderColorLabel, 0x000005}};
    for (const auto& [label, colour] : colours)
        modeltest::RowOf(m_env.wnd, label)->GetValue()->SetColor(colour);
    CFontInfo big;
    big.SetSize(240);
    font->GetValue()->SetFont(big);
    control->ApplyProperties();
    // The rows hold position and size; as edges that is 1 + 90 = 91 and 2 + 60 = 62.
    EXPECT_EQ(control->GetRect(), (Rect{1, 2, 91, 62}));
    EXPECT_EQ(control->GetBackColor(), 0x000001u);
    EXPECT_EQ(control->GetTextColor(), 0x000002u);
    EXPECT_EQ(control->GetTextMOColor(), 0x000003u);
    EXPECT_EQ(control->GetTextMDColor(), 0x000004u);
    EXPECT_EQ(control->GetBorderColor(), 0x000005u);
    EXPECT_EQ(control->GetFont(), big);

    control->ToggleLock();
    control->FillProperties();
    for (unsigned id :
         {res::kStrXLabel, res::kStrYLabel, res::kStrWidthLabel, res::kStrHeightLabel})
        EXPECT_TRUE(modeltest::RowOf(m_env.wnd, id)->IsReadOnly()) << Text(id);
    // The lock covers placement only; the font row stays editable.
    EXPECT_FALSE(modeltest::RowOf(m_env.wnd, res::kStrListboxFontLabel)->IsReadOnly());
}

}  // namespace
