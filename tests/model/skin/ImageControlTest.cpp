/*
 * Checks an image control from creation to painting and property editing. Controls come from Pick,
 * which goes through the prototype, or from Load, which sets stored values one by one; both finish
 * with LoadPicture, because setting a path alone loads nothing. Painting tests draw on a small
 * bitmap and examine its pixels. Property tests follow a cycle: FillProperties puts rows in the
 * window, the test edits them, and ApplyProperties reads them back.
 */
#include "model/skin/CImageControl.h"

#include "model/property/CPropValue.h"
#include "platform/gfx/DrawContext.h"
#include "resources/ResourceIds.h"
#include "tests/model/support/SkinControlEnvironment.h"
#include "tests/model/support/SkinExport.h"

#include <gtest/gtest.h>

#include <algorithm>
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
constexpr Color kRed = 0x0000FF;  // the colour of pic_5x3.png

class ImageControl : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the reset comes after m_prototype and the
    // first control a test makes is number 1. Without it the names would depend on the tests run
    // earlier in the same process.
    ImageControl() { CImageControl::ResetSerialCounter(); }

    // As the creation tool makes one.
    std::unique_ptr<CImageControl> Pick(int x, int y) {
        std::unique_ptr<CFigure> figure = m_prototype.CreateAt(x, y);
        figure->InitNew();
        figure->LoadPicture();
        return std::unique_ptr<CImageControl>(static_cast<CImageControl*>(figure.release()));
    }
    // As the readers make one.
    std::unique_ptr<CImageControl> Load(int x, int y, int width, int height, int sizeMode,
                                        const std::string& image) {
        auto control = std::make_unique<CImageControl>();
        // InitNew runs before the setters so that the values given here replace its defaults.
        // LoadPicture must follow SetImage, as it works from the stored path.
        control->InitNew();
        control->SetRect(x, y, width, height);
        control->SetSizeMode(sizeMode);
        control->SetImage(image);
        control->LoadPicture();
        return control;
    }

    modeltest::SkinControlEnvironment m_env;
    CImageControl m_prototype;
};

TEST_F(ImageControl, APickedControlIs50By50InSizeMode1AndDrawsItsOutlineAndName) {
    const auto control = Pick(7, 9);
    // Rect holds edges, with right and bottom exclusive: 7 + 50 = 57 and 9 + 50 = 59. The
    // outline's last column is therefore 56 and its last row 58.
    EXPECT_EQ(control->GetRect(), (Rect{7, 9, 57, 59}));
    EXPECT_EQ(control->GetSizeMode(), 1);
    EXPECT_FALSE(control->GetPicture().IsValid());
    EXPECT_EQ(control->GetDisplayName(), Text(res::kStrImageControlName) + "1");
    EXPECT_EQ(control->GetActionKind(), 0);
    EXPECT_EQ(control->GetTargetKind(), 0);

    Bitmap bmp(70, 70, kBack);
    DrawContext dc(bmp);
    control->Paint(dc);
    EXPECT_EQ(modeltest::BoxOf(bmp, 0x000000), (Rect{7, 9, 57, 59}));
    for (int x = 7; x < 57; ++x) EXPECT_EQ(bmp.GetPixel(x, 9), 0x000000u) << x;
    // The name is centred: its ink lies inside, balanced around the middle column.
    int inkLeft = 70, inkRight = 0;
    // The ranges leave out the one-pixel outline. The start values are crossed, so if no ink is
    // found inkLeft stays 70 and inkRight 0, and the ASSERT_LT below fails.
    for (int y = 10; y < 58; ++y)
        for (int x = 8; x < 56; ++x)
            if (bmp.GetPixel(x, y) != kBack) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    ASSERT_LT(inkLeft, inkRight);
    // The middle is (7 + 57) / 2 = 32. Ink from 20 to 45, for example, gives 65 / 2 = 32 and
    // passes.
    EXPECT_LE(std::abs((inkLeft + inkRight) / 2 - 32), 2);
}

