// The property trees of buttons, labels, text links, thumbnails, scene descriptions and status
// bars on the recording properties window, and what ApplyProperties makes of their rows.

#include "model/skin/CSceneDescriptionControl.h"
#include "model/skin/CStatusbarControl.h"
#include "model/skin/CThumbnailControl.h"
#include "platform/fs/Path.h"
#include "tests/model/skin/SkinControlSupport.h"
#include "tests/support/TestPaths.h"

namespace {

using namespace skintest;

// The fixtures directory comes as a native path, and FromNative turns it into the form the
// controls store. The name isn't checked here, so a test can also pass one that has no file behind
// it, such as absent.png.
std::string Picture(const std::string& name) {
    return platform::fs::FromNative(bvtest::FixturesDir() + "/model/" + name);
}

// Expected outline of the placement group, which opens the row tree of the figures compared here.
// It must match the format of Outline exactly: commas without spaces, children in parentheses.
std::string Placement() {
    return G(res::kStrPlacementGroup,
             {G(res::kStrPositionGroup, {L(res::kStrXLabel), L(res::kStrYLabel)}),
              G(res::kStrSizeGroup, {L(res::kStrWidthLabel), L(res::kStrHeightLabel)})});
}

// The tests follow one round trip: FillProperties writes the button's values as rows into m_wnd,
// the test edits row values as a user would, and ApplyProperties reads them back into the button.
// Expectations on the rows therefore belong before the next fill, which replaces them.
class ButtonRows : public SkinControlTest {
protected:
    // Sets the kind first so that InitNew already runs with it. The rectangle is left 10, top 20,
    // width 50, height 20; the tests on size rely on 50 and 20. The picture is loaded here, so a
    // later picture change starts from a loaded one. The result refers to m_button, so a second
    // call would reinitialise the same button.
    CButtonControl& Make(int kind) {
        m_button.SetKind(kind);
        m_button.InitNew();
        m_button.SetRect(10, 20, 50, 20);
        m_button.LoadPicture();
        return m_button;
    }
    // Constructed before SetUp registers the window, sets the default font and resets the
    // counters, which is why initialisation waits for Make. As a member of the derived fixture it
    // is destroyed before the window and services of the base.
    CButtonControl m_button;
};

// The name becomes the suffix of the test's name, so googletest needs it to be unique and made of
// letters, digits and underscores.
struct KindRowsCase {
    const char* name;
    int kind;
    std::vector<unsigned> behaviourRows;  // after the effect and kind rows
};

// WithParamInterface adds just GetParam. TestWithParam would bring in a second ::testing::Test
// base beside the one from SkinControlTest.
class ButtonKindRows : public ButtonRows, public ::testing::WithParamInterface<KindRowsCase> {};

TEST_P(ButtonKindRows, TheBehaviourGroupEndsWithTheKindsOwnRows) {
    const KindRowsCase& c = GetParam();
    Make(c.kind).FillProperties();
    // The effect and kind rows are common to the kinds listed below and come first. For kind 3 the
    // expected text is the group's label followed by the effect, kind and speed labels in
    // parentheses.
    std::vector<std::string> rows = {L(res::kStrButtonEffectLabel), L(res::kStrButtonKindLabel)};
    for (unsigned id : c.behaviourRows) rows.push_back(L(id));
    std::string expected = Text(res::kStrBehaviorGroup) + "(";
    for (std::size_t i = 0; i < rows.size(); ++i) expected += (i ? "," : "") + rows[i];
    expected += ")";
    const CPropItem* behaviour = Row(res::kStrBehaviorGroup);
    // Row returns null when no shown row has the label, so the test must stop here before Outline
    // dereferences it.
    ASSERT_TRUE(behaviour);
    EXPECT_EQ(Outline(*behaviour), expected);
    const CPropItem* kindRow = Row(res::kStrButtonKindLabel);
    // The kind is shown by name for information and can't be changed through the grid.
    EXPECT_TRUE(kindRow->IsReadOnly());
    EXPECT_EQ(kindRow->GetText(), CButtonControl::GetKindName(c.kind));
    // FillProperties has to close its update as its last call on the window, or rows would be
    // added outside the bracket.
    EXPECT_EQ(m_wnd.Calls().back(), "EndUpdate");
    EXPECT_EQ(m_wnd.GetShownFigure(), &m_button);
}

// Kind 7 adds nothing, so its group holds the two common rows alone. Kinds 16 and 18 share the
// tour path row.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ButtonKindRows,
    ::testing::Values(KindRowsCase{"next_scene", 7, {}},
                      KindRowsCase{"tilt_up", 3, {res::kStrButtonSpeedLabel}},
                      KindRowsCase{"help", 14, {res::kStrButtonHelpFileLabel}},
                      KindRowsCase{
                          "web_link", 15, {res::kStrButtonHrefLabel, res::kStrButtonTargetLabel}},
                      KindRowsCase{"tour_path", 16, {res::kStrButtonTourPathLabel}},
                      KindRowsCase{"scene_link", 17, {res::kStrButtonSceneLinkLabel}},
                      KindRowsCase{"play_tour", 18, {res::kStrButtonTourPathLabel}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonRows, AnOrdinaryKindShowsCaptionHintAndPicturesInTheAppearanceGroup) {
    Make(9).FillProperties();
    const std::string appearance =
        G(res::kStrGeneralGroup,
          {L(res::kStrButtonCaptionLabel), L(res::kStrButtonAlignLabel),
           L(res::kStrButtonFontLabel), L(res::kStrButtonColorLabel), L(res::kStrButtonHintLabel),
           L(res::kStrButtonHintColorLabel), L(res::kStrButtonImageLabel),
           L(res::kStrButtonMOImageLabel), L(res::kStrButtonMDImageLabel)});
    // Compares just the start of the tree, because the behaviour group follows. The length is the
    // placement outline, one comma and the appearance outline; a shorter tree yields a shorter
    // string and fails the comparison rather than throwing.
    EXPECT_EQ(RowTree().substr(0, Placement().size() + 1 + appearance.size()),
              Placement() + "," + appearance);
    EXPECT_EQ(Row(res::kStrButtonImageLabel)->GetResetKind(), CPropItem::kResetDefaultImage);
}

TEST_F(ButtonRows, TheTwoStateKindHasItsStatesInTwoSubGroupsSelectedFirst) {
    CButtonControl& button = Make(18);
    button.SetTextMovie("Playing caption");
    button.FillProperties();
    // Both states have the same five rows under the same labels, so a label alone doesn't identify
    // a row; the occurrence number passed to Row does.
    auto state = [](unsigned group) {
        return G(group, {L(res::kStrButtonCaptionLabel), L(res::kStrButtonHintLabel),
                         L(res::kStrButtonImageLabel), L(res::kStrButtonMOImageLabel),
                         L(res::kStrButtonMDImageLabel)});
    };
    const std::string appearance =
        G(res::kStrGeneralGroup,
          {L(res::kStrButtonAlignLabel), L(res::kStrButtonFontLabel), L(res::kStrButtonColorLabel),
           L(res::kStrButtonHintColorLabel), state(res::kStrButtonSelectedGroup),
           state(res::kStrButtonNormalGroup)});
    const CPropItem* general = Row(res::kStrGeneralGroup);
    ASSERT_TRUE(general);
    EXPECT_EQ(Outline(*general), appearance);
    // Occurrence 0 is in the selected group, shown first, and holds the movie text; occurrence 1
    // is in the normal group and holds the ordinary text. Swapping the groups would swap these
    // numbers.
    EXPECT_EQ(Row(res::kStrButtonCaptionLabel, 0)->GetText(), "Playing caption");
    EXPECT_EQ(Row(res::kStrButtonCaptionLabel, 1)->GetText(), button.GetText());

    // Different texts go into the two equally labelled rows, so a mix-up of the states in
    // ApplyProperties would show.
    Row(res::kStrButtonCaptionLabel, 0)->GetValue()->SetText("Pause");
    Row(res::kStrButtonCaptionLabel, 1)->GetValue()->SetText("Play");
    button.ApplyProperties();
    EXPECT_EQ(button.GetTextMovie(), "Pause");
    EXPECT_EQ(button.GetText(), "Play");
}

TEST_F(ButtonRows, TextRulesOfApply) {
    CButtonControl& button = Make(3);
    // Alignment 1 has no text among the choices, so its row is empty. ApplyProperties turns the
    // empty row into 6, which means that applying without an edit still changes 1 to 6.
    button.SetTextAlign(1);  // loaded from a file
    button.SetSpeed(23);
    button.FillProperties();
    EXPECT_EQ(Row(res::kStrButtonAlignLabel)->GetText(), "");
    EXPECT_EQ(Row(res::kStrButtonSpeedLabel)->GetText(), "23");
    EXPECT_EQ(Row(res::kStrButtonEffectLabel)->GetText(), Text(res::kStrYes));
    Row(res::kStrButtonEffectLabel)->GetValue()->SetText(Text(res::kStrNo));
    button.ApplyProperties();
    EXPECT_EQ(button.GetTextAlign(), 6);
    EXPECT_EQ(button.GetSpeed(), 23);
    EXPECT_FALSE(button.GetButtonEffect());

    // Fills again so that the rows start from the applied state. Now the alignment row gets a
    // known text, which maps to 2, and the typed speed "45" is read as a number.
    button.FillProperties();
    Row(res::kStrButtonAlignLabel)->GetValue()->SetText(Text(res::kStrAlignRight));
    Row(res::kStrButtonSpeedLabel)->GetValue()->SetText("45");
    button.ApplyProperties();
    EXPECT_EQ(button.GetTextAlign(), 2);
    EXPECT_EQ(button.GetSpeed(), 45);
}

TEST_F(ButtonRows, AnEmptyWebAddressShowsTheDefaultTextAndStoresEmpty) {
    CButtonControl& button = Make(15);
    button.FillProperties();
    EXPECT_EQ(Row(res::kStrButtonHrefLabel)->GetText(), Text(res::kStrEmptyValue));
    EXPECT_EQ(Row(res::kStrButtonHrefLabel)->GetResetKind(), CPropItem::kResetDefaultText);
    // Edits just the target, so the address row is applied while it still shows the placeholder.
    // That text must turn back into an empty address and not be stored as the address itself.
    Row(res::kStrButtonTargetLabel)->GetValue()->SetText("_self");
    button.ApplyProperties();
    EXPECT_EQ(button.GetHref(), "");
    EXPECT_EQ(button.GetTarget(), "_self");
}

TEST_F(ButtonRows, TourPathChoicesAreThePathRowsNames) {
    CButtonControl& button = Make(16);
    button.SetTourPath("Walk");
    button.FillProperties();
    const auto* choice =
        dynamic_cast<const CChoicePropValue*>(Row(res::kStrButtonTourPathLabel)->GetValue());
    // The cast gives null if the row has another kind of value, and the next lines would
    // dereference it.
    ASSERT_TRUE(choice);
    EXPECT_TRUE(choice->GetChoices().empty());  // the project has no paths
    // The current path stays visible and survives ApplyProperties even though it isn't among the
    // choices.
    EXPECT_EQ(choice->GetText(), "Walk");
    button.ApplyProperties();
    EXPECT_EQ(button.GetTourPath(), "Walk");
}

TEST_F(ButtonRows, ASceneLinkNamingNoSceneShowsTheDefaultTextAndIsKept) {
    m_services.scenes = {{kScenePath, "Hall", 0}};
    CButtonControl& button = Make(17);
    button.SetLinkImage(kScenePath);
    button.FillProperties();
    EXPECT_EQ(Row(res::kStrButtonSceneLinkLabel)->GetText(), "Hall");
    // No scene has this path, so the row can show just the placeholder. Applying the untouched row
    // must keep the stored path, whereas a reset row clears it; the two cases must stay
    // distinguishable.
    button.SetLinkImage("\\elsewhere.jpg");
    button.FillProperties();
    EXPECT_EQ(Row(res::kStrButtonSceneLinkLabel)->GetText(), Text(res::kStrEmptyValue));
    button.ApplyProperties();
    EXPECT_EQ(button.GetLinkImage(), "\\elsewhere.jpg");
    button.FillProperties();
    Row(res::kStrButtonSceneLinkLabel)->ResetValue();  // the Delete key, reset kind 0
    button.ApplyProperties();
    EXPECT_EQ(button.GetLinkImage(), "");
}

struct ResizeCase {
    const char* name;
    bool locked;
};

class ButtonPictureResize : public ButtonRows, public ::testing::WithParamInterface<ResizeCase> {};

// The width and height rows still hold 50 and 20 when ApplyProperties runs, yet the 5 by 3 picture
// wins, and both rows are updated to match. The lock, which makes these rows read-only, doesn't
// stop this.
TEST_P(ButtonPictureResize, ANewPictureGivesTheButtonItsSizeOnceEvenWhenLocked) {
    CButtonControl& button = Make(9);
    if (GetParam().locked) button.ToggleLock();
    button.FillProperties();
    Row(res::kStrButtonImageLabel)->GetValue()->SetText(Picture("pic_5x3.png"));
    // Drops the calls made by FillProperties, so the check below sees those of ApplyProperties
    // alone: one redraw, with no refill of the rows.
    m_wnd.ForgetCalls();
    button.ApplyProperties();
    EXPECT_EQ(button.GetWidth(), 5);
    EXPECT_EQ(button.GetHeight(), 3);
    EXPECT_EQ(Row(res::kStrWidthLabel)->GetInt(), 5);
    EXPECT_EQ(Row(res::kStrHeightLabel)->GetInt(), 3);
    EXPECT_EQ(m_wnd.Calls(), std::vector<std::string>{"RedrawGrid"});

    // The same path again changes nothing, whatever the size became.
    button.SetRect(10, 20, 70, 30);
    // Without this refill the size rows would still hold 5 and 3 from the picture instead of the
    // new 70 and 30.
    button.FillProperties();
    button.ApplyProperties();
    EXPECT_EQ(button.GetWidth(), 70);
    EXPECT_EQ(button.GetHeight(), 30);

    // The Delete key writes the default-image text: a face colour, which has no size.
    Row(res::kStrButtonImageLabel)->ResetValue();
    button.ApplyProperties();
    EXPECT_EQ(button.GetImage(), Text(res::kStrDefaultImage));
    EXPECT_TRUE(button.GetPicture().IsColorMode());
    EXPECT_EQ(button.GetWidth(), 70);
    EXPECT_EQ(button.GetHeight(), 30);
}

INSTANTIATE_TEST_SUITE_P(Lock, ButtonPictureResize,
                         ::testing::Values(ResizeCase{"unlocked", false},
                                           ResizeCase{"locked", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonRows, APictureThatDoesNotLoadKeepsTheSize) {
    CButtonControl& button = Make(9);
    button.FillProperties();
    // The new path differs from the old one, but a picture that failed to load has no size to take
    // over, so 50 by 20 stays.
    Row(res::kStrButtonImageLabel)->GetValue()->SetText(Picture("absent.png"));
    button.ApplyProperties();
    EXPECT_EQ(button.GetWidth(), 50);
    EXPECT_EQ(button.GetHeight(), 20);
    EXPECT_FALSE(button.GetPicture().IsValid());
}

TEST_F(ButtonRows, ALockedButtonHasReadOnlyPlacementRowsOnly) {
    CButtonControl& button = Make(9);
    button.ToggleLock();
    button.FillProperties();
    // The message adds the row's label, since the four checks share one line and a failure
    // couldn't otherwise be told apart.
    for (unsigned id :
         {res::kStrXLabel, res::kStrYLabel, res::kStrWidthLabel, res::kStrHeightLabel})
        EXPECT_TRUE(Row(id)->IsReadOnly()) << Text(id);
    EXPECT_FALSE(Row(res::kStrButtonCaptionLabel)->IsReadOnly());
}

TEST_F(ButtonRows, RowsOfAnotherFigureAreNotApplied) {
    CButtonControl& button = Make(9);
    button.FillProperties();
    CLabelControl label;
    label.InitNew();
    // Both figures have placement rows with the same labels, so the button must notice that the
    // window shows another figure and not take the label's width as its own.
    label.FillProperties();  // the window now shows the label; the button's rows are gone
    button.ApplyProperties();
    EXPECT_EQ(button.GetWidth(), 50);
}

// --- labels ---

TEST_F(SkinControlTest, LabelRowsAndApply) {
    CLabelControl label;
    label.InitNew();
    label.SetRect(5, 6, 50, 20);
    // As with buttons, alignment 1 has no text, shows as an empty row and becomes 6 on apply
    // although the test doesn't touch that row.
    label.SetTextAlign(1);
    label.FillProperties();
    EXPECT_EQ(RowTree(), Placement() + "," +
                             G(res::kStrGeneralGroup,
                               {L(res::kStrLabelTextLabel), L(res::kStrLabelAlignLabel),
                                L(res::kStrLabelFontLabel), L(res::kStrLabelColorLabel)}));
    EXPECT_EQ(Row(res::kStrLabelAlignLabel)->GetText(), "");
    Row(res::kStrLabelTextLabel)->GetValue()->SetText("Hello");
    Row(res::kStrXLabel)->GetValue()->SetText("9");
    Row(res::kStrLabelColorLabel)->GetValue()->SetColor(0x00FF00);
    label.ApplyProperties();
    EXPECT_EQ(label.GetTextAlign(), 6);
    EXPECT_EQ(label.GetText(), "Hello");
    EXPECT_EQ(label.GetLeft(), 9);
    EXPECT_EQ(label.GetColor(), 0x00FF00u);
}

// --- text links ---

TEST_F(SkinControlTest, TextLinkRowsAndTheirTextRules) {
    CTextLinkControl link;
    link.InitNew();
    link.SetRect(0, 0, 100, 20);
    // Neither alignment 3 nor behaviour 5 has a text, so both rows are empty and fall back on
    // apply, to 6 and 2. Behaviour 2 leaves the font without underline.
    link.SetTextAlign(3);
    link.SetLinkBehavior(5);
    link.FillProperties();
    EXPECT_EQ(RowTree(),
              Placement() + "," +
                  G(res::kStrGeneralGroup,
                    {L(res::kStrTextLinkTextLabel), L(res::kStrTextLinkAlignLabel),
                     L(res::kStrTextLinkFontLabel), L(res::kStrTextLinkColorLabel),
                     L(res::kStrTextLinkMOColorLabel), L(res::kStrTextLinkMDColorLabel)}) +
                  "," +
                  G(res::kStrBehaviorGroup,
                    {L(res::kStrTextLinkBehaviorLabel), L(res::kStrTextLinkActionLabel)}));
    EXPECT_EQ(Row(res::kStrTextLinkAlignLabel)->GetText(), "");
    EXPECT_EQ(Row(res::kStrTextLinkBehaviorLabel)->GetText(), "");
    link.ApplyProperties();
    EXPECT_EQ(link.GetTextAlign(), 6);
    EXPECT_EQ(link.GetLinkBehavior(), 2);
    EXPECT_FALSE(link.GetTextFont().IsUnderline());

    link.FillProperties();
    Row(res::kStrTextLinkBehaviorLabel)
        ->GetValue()
        ->SetText(Text(res::kStrTextLinkUnderlineAlways));
    // The underline of the font follows from the behaviour row: the "always" text gives behaviour
    // 0 and an underlined font.
    link.ApplyProperties();
    EXPECT_EQ(link.GetLinkBehavior(), 0);
    EXPECT_TRUE(link.GetTextFont().IsUnderline());
}

TEST_F(SkinControlTest, TextLinkActionRowCarriesTheActionAndItsDeleteClearsIt) {
    m_services.scenes = {{kScenePath, "Hall", 0}};
    CTextLinkControl link;
    link.InitNew();
    link.SetActionImagePath(kScenePath);
    link.SetHref("http://example.org/");
    link.SetTargetKind(3);
    link.FillProperties();
    // One row carries the whole action: its text is the scene's name, while its value holds the
    // path and the target kind. The pointer stays usable after the reset because no fill happens
    // in between.
    CPropItem* action = Row(res::kStrTextLinkActionLabel);
    EXPECT_EQ(action->GetText(), "Hall");
    EXPECT_EQ(action->GetValue()->GetString(), kScenePath);
    EXPECT_EQ(action->GetValue()->GetTargetKind(), 3);
    action->ResetValue();  // the Delete key, reset kind 2
    EXPECT_EQ(action->GetText(), Text(res::kStrEmptyValue));
    link.ApplyProperties();
    // Clearing the row must empty all parts of the action together; a leftover address or target
    // kind would survive behind a row that looks empty.
    EXPECT_EQ(link.GetActionKind(), 0);
    EXPECT_EQ(link.GetActionImagePath(), "");
    EXPECT_EQ(link.GetHref(), "");
    EXPECT_EQ(link.GetTargetKind(), 0);
}

// --- scene description and status bar ---

struct AreaCase {
    const char* name;
    // A factory rather than a finished control: googletest creates the parameters before the
    // fixture exists, so a control stored here would predate the window and services that SetUp
    // installs.
    std::function<std::unique_ptr<CTextAreaControl>()> make;
    unsigned fontLabel, colorLabel;
};

class TextAreaRows : public SkinControlTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(TextAreaRows, FontAndColourRowsApplyWithoutUnderline) {
    const AreaCase& c = GetParam();
    std::unique_ptr<CTextAreaControl> control = c.make();
    control->SetRect(0, 0, 100, 20);
    control->FillProperties();
    EXPECT_EQ(RowTree(),
              Placement() + "," + G(res::kStrGeneralGroup, {L(c.fontLabel), L(c.colorLabel)}));
    Row(c.colorLabel)->GetValue()->SetColor(0x0000FF);
    control->ApplyProperties();
    EXPECT_EQ(control->GetTextColor(), 0x0000FFu);
    // Compares the entire font, so ApplyProperties may neither add an underline nor lose the name,
    // size or bold setting of the default font.
    EXPECT_EQ(control->GetTextFont(), m_services.defaultFont);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TextAreaRows,
    ::testing::Values(AreaCase{"scene_description",
                               [] { return std::make_unique<CSceneDescriptionControl>(); },
                               res::kStrSceneDescriptionFontLabel,
                               res::kStrSceneDescriptionColorLabel},
                      AreaCase{"statusbar", [] { return std::make_unique<CStatusbarControl>(); },
                               res::kStrStatusbarFontLabel, res::kStrStatusbarColorLabel}),
    [](const auto& info) { return std::string(info.param.name); });

// --- thumbnails ---

TEST_F(SkinControlTest, ThumbnailRowTree) {
    CThumbnailControl thumbnail;
    thumbnail.SetRect(0, 0, 100, 80);
    thumbnail.FillProperties();
    EXPECT_EQ(RowTree(),
              Placement() + "," +
                  G(res::kStrGeneralGroup,
                    {L(res::kStrThumbnailBackColorLabel), L(res::kStrThumbnailSelectColorLabel),
                     L(res::kStrThumbnailMOColorLabel), L(res::kStrThumbnailMDColorLabel),
                     G(res::kStrThumbnailSizeGroup,
                       {L(res::kStrThumbnailWidthLabel), L(res::kStrThumbnailHeightLabel)}),
                     L(res::kStrThumbnailBorderColorLabel)}) +
                  "," +
                  G(res::kStrBehaviorGroup,
                    {L(res::kStrThumbnailModeLabel), L(res::kStrThumbnailCaptionLabel),
                     L(res::kStrThumbnailCaptionColorLabel)}));
    // The mode and caption rows hold texts, which ApplyProperties maps to flags: the grid text
    // turns line mode off, and "No" hides the scene names.
    Row(res::kStrThumbnailModeLabel)->GetValue()->SetText(Text(res::kStrThumbnailModeGrid));
    Row(res::kStrThumbnailCaptionLabel)->GetValue()->SetText(Text(res::kStrNo));
    thumbnail.ApplyProperties();
    EXPECT_FALSE(thumbnail.GetLineMode());
    EXPECT_FALSE(thumbnail.GetSceneNameVisible());
}

struct LimitCase {
    const char* name;
    bool lineMode;
    int height;  // of the strip; its width is 100
    int typedWidth, typedHeight;
    int width, heightAfter;
};

class ThumbnailSizeLimits : public SkinControlTest,
                            public ::testing::WithParamInterface<LimitCase> {};

// Both sizes are raised to at least 20 and then cut to a maximum that depends on the mode. In line
// mode that is 300 for the width and the strip's height less 16 for the height; in grid mode it is
// the strip's width and 300.
TEST_P(ThumbnailSizeLimits, ApplyLimitsTheThumbnailSize) {
    const LimitCase& c = GetParam();
    CThumbnailControl thumbnail;
    thumbnail.SetRect(0, 0, 100, c.height);
    // Must come before FillProperties, because ApplyProperties takes the mode from its row and a
    // later change would be overwritten.
    thumbnail.SetLineMode(c.lineMode);
    thumbnail.FillProperties();
    Row(res::kStrThumbnailWidthLabel)->GetValue()->SetText(std::to_string(c.typedWidth));
    Row(res::kStrThumbnailHeightLabel)->GetValue()->SetText(std::to_string(c.typedHeight));
    thumbnail.ApplyProperties();
    EXPECT_EQ(thumbnail.GetElementWidth(), c.width);
    EXPECT_EQ(thumbnail.GetElementHeight(), c.heightAfter);
}

// Worked limits: a strip 80 high allows 80 - 16 = 64, so a typed 500 becomes 64. A strip 30 high
// allows 30 - 16 = 14, and a typed 50 ends at 14, below the minimum of 20, because the maximum is
// applied last.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ThumbnailSizeLimits,
    ::testing::Values(LimitCase{"raised_to_twenty", true, 80, 10, 5, 20, 20},
                      LimitCase{"line_at_most_300_wide", true, 400, 500, 50, 300, 50},
                      LimitCase{"line_at_most_strip_height_less_16", true, 80, 80, 500, 80, 64},
                      LimitCase{"line_maximum_below_minimum_wins", true, 30, 80, 50, 80, 14},
                      LimitCase{"grid_at_most_strip_width", false, 80, 500, 50, 100, 50},
                      LimitCase{"grid_at_most_300_high", false, 80, 50, 500, 50, 300}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
