// Each control kind read from a hand-written fixture holding the control twice: with its
// children in the order the export writes them, and shuffled. Both must read the same values.

#include "tests/document/Fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace doctest {
namespace {

using Reader = std::function<std::string(const CSkinElementType&)>;

// One row of the table. The reader flattens the control into a single string and expected is that
// string in full, so adding a member to a reader means extending the row's text at the same place.
struct ControlCase {
    const char* name;
    // A bare file name; the test puts skin/ in front of it before parsing.
    const char* fixture;
    Reader read;
    const char* expected;
    // Pointer to the element's counter for this kind of control. It must name the same kind that
    // the reader fetches, because the test checks the count before it calls the reader.
    int (CSkinElementType::*count)() const;
};

// Holds no state of its own; it only ties the table rows to the test body, which runs once for
// each row.
class SkinControls : public ::testing::TestWithParam<ControlCase> {};

// Compares both elements of the fixture with the same expected string instead of with each other,
// so an error that hits both orders alike still fails.
TEST_P(SkinControls, ReadTheSameInWriterAndShuffledOrder) {
    const ControlCase& c = GetParam();
    const CSkinType skin = SkinRoot(ParseFixture(std::string("skin/") + c.fixture));
    // ASSERT stops the test here, since the loop below would otherwise ask for elements that a
    // short fixture does not hold.
    ASSERT_EQ(skin.GetSkinElementCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const CSkinElementType element = skin.GetSkinElementAt(i);
        // The inner parentheses are required: a call binds tighter than .* and the expression
        // would not compile without them.
        EXPECT_EQ((element.*c.count)(), 1) << "element " << i;
        // The reader returns a std::string, so the comparison with the char pointer is by content
        // and not by address.
        EXPECT_EQ(c.read(element), c.expected) << "element " << i;
    }
}

// Joins eleven members with semicolons. A scrollbar is a compound value whose parts are split by
// bars, as in 4,5,6|Harbour\h.gif|Harbour\hmo.gif|Harbour\hmd.gif, so the semicolon still marks
// only the borders between members.
std::string ReadWindow(const CSkinElementType& e) {
    const CWindowControlType w = e.GetWindow();
    return Text(w.GetTitle()) + ";" + Text(w.GetWidth()) + ";" + Text(w.GetHeight()) + ";" +
           Text(w.GetBackColor()) + ";" + Text(w.GetBackImage()) + ";" + Text(w.GetHScrollbar()) +
           ";" + Text(w.GetVScrollbar()) + ";" + Text(w.GetWaitingImagePath()) + ";" +
           Text(w.GetWaitingImageColor()) + ";" + Text(w.GetProgressBarPosition()) + ";" +
           Text(w.GetProgressBarSize());
}

// Positions and sizes look different in the text, 10,20 against 400 x 300, so a swap of the two
// getters shows in the result.
std::string ReadViewer(const CSkinElementType& e) {
    const CViewerControlType v = e.GetViewer();
    return Text(v.GetPosition()) + ";" + Text(v.GetSize()) + ";" + Text(v.GetBackColor()) + ";" +
           Text(v.GetMaskImage());
}

// Both colours print in the same form, so the fixture gives them different values: 250,240,230 for
// the background and 255,0,0 for the border.
std::string ReadMap(const CSkinElementType& e) {
    const CMapControlType m = e.GetMap();
    return Text(m.GetPosition()) + ";" + Text(m.GetSize()) + ";" + Text(m.GetBackColor()) + ";" +
           Text(m.GetBorderColor());
}

std::string ReadImage(const CSkinElementType& e) {
    const CImageControlType m = e.GetImageSet();
    return Text(m.GetPosition()) + ";" + Text(m.GetSize()) + ";" + Text(m.GetSizeMode()) + ";" +
           Text(m.GetImage()) + ";" + Text(m.GetAction());
}

// The three text colours follow one another as 10,11,12 then 20,21,22 then 30,31,32. Their
// distinct values reveal a getter that returns its neighbour's colour.
std::string ReadListbox(const CSkinElementType& e) {
    const CListboxControlType l = e.GetListbox();
    return Text(l.GetPosition()) + ";" + Text(l.GetSize()) + ";" + Text(l.GetBackColor()) + ";" +
           Text(l.GetTextFont()) + ";" + Text(l.GetTextColor()) + ";" + Text(l.GetTextMOColor()) +
           ";" + Text(l.GetTextMDColor()) + ";" + Text(l.GetBorderColor());
}

// The button image is a compound value, a colour and three pictures split by bars, and the border
// colour comes after it. In the table that is 200,201,202 with its pictures, then 4,4,4.
std::string ReadCombobox(const CSkinElementType& e) {
    const CComboboxControlType c = e.GetCombobox();
    return Text(c.GetPosition()) + ";" + Text(c.GetSize()) + ";" + Text(c.GetTextFont()) + ";" +
           Text(c.GetTextColor()) + ";" + Text(c.GetTextMOColor()) + ";" +
           Text(c.GetTextMDColor()) + ";" + Text(c.GetButtonImage()) + ";" +
           Text(c.GetBorderColor());
}

// Reads 24 members, among them Speed and the five movie members that older files lack. Reading an
// absent Speed throws, so this reader suits only buttons that hold the late members, and the test
// for older files calls the getters one by one instead.
std::string ReadButton(const CSkinElementType& e) {
    const CButtonControlType b = e.GetButtonSet();
    return Text(b.GetText()) + ";" + Text(b.GetPosition()) + ";" + Text(b.GetSize()) + ";" +
           Text(b.GetHint()) + ";" + Text(b.GetHintColor()) + ";" + Text(b.GetTextFont()) + ";" +
           Text(b.GetColor()) + ";" + Text(b.GetImage()) + ";" + Text(b.GetMOImage()) + ";" +
           Text(b.GetMDImage()) + ";" + Text(b.GetHelpFile()) + ";" + Text(b.GetHref()) + ";" +
           Text(b.GetTarget()) + ";" + Text(b.GetTourPath()) + ";" + Text(b.GetLinkImage()) + ";" +
           Text(b.GetButtonAction()) + ";" + Text(b.GetTextAlign()) + ";" +
           Text(b.GetButtonEffect()) + ";" + Text(b.GetSpeed()) + ";" + Text(b.GetTextMovie()) +
           ";" + Text(b.GetHintMovie()) + ";" + Text(b.GetImageMovie()) + ";" +
           Text(b.GetMOImageMovie()) + ";" + Text(b.GetMDImageMovie());
}

// The plain, MO and MD select colours are 4,4,4 then 2,2,2 then 3,3,3 in the table. Line mode and
// scene name visibility print as true and false, so they too cannot be exchanged unnoticed.
std::string ReadThumbnail(const CSkinElementType& e) {
    const CThumbnailControlType t = e.GetThumbnail();
    return Text(t.GetPosition()) + ";" + Text(t.GetSize()) + ";" + Text(t.GetBackColor()) + ";" +
           Text(t.GetSelectColor()) + ";" + Text(t.GetMOSelectColor()) + ";" +
           Text(t.GetMDSelectColor()) + ";" + Text(t.GetLineMode()) + ";" +
           Text(t.GetSceneNameVisible()) + ";" + Text(t.GetElementWidth()) + ";" +
           Text(t.GetElementHeight()) + ";" + Text(t.GetBorderColor()) + ";" +
           Text(t.GetSceneNameColor());
}

// A member with empty text keeps its place between the semicolons: the fax is empty in the table,
// which gives the two semicolons in a row after the phone number.
std::string ReadAgentInfo(const CSkinElementType& e) {
    const CAgentInfoControlType a = e.GetAgentInfo();
    return Text(a.GetPosition()) + ";" + Text(a.GetSize()) + ";" + Text(a.GetLayout()) + ";" +
           Text(a.GetName()) + ";" + Text(a.GetPhone()) + ";" + Text(a.GetFax()) + ";" +
           Text(a.GetWebsite()) + ";" + Text(a.GetEmail()) + ";" + Text(a.GetAgentImage());
}

std::string ReadTextLink(const CSkinElementType& e) {
    const CTextLinkControlType t = e.GetTextLinkSet();
    return Text(t.GetPosition()) + ";" + Text(t.GetSize()) + ";" + Text(t.GetText()) + ";" +
           Text(t.GetTextAlign()) + ";" + Text(t.GetLinkBehavior()) + ";" + Text(t.GetTextFont()) +
           ";" + Text(t.GetTextColor()) + ";" + Text(t.GetTextMOColor()) + ";" +
           Text(t.GetTextMDColor()) + ";" + Text(t.GetAction()) +
           ";backcolors=" + std::to_string(t.GetBackColorCount());
}

// The expected text is the same as for the status bar, so the values alone cannot tell the two
// kinds apart; the count in the row does that.
std::string ReadSceneDescription(const CSkinElementType& e) {
    const CSceneDescriptionControlType d = e.GetSceneDescription();
    return Text(d.GetPosition()) + ";" + Text(d.GetSize()) + ";" + Text(d.GetTextFont()) + ";" +
           Text(d.GetTextColor());
}

// Gives the same four fields in the same order as the scene description reader, but from the
// Statusbar child.
std::string ReadStatusbar(const CSkinElementType& e) {
    const CStatusbarControlType s = e.GetStatusbar();
    return Text(s.GetPosition()) + ";" + Text(s.GetSize()) + ";" + Text(s.GetTextFont()) + ";" +
           Text(s.GetTextColor());
}

// The expected text contains a plain ampersand. XML must write that character escaped in element
// text, so this row also covers its decoding.
std::string ReadLabel(const CSkinElementType& e) {
    const CLabelControlType l = e.GetLabelSet();
    return Text(l.GetPosition()) + ";" + Text(l.GetSize()) + ";" + Text(l.GetText()) + ";" +
           Text(l.GetTextAlign()) + ";" + Text(l.GetTextFont()) + ";" + Text(l.GetTextColor());
}

// A further kind of control needs a reader, a fixture with two elements and a row here. The row's
// name becomes the end of the test's name, so it has to be unique and made of letters and digits.
// Backslashes are doubled only for C++; the values read hold single ones.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SkinControls,
    ::testing::Values(
        ControlCase{
            "window", "window.xml", ReadWindow,
            "Harbour Tour;640;480;1,2,3;Harbour\\back.jpg;4,5,6|Harbour\\h.gif|Harbour\\hmo.gif|"
            "Harbour\\hmd.gif;7,8,9|Harbour\\v.gif|Harbour\\vmo.gif|Harbour\\vmd.gif;"
            "_defaultvalue_;0,128,255;20,440;600 x 12",
            &CSkinElementType::GetWindowCount},
        ControlCase{"viewer", "viewer.xml", ReadViewer, "10,20;400 x 300;0,0,64;Harbour\\frame.png",
                    &CSkinElementType::GetViewerCount},
        ControlCase{"map", "map.xml", ReadMap, "420,20;200 x 150;250,240,230;255,0,0",
                    &CSkinElementType::GetMapCount},
        ControlCase{"image", "image.xml", ReadImage,
                    "5,6;64 x 32;2;Harbour\\logo.gif;1|scenes\\pier.jpg|http://example.org/|3",
                    &CSkinElementType::GetImageSetCount},
        ControlCase{
            "listbox", "listbox.xml", ReadListbox,
            "30,330;180 x 100;50,51,52;Arial/90/true/false;10,11,12;20,21,22;30,31,32;40,41,42",
            &CSkinElementType::GetListboxCount},
        ControlCase{"combobox", "combobox.xml", ReadCombobox,
                    "220,330;160 x 22;Tahoma/105/false/true;1,1,1;2,2,2;3,3,3;"
                    "200,201,202|Harbour\\drop.gif|Harbour\\dropmo.gif|Harbour\\dropmd.gif;4,4,4",
                    &CSkinElementType::GetComboboxCount},
        ControlCase{
            "button", "button.xml", ReadButton,
            "Play;100,440;80 x 24;Play the tour;255,255,225;Verdana/80/true/true;255,255,255;"
            "Harbour\\play.gif;Harbour\\playmo.gif;Harbour\\playmd.gif;_defaultvalue_;"
            "http://example.org/help;_blank;_slideshow_;scenes\\pier.jpg;18;6;false;35;Stop;"
            "Stop the tour;Harbour\\stop.gif;Harbour\\stopmo.gif;Harbour\\stopmd.gif",
            &CSkinElementType::GetButtonSetCount},
        ControlCase{"thumbnail", "thumbnail.xml", ReadThumbnail,
                    "0,400;640 x 70;1,1,1;4,4,4;2,2,2;3,3,3;true;false;80;60;5,5,5;6,6,6",
                    &CSkinElementType::GetThumbnailCount},
        ControlCase{
            "agentinfo", "agentinfo.xml", ReadAgentInfo,
            "450,200;180 x 120;true;Ann Smith;+1 555 0100;;http://example.org;ann@example.org;"
            "Harbour\\agent.jpg",
            &CSkinElementType::GetAgentInfoCount},
        ControlCase{"textlink", "textlink.xml", ReadTextLink,
                    "12,13;120 x 18;Visit us;2;1;Georgia/110/false/false;0,0,255;255,0,0;128,0,128;"
                    "2||http://example.org/visit|0;backcolors=0",
                    &CSkinElementType::GetTextLinkSetCount},
        ControlCase{"scenedescription", "scenedescription.xml", ReadSceneDescription,
                    "7,8;300 x 40;Times/120/false/true;9,10,11",
                    &CSkinElementType::GetSceneDescriptionCount},
        ControlCase{"statusbar", "statusbar.xml", ReadStatusbar,
                    "7,8;300 x 40;Times/120/false/true;9,10,11",
                    &CSkinElementType::GetStatusbarCount},
        ControlCase{"label", "label.xml", ReadLabel,
                    "300,5;90 x 20;Welcome & enjoy;0;Courier/95/true/false;33,34,35",
                    &CSkinElementType::GetLabelSetCount}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds the element in memory, without a fixture, and checks that adding one control leaves the
// counts of the other kinds at zero.
TEST(SkinElement, HoldsOnlyTheControlThatWasAdded) {
    CSkinElementType element;
    CButtonControlType button;
    button.AddText("x");
    element.AddButtonSet(button);
    // The twelve kinds other than the button. The list is kept by hand, so a new kind goes
    // unchecked until its counter is added.
    const int counts[] = {element.GetWindowCount(),      element.GetViewerCount(),
                          element.GetMapCount(),         element.GetImageSetCount(),
                          element.GetListboxCount(),     element.GetComboboxCount(),
                          element.GetThumbnailCount(),   element.GetAgentInfoCount(),
                          element.GetTextLinkSetCount(), element.GetSceneDescriptionCount(),
                          element.GetStatusbarCount(),   element.GetLabelSetCount()};
    for (int count : counts) EXPECT_EQ(count, 0);
    EXPECT_EQ(element.GetButtonSetCount(), 1);
    EXPECT_EQ(element.GetButtonSet().GetText().GetValue(), "x");
    // The local button must still stand for the control inside the element after the add, which is
    // why the nodes are compared and not just the text.
    EXPECT_TRUE(element.GetButtonSet().GetNode() == button.GetNode());
}

// The first element lacks the six late members and the second lacks the hint. The Has methods
// report this without throwing, so code that reads such files has to ask them before it calls a
// getter.
TEST(ButtonSetLateMembers, OlderFileLacksThemButKeepsTheRest) {
    const CSkinType skin = SkinRoot(ParseFixture("skin/button_old.xml"));
    const CButtonControlType old = skin.GetSkinElementAt(0).GetButtonSet();
    EXPECT_FALSE(old.HasSpeed());
    EXPECT_FALSE(old.HasTextMovie());
    EXPECT_FALSE(old.HasHintMovie());
    EXPECT_FALSE(old.HasImageMovie());
    EXPECT_FALSE(old.HasMOImageMovie());
    EXPECT_FALSE(old.HasMDImageMovie());
    EXPECT_TRUE(old.HasButtonEffect());
    EXPECT_EQ(old.GetButtonAction().GetValue(), 7);
    // Empty text is a valid value and comes back without an exception, unlike the absent Speed
    // below.
    EXPECT_EQ(old.GetMOImage().GetValue(), "");
    EXPECT_TRUE(old.GetButtonEffect().GetValue());
    // Written out as try and catch because the message is checked as well; FAIL ends the test if
    // nothing is thrown.
    try {
        old.GetSpeed();
        FAIL() << "Speed read from a file that has none";
    } catch (const platform::xml::CXmlException& e) {
        EXPECT_EQ(e.GetMessage(), "Not found");
    }
    const CButtonControlType withoutHint = skin.GetSkinElementAt(1).GetButtonSet();
    EXPECT_FALSE(withoutHint.HasHint());
    EXPECT_THROW(withoutHint.GetHint(), platform::xml::CXmlException);
}

// Two status bars in one element must both be counted, so a caller can notice the surplus one. The
// label set beside them has its own count, which stays at 1.
TEST(SkinElement, SecondControlOfAKindIsCountedNotHidden) {
    const CSkinType skin = SkinRoot(platform::xml::Document::Parse(
        "<Skin><SkinElement><Statusbar/><Statusbar/><LabelSet/></SkinElement></Skin>"));
    const CSkinElementType element = skin.GetSkinElement();
    EXPECT_EQ(element.GetStatusbarCount(), 2);
    EXPECT_EQ(element.GetLabelSetCount(), 1);
}

}  // namespace
}  // namespace doctest