TEST_F(ImageControl, NumbersFollowTheSerialCounterThroughPicksLoadsAndPaste) {
    const auto first = Pick(0, 0);
    const auto second = Pick(0, 0);
    const auto third = Pick(0, 0);
    EXPECT_EQ(third->GetDisplayName(), Text(res::kStrImageControlName) + "3");

    // The reset looks at no existing control: the three picked ones are still alive, and loadedA
    // becomes number 1 again.
    CImageControl::ResetSerialCounter();  // a project is loaded
    const auto loadedA = Load(0, 0, 10, 10, 2, "");
    const auto loadedB = Load(0, 0, 10, 10, 2, "");
    EXPECT_EQ(loadedA->GetDisplayName(), Text(res::kStrImageControlName) + "1");
    EXPECT_EQ(loadedB->GetDisplayName(), Text(res::kStrImageControlName) + "2");
    // This control dies at the end of the statement but its number 3 stays used, so the pasted
    // copy below becomes number 4.
    EXPECT_EQ(Pick(0, 0)->GetDisplayName(), Text(res::kStrImageControlName) + "3");

    // The copied properties get values that differ from a new control's, so one that CloneAt left
    // out would show.
    loadedB->SetRect(3, 4, 40, 30);
    loadedB->SetImage(modeltest::Picture("pic_5x3.png"));
    loadedB->SetActionKind(2);
    loadedB->SetHref("http://example.org/");
    loadedB->SetTargetKind(1);
    loadedB->SetActionImagePath("\\tour\\a.jpg");
    const std::unique_ptr<CFigure> pasted = loadedB->CloneAt(60, 70);
    const auto& copy = static_cast<const CImageControl&>(*pasted);
    EXPECT_EQ(copy.GetDisplayName(), Text(res::kStrImageControlName) + "4");
    EXPECT_EQ(copy.GetRect(), (Rect{60, 70, 100, 100}));
    EXPECT_EQ(copy.GetImage(), loadedB->GetImage());
    EXPECT_EQ(copy.GetSizeMode(), 2);
    EXPECT_EQ(copy.GetActionKind(), 2);
    EXPECT_EQ(copy.GetHref(), "http://example.org/");
    EXPECT_EQ(copy.GetTargetKind(), 1);
    EXPECT_EQ(copy.GetActionImagePath(), "\\tour\\a.jpg");
    EXPECT_FALSE(copy.GetPicture().IsValid());  // the paste loads it
}

struct SizeModeCase {
    const char* name;
    int sizeMode;
    int width, height;  // the control's stored size at (2, 3)
    Rect red;           // where the picture lands
};

class ImageSizeMode : public ImageControl, public ::testing::WithParamInterface<SizeModeCase> {};

TEST_P(ImageSizeMode, DrawsThePictureAsTheModeSays) {
    const SizeModeCase& c = GetParam();
    const auto control =
        Load(2, 3, c.width, c.height, c.sizeMode, modeltest::Picture("pic_5x3.png"));
    ASSERT_TRUE(control->GetPicture().IsValid());
    Bitmap bmp(16, 16, kBack);
    DrawContext dc(bmp);
    control->Paint(dc);
    // The box alone would accept a picture with holes. A count equal to the area, such as 5 x 3 =
    // 15, shows a solid rectangle.
    EXPECT_EQ(modeltest::BoxOf(bmp, kRed), c.red);
    EXPECT_EQ(modeltest::CountOf(bmp, kRed), c.red.Width() * c.red.Height());
    EXPECT_EQ(modeltest::CountOf(bmp, 0x000000), 0);  // no outline with a picture
}

// The picture is 5 x 3 and the control starts at (2, 3). Clipping to a 3 x 2 control ends at 2 + 3
// = 5 and 3 + 2 = 5. Stretching to 10 x 8 ends at 12 and 11. In mode 1 the stored 10 x 8 is
// ignored and the picture ends at 7 and 6.
INSTANTIATE_TEST_SUITE_P(
    Modes, ImageSizeMode,
    ::testing::Values(SizeModeCase{"clip_smaller_picture_at_1_1", 0, 10, 8, {2, 3, 7, 6}},
                      SizeModeCase{"clip_cuts_the_picture_to_the_control", 0, 3, 2, {2, 3, 5, 5}},
                      SizeModeCase{"picture_size_ignores_the_stored_size", 1, 10, 8, {2, 3, 7, 6}},
                      SizeModeCase{"stretch_fills_the_control", 2, 10, 8, {2, 3, 12, 11}}),
    [](const auto& info) { return std::string(info.param.name); });

