// Every kind of this file as the creation tool makes it (prototype, CreateAt, InitNew,
// LoadPicture) and as a reader loads it (its setters in the reader's order), against
// hand-written export fixtures; the numbering of buttons, labels and text links.

#include "core/FileHelpers.h"
#include "model/CElementVisitor.h"
#include "model/skin/CComboboxControl.h"
#include "model/skin/CImageControl.h"
#include "model/skin/CListboxControl.h"
#include "model/skin/CSceneDescriptionControl.h"
#include "model/skin/CStatusbarControl.h"
#include "model/skin/CThumbnailControl.h"
#include "tests/model/skin/SkinControlSupport.h"

#include <functional>
#include <memory>

namespace {

using namespace skintest;
using platform::xml::Node;

// Reads a fixture's control element as the reader does, returning the loaded control.
using Reader = std::function<std::unique_ptr<CElement>(const Node& set)>;

// One row per control kind. The tests of SkinKind each run once for every row.
struct KindCase {
    // Used twice: as the suffix of the test's name and as the word KindRecorder must note for this
    // kind.
    const char* name;
    std::function<std::unique_ptr<CFigure>()> prototype;
    // The position goes to CreateAt. The size is not set anywhere but is what a new control must
    // have by default.
    int x, y, width, height;
    // A function, so the resource text is fetched while the test runs and not during static
    // initialisation, when kKinds is built.
    std::function<std::string()> displayName;
    bool pasted;  // CloneAt gives a copy
    // The stem of two file names: "label" stands for label_default.xml, the export of a new
    // control, and label_loaded.xml, the one read back.
    const char* fixture;
    std::function<void(CFigure&)> prepare;  // what the user did before the export
    Reader read;
};

// The readers call this after InitNew, so the stored rectangle replaces the default size.
template <class Control>
void Place(Control& control, const Node& set) {
    control.SetRect(IntAt(set, "Position/X"), IntAt(set, "Position/Y"), IntAt(set, "Size/Width"),
                    IntAt(set, "Size/Height"));
}

std::unique_ptr<CElement> ReadButton(const Node& set) {
    auto b = std::make_unique<CButtonControl>();
    // The kind comes before InitNew, which counts the button under its kind. The stored text and
    // hint follow, because choosing a kind fills in defaults that they must replace.
    b->SetKind(IntAt(set, "ButtonAction"));
    b->InitNew();
    Place(*b, set);
    b->SetText(At(set, "Text"));
    b->SetTextAlign(IntAt(set, "TextAlign"));
    b->SetFont(FontAt(set, "TextFont"));
    b->SetColor(ColorAt(set, "Color"));
    b->SetHint(At(set, "Hint"));
    b->SetHintColor(ColorAt(set, "HintColor"));
    b->SetImage(At(set, "Image"));
    b->SetMOImage(At(set, "MOImage"));
    b->SetMDImage(At(set, "MDImage"));
    b->SetHelpFile(At(set, "HelpFile"));
    b->SetHref(At(set, "Href"));
    b->SetTarget(At(set, "Target"));
    b->SetTourPath(At(set, "TourPath"));
    // The fixture holds this path relative to the document, and the control is given the absolute
    // one. The other strings of the button are passed on as stored.
    b->SetLinkImage(MakeAbsolutePath(kDocument, At(set, "LinkImage")));
    b->SetButtonEffect(BoolAt(set, "ButtonEffect"));
    b->SetSpeed(IntAt(set, "Speed"));
    b->SetTextMovie(At(set, "TextMovie"));
    b->SetHintMovie(At(set, "HintMovie"));
    b->SetImageMovie(At(set, "ImageMovie"));
    b->SetMOImageMovie(At(set, "MOImageMovie"));
    b->SetMDImageMovie(At(set, "MDImageMovie"));
    // LoadPicture closes each reader, after the setters whose values it may need.
    b->LoadPicture();
    return b;
}

std::unique_ptr<CElement> ReadLabel(const Node& set) {
    auto l = std::make_unique<CLabelControl>();
    l->InitNew();
    Place(*l, set);
    // InitNew has just given the label a numbered text, so the stored one must be set after it.
    l->SetText(At(set, "Text"));
    l->SetTextAlign(IntAt(set, "TextAlign"));
    l->SetFont(FontAt(set, "TextFont"));
    // A label's SetColor takes the TextColor element, while a button's SetColor takes Color.
    l->SetColor(ColorAt(set, "TextColor"));
    l->LoadPicture();
    return l;
}

std::unique_ptr<CElement> ReadTextLink(const Node& set) {
    auto t = std::make_unique<CTextLinkControl>();
    t->InitNew();
    Place(*t, set);
    t->SetText(At(set, "Text"));
    t->SetTextAlign(IntAt(set, "TextAlign"));
    t->SetTextFont(FontAt(set, "TextFont"));
    t->SetTextColor(ColorAt(set, "TextColor"));
    t->SetTextMOColor(ColorAt(set, "TextMOColor"));
    t->SetTextMDColor(ColorAt(set, "TextMDColor"));
    t->SetLinkBehavior(IntAt(set, "LinkBehavior"));
    // The target of the click lies in a nested Action element. Its path, target kind and address
    // are set before the action kind, in the same order as for images.
    t->SetActionImagePath(MakeAbsolutePath(kDocument, At(set, "Action/ActionImagePath")));
    t->SetTargetKind(IntAt(set, "Action/TargetKind"));
    t->SetHref(At(set, "Action/Href"));
    t->SetActionKind(IntAt(set, "Action/Kind"));
    t->LoadPicture();
    return t;
}

std::unique_ptr<CElement> ReadThumbnail(const Node& set) {
    auto t = std::make_unique<CThumbnailControl>();
    t->InitNew();
    Place(*t, set);
    t->SetBackColor(ColorAt(set, "BackColor"));
    t->SetMOSelectColor(ColorAt(set, "MOSelectColor"));
    t->SetMDSelectColor(ColorAt(set, "MDSelectColor"));
    // Must come before LoadPicture, since a selection colour set later is not drawn until the next
    // load.
    t->SetSelectColor(ColorAt(set, "SelectColor"));
    t->SetLineMode(BoolAt(set, "LineMode"));
    t->SetSceneNameVisible(BoolAt(set, "SceneNameVisible"));
    t->SetBorderColor(ColorAt(set, "BorderColor"));
    t->SetElementWidth(IntAt(set, "ElementWidth"));
    t->SetElementHeight(IntAt(set, "ElementHeight"));
    t->SetSceneNameColor(ColorAt(set, "SceneNameColor"));
    t->LoadPicture();
    return t;
}

// Scene descriptions and status bars store the same elements, so one template reads both. The
// control type is the whole difference.
template <class Control>
std::unique_ptr<CElement> ReadTextArea(const Node& set) {
    auto c = std::make_unique<Control>();
    c->InitNew();
    Place(*c, set);
    c->SetTextFont(FontAt(set, "TextFont"));
    c->SetTextColor(ColorAt(set, "TextColor"));
    c->LoadPicture();
    return c;
}

std::unique_ptr<CElement> ReadImage(const Node& set) {
    auto i = std::make_unique<CImageControl>();
    i->InitNew();
    Place(*i, set);
    i->SetSizeMode(IntAt(set, "SizeMode"));
    // The image name is handed over as stored, unlike the action's path below, which is made
    // absolute.
    i->SetImage(At(set, "Image"));
    i->SetActionImagePath(MakeAbsolutePath(kDocument, At(set, "Action/ActionImagePath")));
    i->SetTargetKind(IntAt(set, "Action/TargetKind"));
    i->SetHref(At(set, "Action/Href"));
    i->SetActionKind(IntAt(set, "Action/Kind"));
    i->LoadPicture();
    return i;
}

std::unique_ptr<CElement> ReadListbox(const Node& set) {
    auto l = std::make_unique<CListboxControl>();
    l->InitNew();
    Place(*l, set);
    // Listboxes and comboboxes call SetFont for the TextFont element, where text links and text
    // areas call SetTextFont.
    l->SetFont(FontAt(set, "TextFont"));
    l->SetTextColor(ColorAt(set, "TextColor"));
    l->SetTextMOColor(ColorAt(set, "TextMOColor"));
    l->SetTextMDColor(ColorAt(set, "TextMDColor"));
    l->SetBackColor(ColorAt(set, "BackColor"));
    l->SetBorderColor(ColorAt(set, "BorderColor"));
    l->LoadPicture();
    return l;
}

std::unique_ptr<CElement> ReadCombobox(const Node& set) {
    auto c = std::make_unique<CComboboxControl>();
    c->InitNew();
    Place(*c, set);
    c->SetFont(FontAt(set, "TextFont"));
    c->SetTextColor(ColorAt(set, "TextColor"));
    c->SetTextMOColor(ColorAt(set, "TextMOColor"));
    c->SetTextMDColor(ColorAt(set, "TextMDColor"));
    // The three button images and their background colour sit in a nested ButtonImage element,
    // whose BackColor goes to SetButtonBackColor.
    c->SetButtonBackColor(ColorAt(set, "ButtonImage/BackColor"));
    c->SetButtonImage(At(set, "ButtonImage/Image"));
    c->SetButtonMOImage(At(set, "ButtonImage/MOImage"));
    c->SetButtonMDImage(At(set, "ButtonImage/MDImage"));
    c->SetBorderColor(ColorAt(set, "BorderColor"));
    c->LoadPicture();
    return c;
}

// Buttons, labels, text links and images carry a number in their display name and can be pasted.
// The other five kinds have a plain name and refuse to be cloned. The expected number 1 holds only
// while the counters start afresh for each test.
const KindCase kKinds[] = {
    {"button",
     [] {
         auto prototype = std::make_unique<CButtonControl>();
         // The kind is chosen on the prototype, before CreateAt, so the button made from it must
         // inherit the kind.
         prototype->SetKind(17);  // the kind-17 command was picked
         return prototype;
     },
     10, 20, 50, 20,
     [] { return Text(res::kStrButtonKindSceneLink) + "1" + Text(res::kStrButtonNameSuffix); },
     true, "button", [](CFigure& f) { static_cast<CButtonControl&>(f).SetLinkImage(kScenePath); },
     ReadButton},
    {"label", [] { return std::make_unique<CLabelControl>(); }, 5, 6, 50, 20,
     [] { return Text(res::kStrLabelName) + "1"; }, true, "label", [](CFigure&) {}, ReadLabel},
    {"text_link", [] { return std::make_unique<CTextLinkControl>(); }, 30, 40, 100, 20,
     [] { return Text(res::kStrTextLinkName) + "1"; }, true, "textlink",
     [](CFigure& f) { static_cast<CTextLinkControl&>(f).SetActionImagePath(kScenePath); },
     ReadTextLink},
    {"thumbnail", [] { return std::make_unique<CThumbnailControl>(); }, 7, 8, 100, 80,
     [] { return Text(res::kStrThumbnailName); }, false, "thumbnail", [](CFigure&) {},
     ReadThumbnail},
    {"scene_description", [] { return std::make_unique<CSceneDescriptionControl>(); }, 1, 2, 100,
     50, [] { return Text(res::kStrSceneDescriptionName); }, false, "scenedescription",
     [](CFigure&) {}, ReadTextArea<CSceneDescriptionControl>},
    {"statusbar", [] { return std::make_unique<CStatusbarControl>(); }, 3, 4, 100, 20,
     [] { return Text(res::kStrStatusbarName); }, false, "statusbar", [](CFigure&) {},
     ReadTextArea<CStatusbarControl>},
    {"image", [] { return std::make_unique<CImageControl>(); }, 7, 9, 50, 50,
     [] { return Text(res::kStrImageControlName) + "1"; }, true, "image", [](CFigure&) {},
     ReadImage},
    {"listbox", [] { return std::make_unique<CListboxControl>(); }, 7, 9, 100, 50,
     [] { return Text(res::kStrListboxName); }, false, "listbox", [](CFigure&) {}, ReadListbox},
    {"combobox", [] { return std::make_unique<CComboboxControl>(); }, 7, 9, 100, 20,
     [] { return Text(res::kStrComboboxName); }, false, "combobox", [](CFigure&) {}, ReadCombobox},
};

class SkinKind : public SkinControlTest, public ::testing::WithParamInterface<KindCase> {
protected:
    // As the creation tool: the prototype's CreateAt, then InitNew and LoadPicture.
    std::unique_ptr<CFigure> Create() {
        const KindCase& c = GetParam();
        // The prototype is destroyed when this function returns, so the control it made may not
        // depend on it afterwards.
        std::unique_ptr<CFigure> prototype = c.prototype();
        std::unique_ptr<CFigure> control = prototype->CreateAt(c.x, c.y);
        // ASSERT_TRUE cannot be used in a function that returns a value. A null control is
        // reported here and returned, and the calling tests stop at their own ASSERT_TRUE.
        EXPECT_TRUE(control);
        if (!control) return control;
        control->InitNew();
        control->LoadPicture();
        return control;
    }
    static std::string Exported(const CFigure& control) {
        // An unchecked downcast, since CElement derives from CFigure here. It holds because the
        // controls passed in are all skin elements.
        return modeltest::ExportOutline(
            static_cast<const CElement&>(control).ExportSkinElement(kDocument));
    }
};

TEST_P(SkinKind, CreationGivesTheDefaultSizeNameAndExport) {
    const KindCase& c = GetParam();
    std::unique_ptr<CFigure> control = Create();
    ASSERT_TRUE(control);
    EXPECT_EQ(control->GetLeft(), c.x);
    EXPECT_EQ(control->GetTop(), c.y);
    EXPECT_EQ(control->GetWidth(), c.width);
    EXPECT_EQ(control->GetHeight(), c.height);
    EXPECT_EQ(control->GetDisplayName(), c.displayName());
    EXPECT_FALSE(control->IsLocked());
    // Runs after the name and size checks, so those see the untouched control. For buttons and
    // text links it then sets the scene path the fixture expects.
    c.prepare(*control);
    EXPECT_EQ(Exported(*control),
              modeltest::FixtureOutline(std::string(c.fixture) + "_default.xml"));
}

TEST_P(SkinKind, OnlyTheSetKindsArePasted) {
    const KindCase& c = GetParam();
    std::unique_ptr<CFigure> control = Create();
    ASSERT_TRUE(control);
    std::unique_ptr<CFigure> copy = control->CloneAt(70, 80);
    // For the kinds that cannot be pasted, a null copy is the expected result, and the test ends
    // there as passed.
    EXPECT_EQ(copy != nullptr, c.pasted);
    if (!copy) return;
    EXPECT_EQ(copy->GetLeft(), 70);
    EXPECT_EQ(copy->GetTop(), 80);
    // The copy takes its position from the call and its size from the original.
    EXPECT_EQ(copy->GetWidth(), c.width);
    EXPECT_EQ(copy->GetHeight(), c.height);
}

TEST_P(SkinKind, SettersInReaderOrderGiveBackTheFixture) {
    const KindCase& c = GetParam();
    const platform::xml::Document fixture =
        modeltest::SkinFixtureDocument(std::string(c.fixture) + "_loaded.xml");
    // The control's element is the first one inside the document element, and the reader works on
    // that inner element.
    const Node set = FirstElement(fixture.DocumentElement());
    ASSERT_TRUE(set);
    std::unique_ptr<CElement> control = c.read(set);
    // A full round trip: what the setters stored must be exported exactly as the fixture has it,
    // so a value that is lost or altered on the way shows up as a difference.
    EXPECT_EQ(Exported(*control), modeltest::ChildOutlines(fixture.DocumentElement()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SkinKind, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// Visitors see each kind through its own operation.
class KindRecorder : public CElementVisitorTrue {
public:
    bool VisitButtonControl(CButtonControl*) override { return Note("button"); }
    bool VisitLabelControl(CLabelControl*) override { return Note("label"); }
    bool VisitTextLinkControl(CTextLinkControl*) override { return Note("text_link"); }
    bool VisitThumbnailControl(CThumbnailControl*) override { return Note("thumbnail"); }
    bool VisitSceneDescriptionControl(CSceneDescriptionControl*) override {
        return Note("scene_description");
    }
    bool VisitStatusbarControl(CStatusbarControl*) override { return Note("statusbar"); }
    bool VisitImageControl(CImageControl*) override { return Note("image"); }
    bool VisitListboxControl(CListboxControl*) override { return Note("listbox"); }
    bool VisitComboboxControl(CComboboxControl*) override { return Note("combobox"); }

    // Names are appended and not replaced, so a second visit would give "labellabel" and fail the
    // comparison.
    std::string visited;

private:
    bool Note(const char* kind) {
        visited += kind;
        // False lets the test see that Accept hands back the visitor's own answer.
        return false;
    }
};

TEST_P(SkinKind, AcceptCallsTheKindsVisitOperation) {
    std::unique_ptr<CFigure> control = Create();
    ASSERT_TRUE(control);
    KindRecorder recorder;
    EXPECT_FALSE(control->Accept(recorder));
    // An Accept that reached another kind's operation would leave a different word here, or none.
    EXPECT_EQ(recorder.visited, GetParam().name);
}

// --- numbering ---

class Numbering : public SkinControlTest {
protected:
    // The application's button command: set the prototype's kind, then place one button.
    std::unique_ptr<CButtonControl> PickAndPlace(CButtonControl& prototype, int kind) {
        // Repeated for each pick, even of the same kind, because setting the kind is what gives
        // the prototype the next free number and its texts.
        prototype.SetKind(kind);
        auto figure = prototype.CreateAt(0, 0);
        // There is no downcast between unique pointers, so ownership is released and taken up
        // again under the button type. The figure is empty afterwards.
        std::unique_ptr<CButtonControl> button(static_cast<CButtonControl*>(figure.release()));
        button->InitNew();
        button->LoadPicture();
        return button;
    }
};

TEST_F(Numbering, EachPickOfAButtonCommandTakesTheNextNumber) {
    CButtonControl prototype;
    const std::string name = Text(res::kStrButtonKindNextScene);
    const std::string movie = Text(res::kStrButtonCaption);
    for (int i = 1; i <= 3; ++i) {
        // The same prototype serves all three picks, so the numbers 1, 2 and 3 come from the
        // shared counter and not from new objects.
        std::unique_ptr<CButtonControl> button = PickAndPlace(prototype, 7);
        EXPECT_EQ(button->GetText(), name + std::to_string(i));
        EXPECT_EQ(button->GetTextMovie(), movie + std::to_string(i));
        EXPECT_EQ(button->GetDisplayName(),
                  name + std::to_string(i) + Text(res::kStrButtonNameSuffix));
        EXPECT_EQ(button->GetHint(), name);  // kinds 7 and 8 hint with their name
    }
    // Three placed buttons count as three: choosing the kind on the prototype adds nothing itself.
    // Kind 8 stays at 0 because each kind has its own count.
    EXPECT_EQ(CButtonControl::GetKindCounter().Get(7), 3);
    EXPECT_EQ(CButtonControl::GetKindCounter().Get(8), 0);
}

TEST_F(Numbering, LoadedButtonsAreCountedBeforeTheNextPick) {
    CButtonControl::ResetKindCounters();
    CButtonControl first;
    first.SetKind(2);
    // InitNew counts the button here although no command was picked, which is how buttons read
    // from a file enter the numbering.
    first.InitNew();
    CButtonControl second;
    second.SetKind(2);
    second.InitNew();
    CButtonControl prototype;
    prototype.SetKind(2);
    // Two counted buttons make the next number 2 + 1 = 3. The prototype shows it as soon as its
    // kind is set, without an InitNew of its own.
    EXPECT_EQ(prototype.GetNumber(), 3);
    EXPECT_EQ(prototype.GetText(), Text(res::kStrButtonKindPanRight) + "3");
}

TEST_F(Numbering, APastedButtonKeepsItsCaptionWithTheNextNumber) {
    CButtonControl prototype;
    std::unique_ptr<CButtonControl> button = PickAndPlace(prototype, 15);
    button->SetText("Visit us");
    button->SetHref("http://example.org/");
    // The original is locked so that the unlocked copy below proves that the lock is not copied.
    button->ToggleLock();
    std::unique_ptr<CFigure> copy = button->CloneAt(40, 60);
    const auto& pasted = static_cast<const CButtonControl&>(*copy);
    EXPECT_EQ(pasted.GetText(), "Visit us");
    EXPECT_EQ(pasted.GetHref(), "http://example.org/");
    // The original is number 1. The copy keeps the edited caption but takes number 2, and that is
    // why the two display names differ.
    EXPECT_EQ(pasted.GetNumber(), 2);
    EXPECT_NE(pasted.GetDisplayName(), button->GetDisplayName());
    EXPECT_FALSE(pasted.IsLocked());
}

TEST_F(Numbering, NewButtonsOfTheHelpAndTourKindsGetTheirDefaults) {
    // One prototype goes through all three kinds, so a default left over from an earlier kind
    // could show up in a later one.
    CButtonControl prototype;
    EXPECT_EQ(PickAndPlace(prototype, 14)->GetHelpFile(), Text(res::kStrDefaultImage));
    EXPECT_EQ(PickAndPlace(prototype, 18)->GetTourPath(), Text(res::kStrSlideshowPathName));
    EXPECT_EQ(PickAndPlace(prototype, 10)->GetHint(), "");  // kind 10 has no default hint
}

struct OutsideCase {
    const char* name;
    int kind;
};

class ButtonKindOutside : public SkinControlTest,
                          public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(ButtonKindOutside, IsNotCountedHasNoNameAndIsExportedAsStored) {
    const int kind = GetParam().kind;
    CButtonControl button;
    button.SetKind(kind);
    button.InitNew();
    button.SetRect(0, 0, 50, 20);
    // Zero means not numbered, as counted buttons start at 1.
    EXPECT_EQ(button.GetNumber(), 0);
    EXPECT_EQ(CButtonControl::GetKindName(kind), "");
    EXPECT_EQ(button.GetHint(), "");
    // Checks each slot of the counter, so a kind outside the range may not be counted under some
    // other kind either.
    for (int k = 0; k < CButtonKindCounter::kSize; ++k)
        EXPECT_EQ(CButtonControl::GetKindCounter().Get(k), 0) << k;
    const Node set = button.ExportSkinElement(kDocument).GetNode().FirstChild();
    // The stored kind is written out as it is, neither limited to the valid range nor replaced by
    // a default.
    EXPECT_EQ(IntAt(set, "ButtonAction"), kind);
    // The property tree has the common rows and no kind-specific ones.
    button.FillProperties();
    EXPECT_TRUE(Row(res::kStrButtonKindLabel));
    EXPECT_FALSE(Row(res::kStrButtonSpeedLabel));
    // Applying the untouched properties must not turn the odd kind into a valid one.
    button.ApplyProperties();
    EXPECT_EQ(button.GetKind(), kind);
}

// Valid kinds run from 1 to 21, so 0 and 22 are the nearest values outside. The other two lie far
// below and far above.
INSTANTIATE_TEST_SUITE_P(Damaged, ButtonKindOutside,
                         ::testing::Values(OutsideCase{"zero", 0}, OutsideCase{"twenty_two", 22},
                                           OutsideCase{"negative", -3},
                                           OutsideCase{"huge", 2147483647}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Numbering, EveryButtonKindExportsAllTwentyFourChildrenInOrder) {
    const std::string expected =
        "Position,Size,Text,TextAlign,TextFont,Color,Hint,HintColor,Image,MOImage,MDImage,"
        "ButtonAction,HelpFile,Href,Target,TourPath,LinkImage,ButtonEffect,Speed,TextMovie,"
        "HintMovie,ImageMovie,MOImageMovie,MDImageMovie";
    // The element list does not depend on the kind: values that a kind does not use are exported
    // as well, in the same places.
    for (int kind = 1; kind <= 21; ++kind) {
        CButtonControl button;
        button.SetKind(kind);
        button.InitNew();
        const Node set = button.ExportSkinElement(kDocument).GetNode().FirstChild();
        std::string names;
        // Joins the names with commas, none before the first, so one comparison catches a missing,
        // an extra and a misplaced child.
        for (std::size_t i = 0; i < set.ChildCount(); ++i)
            names += (i ? "," : "") + set.ChildAt(i).Name();
        EXPECT_EQ(names, expected) << kind;
        EXPECT_FALSE(CButtonControl::GetKindName(kind).empty()) << kind;
    }
}

TEST_F(Numbering, LabelsAndTextLinksCountTheirInitNewCalls) {
    // Three loaded labels keep their stored texts; the next new one is number 4.
    for (int i = 0; i < 3; ++i) {
        // Destroyed at the end of each pass, but the count does not go down, so the three passes
        // leave it at 3.
        CLabelControl loaded;
        loaded.InitNew();
        loaded.SetText("stored");
    }
    CLabelControl prototype;
    std::unique_ptr<CFigure> label = prototype.CreateAt(0, 0);
    EXPECT_EQ(static_cast<CLabelControl&>(*label).GetText(), "");  // not numbered yet
    // The number is taken here and not in CreateAt. The prototype never runs InitNew and so uses
    // up no number: 3 + 1 = 4.
    label->InitNew();
    EXPECT_EQ(static_cast<CLabelControl&>(*label).GetText(), Text(res::kStrLabelName) + "4");

    static_cast<CLabelControl&>(*label).SetText("Title");
    std::unique_ptr<CFigure> pasted = label->CloneAt(1, 1);
    EXPECT_EQ(static_cast<CLabelControl&>(*pasted).GetText(), "Title");
    // The copy's name shows 5 while its text stays "Title": text and serial are separate, and
    // CloneAt takes a number without a further call.
    EXPECT_EQ(pasted->GetDisplayName(), Text(res::kStrLabelName) + "5");

    CTextLinkControl first;
    first.InitNew();
    CTextLinkControl second;
    second.InitNew();
    CTextLinkControl linkPrototype;
    std::unique_ptr<CFigure> link = linkPrototype.CreateAt(0, 0);
    link->InitNew();
    // Two links came before, so this is the third. The labels counted above do not matter, because
    // links have their own counter.
    EXPECT_EQ(static_cast<CTextLinkControl&>(*link).GetText(), Text(res::kStrTextLinkName) + "3");
    CTextLinkControl::ResetSerialCounter();
    CLabelControl::ResetSerialCounter();
    CTextLinkControl afterReset;
    afterReset.InitNew();
    // Numbering restarts at 1 although the earlier links still exist, so the counter does not look
    // at the living controls.
    EXPECT_EQ(afterReset.GetSerial(), 1);
}

}  // namespace
