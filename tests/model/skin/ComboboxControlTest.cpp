/*
 * Exercises the combo box control of a skin from creation to painting and property editing.
 * Controls are made in two ways, as a fresh pick or as one read from storage, and the two differ
 * in how the height is treated. Painting is checked by drawing into a small bitmap and measuring
 * where a colour appears. The property tests fill the environment's window with rows, edit the
 * rows' values, apply them and read the control back. A button image path is turned into a picture
 * by LoadPicture or ApplyProperties, so one of them has to follow a change of path before the
 * picture is looked at.
 */
#include "model/skin/CComboboxControl.h"

#include "model/COlePicture.h"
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

// Fills the bitmap before painting. It differs from the colours the tests look for, so untouched
// pixels cannot pass for drawn ones.
constexpr Color kBack = gfx::Rgb(9, 8, 7);
constexpr Color kButton = 0x00FF00;
constexpr Color kRed = 0x0000FF;  // pic_5x3.png

class ComboboxControl : public ::testing::Test {
protected:
    // Follows the steps for a newly placed control. InitNew has to come before LoadPicture,
    // because it sets the image paths that LoadPicture reads.
    std::unique_ptr<CComboboxControl> Pick(int x, int y) {
        std::unique_ptr<CFigure> figure = CComboboxControl().CreateAt(x, y);
        figure->InitNew();
        figure->LoadPicture();
        // CreateAt returns the base type. The cast is unchecked and relies on CComboboxControl
        // creating its own kind; release passes ownership on to the new pointer.
        return std::unique_ptr<CComboboxControl>(static_cast<CComboboxControl*>(figure.release()));
    }
    // As the readers place one: SetRect, which leaves a stored height alone.
    std::unique_ptr<CComboboxControl> Load(int x, int y, int width, int height) {
        auto control = std::make_unique<CComboboxControl>();
        control->InitNew();
        control->SetRect(x, y, width, height);
        control->LoadPicture();
        return control;
    }
    // Paints onto a fresh bitmap each time. At 130 by 40 it holds the widest control drawn here,
    // which reaches to (105, 23), with background left around it.
    Bitmap Draw(CComboboxControl& control) {
        Bitmap bmp(130, 40, kBack);
        DrawContext dc(bmp);
        control.Paint(dc);
        return bmp;
    }

    modeltest::SkinControlEnvironment m_env;
};

TEST_F(ComboboxControl, APickedControlIs100By20WithTheBuiltInButtonPicture) {
    const auto control = Pick(7, 9);
    // Right and bottom are one past the last pixel: 7 + 100 = 107 and 9 + 20 = 29.
    EXPECT_EQ(control->GetRect(), (Rect{7, 9, 107, 29}));
    EXPECT_EQ(control->GetDisplayName(), Text(res::kStrComboboxName));
    EXPECT_EQ(control->GetTextColor(), modeltest::kDefaultTextColor);
    EXPECT_EQ(control->GetButtonBackColor(), 0xC8D0D4u);
    EXPECT_EQ(control->GetButtonImage(), Text(res::kStrDefaultImage));
    EXPECT_EQ(control->GetButtonMOImage(), Text(res::kStrDefaultImage));
    EXPECT_EQ(control->GetButtonMDImage(), Text(res::kStrDefaultImage));
    // The expected size is read from the resource itself, so the test does not depend on the
    // dimensions of the built-in picture.
    COlePicture builtIn;
    ASSERT_TRUE(builtIn.LoadFromResource(res::kComboDropDownGif, "GIF"));
    EXPECT_EQ(control->GetButtonPicture().GetWidth(), builtIn.GetWidth());
    // This control gives no copy, so a caller of CloneAt has to be ready for null.
    EXPECT_EQ(control->CloneAt(0, 0), nullptr);

    // Made by CreateAt alone, without InitNew: no button paths and no picture.
    std::unique_ptr<CFigure> bare = CComboboxControl().CreateAt(0, 0);
    // With an empty path LoadPicture does not fall back to the built-in picture; the default comes
    // in through the default image text that InitNew stores.
    bare->LoadPicture();
    const auto& plain = static_cast<const CComboboxControl&>(*bare);
    EXPECT_EQ(plain.GetButtonImage(), "");
    EXPECT_FALSE(plain.GetButtonPicture().IsValid());
}

struct BoxCase {
    const char* name;
    int width;
    Rect box;  // the button box of a control at (5, 3), 20 high
};