// SetBounds takes a position and a size, while GetRect returns edges. The size kept is the stored
// 40 x 30, not the picture's 5 x 3, so moving to (10, 11) gives 10 + 40 = 50 and 11 + 30 = 41.
TEST_F(ImageControl, SetBoundsKeepsTheSizeInSizeMode1WithAPictureAndWhileLocked) {
    const auto withPicture = Load(2, 3, 40, 30, 1, modeltest::Picture("pic_5x3.png"));
    withPicture->SetBounds(10, 11, 80, 90);
    EXPECT_EQ(withPicture->GetRect(), (Rect{10, 11, 50, 41}));

    // A file that cannot be loaded counts as no picture, so mode 1 does not hold the size: 10 + 80
    // = 90 and 11 + 90 = 101.
    const auto withoutPicture = Load(2, 3, 40, 30, 1, modeltest::Picture("missing.png"));
    withoutPicture->SetBounds(10, 11, 80, 90);
    EXPECT_EQ(withoutPicture->GetRect(), (Rect{10, 11, 90, 101}));

    const auto stretched = Load(2, 3, 40, 30, 2, modeltest::Picture("pic_5x3.png"));
    stretched->SetBounds(10, 11, 80, 90);
    EXPECT_EQ(stretched->GetRect(), (Rect{10, 11, 90, 101}));
    stretched->ToggleLock();
    stretched->SetBounds(1, 1, 5, 5);  // a locked control still moves through SetBounds
    EXPECT_EQ(stretched->GetRect(), (Rect{1, 1, 81, 91}));
    // MoveBy, unlike SetBounds, does nothing on a locked control, so the rectangle stays as it
    // was.
    stretched->MoveBy(3, 3);
    EXPECT_EQ(stretched->GetRect(), (Rect{1, 1, 81, 91}));
}

TEST_F(ImageControl, FillsThreeGroupsAndGreysOnlyThePlacementRows) {
    const auto control = Load(2, 3, 40, 30, 1, modeltest::Picture("pic_5x3.png"));
    control->SetActionKind(2);
    control->SetHref("http://example.org/");
    control->SetTargetKind(3);
    control->FillProperties();
    // The list is compared whole, so it also fixes the order. Rows inside a group do not appear as
    // calls of their own.
    EXPECT_EQ(m_env.wnd.Calls(), (std::vector<std::string>{
                                     "ClearItems", "AddItem " + Text(res::kStrPlacementGroup),
                                     "AddItem " + Text(res::kStrGeneralGroup),
                                     "AddItem " + Text(res::kStrLoadingScreenGroup), "EndUpdate"}));
    EXPECT_EQ(modeltest::ShownLabels(m_env.wnd),
              modeltest::Labels({res::kStrPlacementGroup, res::kStrPositionGroup, res::kStrXLabel,
                                 res::kStrYLabel, res::kStrSizeGroup, res::kStrWidthLabel,
                                 res::kStrHeightLabel, res::kStrGeneralGroup,
                                 res::kStrSizeModeLabel, res::kStrImageFileLabel,
                                 res::kStrLoadingScreenGroup, res::kStrImageActionLabel}));
    EXPECT_EQ(modeltest::RowOf(m_env.wnd, res::kStrPositionGroup)->GetDescription(),
              Text(res::kStrImagePositionDescription));
    EXPECT_FALSE(modeltest::RowOf(m_env.wnd, res::kStrXLabel)->IsReadOnly());
    EXPECT_TRUE(modeltest::RowOf(m_env.wnd, res::kStrWidthLabel)
                    ->IsReadOnly());  // it has its picture's size
    EXPECT_TRUE(modeltest::RowOf(m_env.wnd, res::kStrHeightLabel)->IsReadOnly());

    const CPropItem* sizeMode = modeltest::RowOf(m_env.wnd, res::kStrSizeModeLabel);
    const auto* choices = dynamic_cast<const CChoicePropValue*>(sizeMode->GetValue());
    ASSERT_NE(choices, nullptr);
    // The order of the texts follows the mode numbers: 0 is clip, 1 picture, 2 stretch.
    EXPECT_EQ(choices->GetChoices(),
              modeltest::Labels(
                  {res::kStrSizeModeClip, res::kStrSizeModePicture, res::kStrSizeModeStretch}));
    EXPECT_EQ(sizeMode->GetText(), Text(res::kStrSizeModePicture));

    const CPropItem* image = modeltest::RowOf(m_env.wnd, res::kStrImageFileLabel);
    EXPECT_EQ(image->GetText(), modeltest::Picture("pic_5x3.png"));
    EXPECT_EQ(image->GetValue()->GetKind(), CPropValue::kEditorPictureFile);
    EXPECT_EQ(image->GetResetKind(), CPropItem::kResetDefaultText);

    const CPropItem* action = modeltest::RowOf(m_env.wnd, res::kStrImageActionLabel);
    EXPECT_EQ(action->GetText(), "http://example.org/");
    EXPECT_EQ(action->GetValue()->GetKind(), CPropValue::kEditorAction);
    EXPECT_EQ(action->GetValue()->GetActionKind(), 2);
    EXPECT_EQ(action->GetValue()->GetTargetKind(), 3);
    EXPECT_EQ(action->GetResetKind(), CPropItem::kResetDefaultText);

    control->ToggleLock();
    // Leaving mode 1 removes the other reason for grey size rows, so after the refill only the
    // lock can explain them.
    control->SetSizeMode(2);
    control->FillProperties();
    for (unsigned id :
         {res::kStrXLabel, res::kStrYLabel, res::kStrWidthLabel, res::kStrHeightLabel})
        EXPECT_TRUE(modeltest::RowOf(m_env.wnd, id)->IsReadOnly()) << Text(id);
    for (unsigned id : {res::kStrSizeModeLabel, res::kStrImageFileLabel, res::kStrImageActionLabel})
        EXPECT_FALSE(modeltest::RowOf(m_env.wnd, id)->IsReadOnly()) << Text(id);
    EXPECT_EQ(modeltest::RowOf(m_env.wnd, res::kStrSizeModeLabel)->GetText(),
              Text(res::kStrSizeModeStretch));
}

TEST_F(ImageControl, ChoosingPictureSizeTakesThePicturesSizeAndGreysTheSizeRows) {
    const auto control = Load(2, 3, 40, 30, 2, modeltest::Picture("pic_5x3.png"));
    control->FillProperties();
    m_env.wnd.ForgetCalls();
    // The typed width of 60 loses: choosing picture size in the same apply sets 5 x 3, so the
    // edges become 2 + 5 = 7 and 3 + 3 = 6.
    modeltest::RowOf(m_env.wnd, res::kStrWidthLabel)->GetValue()->SetText("60");
    modeltest::RowOf(m_env.wnd, res::kStrSizeModeLabel)
        ->GetValue()
        ->SetText(Text(res::kStrSizeModePicture));
    control->ApplyProperties();
    EXPECT_EQ(control->GetSizeMode(), 1);
    EXPECT_EQ(control->GetRect(), (Rect{2, 3, 7, 6}));
    EXPECT_EQ(modeltest::RowOf(m_env.wnd, res::kStrWidthLabel)->GetInt(), 5);
    EXPECT_EQ(modeltest::RowOf(m_env.wnd, res::kStrHeightLabel)->GetInt(), 3);
    EXPECT_TRUE(modeltest::RowOf(m_env.wnd, res::kStrWidthLabel)->IsReadOnly());
    EXPECT_TRUE(modeltest::RowOf(m_env.wnd, res::kStrHeightLabel)->IsReadOnly());
    EXPECT_EQ(m_env.wnd.Calls(), (std::vector<std::string>{"RedrawGrid"}));

    // Now in SizeMode 1 with a picture, the size rows are not read.
    modeltest::RowOf(m_env.wnd, res::kStrWidthLabel)->GetValue()->SetText("70");
    modeltest::RowOf(m_env.wnd, res::kStrSizeModeLabel)
        ->GetValue()
        ->SetText(Text(res::kStrSizeModeClip));
    // The mode in force before the apply decides whether the size rows are read. It was 1, so the
    // typed 70 is dropped and the width stays 5 although the control leaves that mode here.
    control->ApplyProperties();
    EXPECT_EQ(control->GetSizeMode(), 0);
    EXPECT_EQ(control->GetWidth(), 5);
}