// Joins the fixture with a parameter, so the table below can use the same Load and Draw helpers.
class ComboboxBox : public ComboboxControl, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(ComboboxBox, SitsAtTheRightOrFromTheLeftEdgeWhenNarrow) {
    const BoxCase& c = GetParam();
    const auto control = Load(5, 3, c.width, 20);
    control->SetButtonBackColor(kButton);
    control->SetButtonImage(modeltest::Picture("missing.png"));  // a colour box alone
    // Load has already read the built-in picture. This second call replaces it with the result for
    // the missing file, which leaves nothing to draw over the box.
    control->LoadPicture();
    const Bitmap bmp = Draw(*control);
    // The name is drawn last and may cross a narrow control's box, so the box shows by its
    // extent and corners.
    EXPECT_EQ(modeltest::BoxOf(bmp, kButton), c.box);
    EXPECT_EQ(bmp.GetPixel(c.box.left, c.box.top), kButton);
    // The box's right and bottom lie just outside it, hence the - 1 for the last pixel inside.
    EXPECT_EQ(bmp.GetPixel(c.box.right - 1, c.box.top), kButton);
    EXPECT_EQ(bmp.GetPixel(c.box.left, c.box.bottom - 1), kButton);
    EXPECT_EQ(bmp.GetPixel(c.box.right - 1, c.box.bottom - 1), kButton);
}