TEST_F(ImageControl, PictureSizeWithoutAPictureOnlyStoresTheMode) {
    const auto control = Load(2, 3, 40, 30, 2, "");
    control->FillProperties();
    m_env.wnd.ForgetCalls();
    modeltest::RowOf(m_env.wnd, res::kStrWidthLabel)->GetValue()->SetText("60");
    modeltest::RowOf(m_env.wnd, res::kStrSizeModeLabel)
        ->GetValue()
        ->SetText(Text(res::kStrSizeModePicture));
    control->ApplyProperties();
    EXPECT_EQ(control->GetSizeMode(), 1);
    // With no picture to take a size from, the typed width counts: 2 + 60 = 62 and 3 + 30 = 33.
    EXPECT_EQ(control->GetRect(), (Rect{2, 3, 62, 33}));
    EXPECT_FALSE(modeltest::RowOf(m_env.wnd, res::kStrWidthLabel)->IsReadOnly());
    EXPECT_TRUE(m_env.wnd.Calls().empty());

    // A text that matches no choice falls back to mode 2. The control is in mode 1 at this point,
    // so the 2 is not a leftover.
    modeltest::RowOf(m_env.wnd, res::kStrSizeModeLabel)->GetValue()->SetText("something else");
    control->ApplyProperties();
    EXPECT_EQ(control->GetSizeMode(), 2);
}

TEST_F(ImageControl, AppliesTheImageAndActionRowsAndTheirDeleteKey) {
    // The action stores a path; this list is what lets the row show the title Hall for it after
    // the refill.
    m_env.services.scenes = {{"\\tour\\hall.jpg", "Hall", 2}};
    const auto control = Load(2, 3, 40, 30, 2, "");
    control->FillProperties();
    EXPECT_EQ(modeltest::RowOf(m_env.wnd, res::kStrImageFileLabel)->GetText(),
              Text(res::kStrEmptyValue));
    EXPECT_EQ(modeltest::RowOf(m_env.wnd, res::kStrImageActionLabel)->GetText(),
              Text(res::kStrEmptyValue));

    modeltest::RowOf(m_env.wnd, res::kStrImageFileLabel)
        ->GetValue()
        ->SetText(modeltest::Picture("pic_5x3.png"));
    // The reference reaches into the shown row, so it must not be used once FillProperties has
    // rebuilt the rows.
    CPropValue& action = *modeltest::RowOf(m_env.wnd, res::kStrImageActionLabel)->GetValue();
    action.SetActionKind(1);
    action.SetString("\\tour\\hall.jpg");
    action.SetHref("http://x/");
    action.SetTargetKind(2);
    control->ApplyProperties();
    EXPECT_EQ(control->GetImage(), modeltest::Picture("pic_5x3.png"));
    EXPECT_TRUE(control->GetPicture().IsValid());  // ApplyProperties ends with LoadPicture
    EXPECT_EQ(control->GetActionKind(), 1);
    EXPECT_EQ(control->GetActionImagePath(), "\\tour\\hall.jpg");
    EXPECT_EQ(control->GetHref(), "http://x/");
    EXPECT_EQ(control->GetTargetKind(), 2);
    control->FillProperties();
    EXPECT_EQ(modeltest::RowOf(m_env.wnd, res::kStrImageActionLabel)->GetText(), "Hall");

    // ApplyProperties must turn the reset text back into an empty path and clear every part of the
    // action, not just its kind.
    modeltest::RowOf(m_env.wnd, res::kStrImageFileLabel)->ResetValue();
    modeltest::RowOf(m_env.wnd, res::kStrImageActionLabel)->ResetValue();
    control->ApplyProperties();
    EXPECT_EQ(control->GetImage(), "");
    EXPECT_FALSE(control->GetPicture().IsValid());
    EXPECT_EQ(control->GetActionKind(), 0);
    EXPECT_EQ(control->GetActionImagePath(), "");
    EXPECT_EQ(control->GetHref(), "");
    EXPECT_EQ(control->GetTargetKind(), 0);
}

TEST_F(ImageControl, AppliesNothingWhenTheWindowShowsAnotherFigure) {
    const auto control = Load(2, 3, 40, 30, 2, "");
    const auto other = Load(0, 0, 10, 10, 2, "");
    // Both controls share one window, and the last to fill it owns it. If control read the rows of
    // other, it would end up at {0, 0, 10, 10}.
    control->FillProperties();
    other->FillProperties();
    control->ApplyProperties();
    EXPECT_EQ(control->GetRect(), (Rect{2, 3, 42, 33}));
}

TEST_F(ImageControl, SizeModeChoicesAreDistinct) {
    std::vector<std::string> texts = modeltest::Labels(
        {res::kStrSizeModeClip, res::kStrSizeModePicture, res::kStrSizeModeStretch});
    // ApplyProperties finds the mode by its text, so two equal texts would make one mode
    // unreachable. Sorting puts equal texts side by side, where adjacent_find sees them.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(std::adjacent_find(texts.begin(), texts.end()), texts.end());
}

}  // namespace