// The box keeps one pixel from the control's right, top and bottom edges. At width 100 the control
// ends at x = 105, so the box ends at 104 and starts at 104 - 20 = 84. At width 20 the same sum
// gives 24 - 20 = 4, left of the control's 5. At width 19 the box starts at the control's left
// edge and is 18 wide.
INSTANTIATE_TEST_SUITE_P(Widths, ComboboxBox,
                         ::testing::Values(BoxCase{"width_100", 100, {84, 4, 104, 22}},
                                           // From 20 on the box is 20 wide: at 20 it starts
                                           // one pixel left of the control.
                                           BoxCase{"width_20", 20, {4, 4, 24, 22}},
                                           BoxCase{"width_19", 19, {5, 4, 23, 22}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComboboxControl, CentresTheButtonPictureInTheBox) {
    const auto control = Load(5, 3, 100, 20);
    control->SetButtonImage(modeltest::Picture("pic_5x3.png"));
    control->LoadPicture();
    const Bitmap bmp = Draw(*control);
    // Box (84, 4, 104, 22): 20 x 18, the 5 x 3 picture moved in by (7, 7).
    EXPECT_EQ(modeltest::BoxOf(bmp, kRed), (Rect{91, 11, 96, 14}));
    // Inside the box but outside the picture, so the default button colour shows.
    EXPECT_EQ(bmp.GetPixel(85, 5), 0xC8D0D4u);
    EXPECT_EQ(bmp.GetPixel(5, 3), 0x000000u);    // the outline
    EXPECT_EQ(bmp.GetPixel(60, 20), 0xFFFFFFu);  // the white inside
}

TEST_F(ComboboxControl, SetBoundsPutsTheHeightBackTo20EvenWhenLocked) {
    const auto control = Pick(7, 9);
    control->SetBounds(1, 2, 80, 55);  // the bottom handle's drag
    // The width of 80 is taken over, but the bottom is 2 + 20 = 22 and not 2 + 55.
    EXPECT_EQ(control->GetRect(), (Rect{1, 2, 81, 22}));

    const auto loaded = Load(7, 9, 100, 30);
    EXPECT_EQ(loaded->GetHeight(), 30);  // kept until the next SetBounds
    loaded->MoveBy(1, 1);
    EXPECT_EQ(loaded->GetHeight(), 30);
    loaded->ToggleLock();
    loaded->SetBounds(50, 50, 10, 10);
    // The lock keeps the position from MoveBy and the width of 100, yet the height still drops
    // from 30 to 20: the bottom is 10 + 20 = 30.
    EXPECT_EQ(loaded->GetRect(), (Rect{8, 10, 108, 30}));
}

TEST_F(ComboboxControl, FillsTheRowTreeWithAnAlwaysReadOnlyHeight) {
    const auto control = Pick(7, 9);
    control->FillProperties();
    EXPECT_EQ(
        modeltest::ShownLabels(m_env.wnd),
        modeltest::Labels({res::kStrPlacementGroup, res::kStrPositionGroup, res::kStrXLabel,
                           res::kStrYLabel, res::kStrSizeGroup, res::kStrWidthLabel,
                           res::kStrHeightLabel, res::kStrGeneralGroup, res::kStrComboboxFontLabel,
                           res::kStrComboboxTextColorLabel, res::kStrComboboxMOColorLabel,
                           res::kStrComboboxMDColorLabel, res::kStrComboButtonGroup,
                           res::kStrComboButtonColorLabel, res::kStrComboButtonImageLabel,
                           res::kStrComboButtonMOImageLabel, res::kStrComboButtonMDImageLabel,
                           res::kStrComboboxBorderColorLabel}));
    EXPECT_FALSE(modeltest::RowOf(m_env.wnd, res::kStrWidthLabel)->IsReadOnly());
    // Read-only although the control is not locked, in keeping with the fixed height of 20.
    EXPECT_TRUE(modeltest::RowOf(m_env.wnd, res::kStrHeightLabel)->IsReadOnly());
    const auto* button =
        static_cast<const CPropGroupItem*>(modeltest::RowOf(m_env.wnd, res::kStrComboButtonGroup));
    EXPECT_FALSE(button->IsHeader());
    // The button group does not show its children's values in its own row, unlike a group made
    // with ChildValues::Shown.
    EXPECT_FALSE(button->ShowsChildValues());
    for (unsigned id : {res::kStrComboButtonImageLabel, res::kStrComboButtonMOImageLabel,
                        res::kStrComboButtonMDImageLabel}) {
        const CPropItem* row = modeltest::RowOf(m_env.wnd, id);
        EXPECT_EQ(row->GetText(), Text(res::kStrDefaultImage)) << Text(id);
        EXPECT_EQ(row->GetResetKind(), CPropItem::kResetDefaultImage) << Text(id);
        EXPECT_EQ(row->GetValue()->GetKind(), CPropValue::kEditorPictureFile) << Text(id);
    }
    control->ToggleLock();
    // The lock reaches the rows at a fill, and filling replaces them, so the width row is looked
    // up again afterwards.
    control->FillProperties();
    EXPECT_TRUE(modeltest::RowOf(m_env.wnd, res::kStrWidthLabel)->IsReadOnly());
}

TEST_F(ComboboxControl, AppliesEveryRowAndTheDeleteKeyBringsTheBuiltInPictureBack) {
    const auto control = Pick(7, 9);
    control->FillProperties();
    modeltest::RowOf(m_env.wnd, res::kStrWidthLabel)->GetValue()->SetText("70");
    // Each row gets a different colour, so two rows applied to each other's field would be
    // noticed.
    const std::vector<std::pair<unsigned, Color>> colours = {
        {res::kStrComboboxTextColorLabel, 0x000001},
        {res::kStrComboboxMOColorLabel, 0x000002},
        {res::kStrComboboxMDColorLabel, 0x000003},
        {res::kStrComboButtonColorLabel, 0x000004},
        {res::kStrComboboxBorderColorLabel, 0x000005}};
    for (const auto& [label, colour] : colours)
        modeltest::RowOf(m_env.wnd, label)->GetValue()->SetColor(colour);
    // A real file, because its picture is measured below. The two paths that follow are checked as
    // text alone.
    modeltest::RowOf(m_env.wnd, res::kStrComboButtonImageLabel)
        ->GetValue()
        ->SetText(modeltest::Picture("pic_5x3.png"));
    modeltest::RowOf(m_env.wnd, res::kStrComboButtonMOImageLabel)->GetValue()->SetText("\\mo.gif");
    modeltest::RowOf(m_env.wnd, res::kStrComboButtonMDImageLabel)->GetValue()->SetText("\\md.gif");
    CFontInfo font;
    font.SetName("Serif");
    modeltest::RowOf(m_env.wnd, res::kStrComboboxFontLabel)->GetValue()->SetFont(font);
    control->ApplyProperties();
    EXPECT_EQ(control->GetRect(), (Rect{7, 9, 77, 29}));
    EXPECT_EQ(control->GetTextColor(), 0x000001u);
    EXPECT_EQ(control->GetTextMOColor(), 0x000002u);
    EXPECT_EQ(control->GetTextMDColor(), 0x000003u);
    EXPECT_EQ(control->GetButtonBackColor(), 0x000004u);
    EXPECT_EQ(control->GetBorderColor(), 0x000005u);
    EXPECT_EQ(control->GetFont(), font);
    EXPECT_EQ(control->GetButtonMOImage(), "\\mo.gif");
    EXPECT_EQ(control->GetButtonMDImage(), "\\md.gif");
    // The test does not call LoadPicture here: ApplyProperties has loaded the new 5 pixel wide
    // picture itself.
    EXPECT_EQ(control->GetButtonPicture().GetWidth(), 5);

    // Resetting changes the row's text back to the default image text. The control follows when
    // the rows are applied again, and then loads the built-in picture.
    modeltest::RowOf(m_env.wnd, res::kStrComboButtonImageLabel)->ResetValue();
    control->ApplyProperties();
    EXPECT_EQ(control->GetButtonImage(), Text(res::kStrDefaultImage));
    COlePicture builtIn;
    ASSERT_TRUE(builtIn.LoadFromResource(res::kComboDropDownGif, "GIF"));
    EXPECT_EQ(control->GetButtonPicture().GetWidth(), builtIn.GetWidth());
    EXPECT_EQ(control->GetButtonPicture().GetHeight(), builtIn.GetHeight());
}

}  // namespace
