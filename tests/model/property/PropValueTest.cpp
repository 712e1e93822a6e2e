/*
 * Checks the property values and the text conversions around them through their public calls
 * alone. Most tests run a table of inputs against expected results, so a new edge case is a new
 * row. A value is set from text, a colour or a list of choices and read back through the common
 * getters, where a getter that does not fit the kind gives a neutral result. The later tests cover
 * the step between stored and shown text, which depends on texts loaded from the English
 * resources; those tests hold an EnglishLanguage object while they load them.
 */
#include "model/property/CPropValue.h"

#include "model/property/DisplayText.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"
#include "tests/model/support/EnglishLanguage.h"
#include "tests/model/support/RecordingComboBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// One row of the integer table: the text typed in, the number it must parse to, and the text the
// value must then show. The name becomes the test's suffix, so it has to be unique and made of
// letters, digits and underscores.
struct IntTextCase {
    const char* name;
    const char* text;
    int number;
    const char* shown;
};

class IntValueText : public ::testing::TestWithParam<IntTextCase> {};

TEST_P(IntValueText, ReadsTheLeadingIntegerAndShowsItInDecimal) {
    const IntTextCase& c = GetParam();
    // Starting from 77, a number that appears in no row, shows that text without digits really
    // stores 0 and does not leave the old number standing.
    CIntPropValue value(77);
    value.SetText(c.text);
    EXPECT_EQ(value.GetInt(), c.number);
    EXPECT_EQ(value.GetText(), c.shown);
}

// Parsing skips leading spaces, takes a sign and stops at the first character that is not a digit,
// so "12abc" gives 12. Numbers outside the int range stick at its ends: "99999999999" gives
// 2147483647. The shown text is made from the number, which is why "007" comes back as "7". The
// lowest int is written as -2147483647 - 1 because 2147483648 itself does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntValueText,
    ::testing::Values(IntTextCase{"negative", "-25", -25, "-25"},
                      IntTextCase{"digits_then_letters", "12abc", 12, "12"},
                      IntTextCase{"no_digits", "abc", 0, "0"}, IntTextCase{"empty", "", 0, "0"},
                      IntTextCase{"space_and_plus", "  +7", 7, "7"},
                      IntTextCase{"leading_zeros", "007", 7, "7"},
                      IntTextCase{"saturates_high", "99999999999", 2147483647, "2147483647"},
                      IntTextCase{"saturates_low", "-99999999999", -2147483647 - 1, "-2147483648"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ColorTextCase {
    const char* name;
    const char* text;
    // Red sits in the lowest byte, so the decimal text "255" is pure red, 0x0000FF.
    platform::gfx::Color color;
};

class ColorValueText : public ::testing::TestWithParam<ColorTextCase> {};

TEST_P(ColorValueText, ReadsTheLeadingIntegerKeepingTheThreeChannels) {
    const ColorTextCase& c = GetParam();
    // A start colour other than 0 lets the "blue" row prove that unreadable text sets black and
    // does not keep the old colour.
    CColorPropValue value(0x123456);
    value.SetText(c.text);
    EXPECT_EQ(value.GetColor(), c.color);
    // A colour is readable through GetColor alone: even after SetText the text getter stays empty
    // and the integer getter stays 0.
    EXPECT_EQ(value.GetText(), "");
    EXPECT_EQ(value.GetInt(), 0);
}

// The text is parsed as an int first and then cut to its low 24 bits. 16777472 is 0x1000100 and
// keeps 0x000100; 99999999999 saturates to 0x7FFFFFFF and keeps 0xFFFFFF; -1 has all bits set and
// so also ends as white, with no special meaning as a default.
INSTANTIATE_TEST_SUITE_P(
    Texts, ColorValueText,
    ::testing::Values(ColorTextCase{"red", "255", 0x0000FF},
                      ColorTextCase{"white", "16777215", 0xFFFFFF},
                      ColorTextCase{"minus_one_is_white_not_default", "-1", 0xFFFFFF},
                      ColorTextCase{"above_24_bits_masked", "16777472", 0x000100},
                      ColorTextCase{"saturated_then_masked", "99999999999", 0xFFFFFF},
                      ColorTextCase{"no_digits", "blue", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The constructor and SetColor both drop the top byte, so two colours that differ there alone
// compare equal once stored.
TEST(CColorPropValue, KeepsOnlyTheThreeChannelsOfAGivenColour) {
    CColorPropValue value(0xFF00FF00);
    EXPECT_EQ(value.GetColor(), 0x00FF00u);
    value.SetColor(0x12345678);
    EXPECT_EQ(value.GetColor(), 0x345678u);
}

// Callers may use the whole common interface on a value without knowing its kind: a setter that
// does not fit is ignored, and a getter that does not fit returns 0.
TEST(CPropValue, KindsIgnoreWhatIsNotTheirs) {
    CIntPropValue number(5);
    number.SetColor(0xFF);
    EXPECT_EQ(number.GetColor(), 0u);
    EXPECT_EQ(number.GetKind(), CPropValue::kNoEditor);

    CStringPropValue text("a", CPropValue::kEditorFont);
    text.SetColor(0xFF);
    EXPECT_EQ(text.GetColor(), 0u);
    EXPECT_EQ(text.GetInt(), 0);
    EXPECT_EQ(text.GetKind(), CPropValue::kEditorFont);
    // The recorder starts without calls, so an empty log proves that a text value leaves the combo
    // box alone and does not even clear it.
    RecordingComboBox combo;
    text.FillComboBox(combo);
    EXPECT_TRUE(combo.Calls().empty());

    CChoicePropValue choice("Yes", "No");
    choice.SetColor(0xFF);
    EXPECT_EQ(choice.GetColor(), 0u);
    // Choosing by text changes the current choice and leaves the list of choices and its order as
    // they were.
    choice.SetText("No");
    EXPECT_EQ(choice.GetText(), "No");
    EXPECT_EQ(choice.GetChoices(), (std::vector<std::string>{"Yes", "No"}));
}

struct ComboCase {
    const char* name;
    std::vector<std::string> choices;
    const char* current;
    // The index the combo box must end up with, or nullopt when nothing may be selected.
    std::optional<int> selected;
};

class ChoiceFillsCombo : public ::testing::TestWithParam<ComboCase> {};

TEST_P(ChoiceFillsCombo, AddsTheChoicesInOrderAndSelectsByPrefix) {
    const ComboCase& c = GetParam();
    CChoicePropValue value;
    for (const std::string& choice : c.choices) value.AddChoice(choice);
    value.SetCurrent(c.current);

    RecordingComboBox combo;
    // A leftover entry with a selection shows that filling starts from an empty list. ForgetCalls
    // then drops these set-up calls from the log, so the first recorded call belongs to
    // FillComboBox.
    combo.Add("left over");
    combo.Select(0);
    combo.ForgetCalls();
    value.FillComboBox(combo);

    // Stops here if nothing was recorded, because front() on an empty list is undefined.
    ASSERT_FALSE(combo.Calls().empty());
    EXPECT_EQ(combo.Calls().front(), "Clear");
    EXPECT_EQ(combo.Entries(), c.choices);
    EXPECT_EQ(combo.Selected(), c.selected);
}

// The search ignores case, matches entries that begin with the current text, and starts at the
// entry after the first, coming to index 0 last. With "Yes" and "Yesterday", the text "Yes"
// therefore selects index 1, although index 0 is the exact match. "Lefts" matches nothing because
// the entry must be at least as long as the text, and an empty current text selects nothing even
// though every entry begins with it.
INSTANTIATE_TEST_SUITE_P(
    Rows, ChoiceFillsCombo,
    ::testing::Values(ComboCase{"second_entry", {"Left", "Center", "Right"}, "Center", 1},
                      ComboCase{"prefix", {"Left", "Center", "Right"}, "Ri", 2},
                      ComboCase{"wraps_to_first", {"Left", "Center", "Right"}, "Left", 0},
                      ComboCase{"starts_after_first", {"Yes", "Yesterday"}, "Yes", 1},
                      ComboCase{"ignores_case", {"Left", "Center", "Right"}, "cENTER", 1},
                      ComboCase{"no_match", {"Left", "Center", "Right"}, "Top", std::nullopt},
                      ComboCase{
                          "longer_than_entry", {"Left", "Center", "Right"}, "Lefts", std::nullopt},
                      ComboCase{"empty_current", {"Left", "Center", "Right"}, "", std::nullopt},
                      ComboCase{"no_choices", {}, "Left", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CPropValue, TextBoxOnClickForTheFileActionAndSceneEditorsOnly) {
    // Each editor code is listed with its answer, so the false ones are checked as well as the
    // true ones.
    const std::map<int, bool> expected = {{CPropValue::kNoEditor, false},
                                          {CPropValue::kEditorPictureFile, true},
                                          {CPropValue::kEditorLoadingScreen, false},
                                          {CPropValue::kEditorAction, true},
                                          {CPropValue::kEditorFont, false},
                                          {CPropValue::kEditorNone, false},
                                          {CPropValue::kEditorScene, true},
                                          {CPropValue::kEditorSoundFile, true},
                                          {CPropValue::kEditorWebPageFile, true},
                                          {CPropValue::kEditorSceneOrNone, true},
                                          {CPropValue::kEditorView, false}};
    for (const auto& [code, shows] : expected)
        EXPECT_EQ(CPropValue::ShowsTextOnClick(code), shows) << "editor code " << code;
}

// The display conversions over the English library's default text.
class DisplayConversions : public ::testing::Test {
protected:
    // The language member is constructed before SetUp runs, so the texts can be loaded here. A
    // failed ASSERT keeps the test body from running with a default text that is empty or the same
    // as the default image text.
    void SetUp() override {
        m_default = platform::resources::LoadString(res::kStrEmptyValue);
        ASSERT_FALSE(m_default.empty());
        ASSERT_NE(m_default, platform::resources::LoadString(res::kStrDefaultImage));
    }

    EnglishLanguage m_language;
    std::string m_default;
};

// The default text stands for an empty value: "" is shown as that text, and that text is stored as
// "". A single space is a real value and passes through both ways.
TEST_F(DisplayConversions, EmptyAndDefaultTextSwapBothWays) {
    struct Row {
        std::string text;
        std::string shown;
        std::string stored;
    };
    const std::vector<Row> rows = {
        {"", m_default, ""},
        {"Hall", "Hall", "Hall"},
        {m_default, m_default, ""},
        {" ", " ", " "},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ToDisplayText(row.text), row.shown) << "'" << row.text << "'";
        EXPECT_EQ(FromDisplayText(row.text), row.stored) << "'" << row.text << "'";
    }
    EXPECT_EQ(FromDisplayText(ToDisplayText("")), "");
}

TEST_F(DisplayConversions, ActionTargetTextNamesTheAddressOrTheScene) {
    // Keeps each path passed to the lookup, in order, so the test can also tell when no lookup
    // took place.
    std::vector<std::string> asked;
    const SceneNameLookup scenes = [&asked](const std::string& path) {
        asked.push_back(path);
        return path == "\\tour\\hall.jpg" ? std::string("Hall") : std::string();
    };
    struct Row {
        const char* name;
        const char* path;
        int actionKind;
        const char* href;
        std::string shown;
    };
    // Kind 2 shows the address and ignores the path; kinds 1 and 0 show the scene's name and
    // ignore the address. An empty address or path becomes the default text, but a path the lookup
    // does not know stays an empty text.
    const std::vector<Row> rows = {
        {"web_address", "\\tour\\hall.jpg", 2, "http://example.org", "http://example.org"},
        {"empty_web_address", "\\tour\\hall.jpg", 2, "", m_default},
        {"flat_scene", "\\tour\\hall.jpg", 1, "http://example.org", "Hall"},
        {"panorama", "\\tour\\hall.jpg", 0, "", "Hall"},
        {"empty_path", "", 1, "http://example.org", m_default},
        {"unknown_scene", "\\tour\\gone.jpg", 0, "", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ActionTargetText(row.path, row.actionKind, row.href, scenes), row.shown)
            << row.name;
    // Three lookups for six rows: the two web address rows and the empty path must not reach the
    // lookup.
    EXPECT_EQ(asked, (std::vector<std::string>{"\\tour\\hall.jpg", "\\tour\\hall.jpg",
                                               "\\tour\\gone.jpg"}));
}

TEST(ShownValueText, FileRowsShowTheirLocalPathNativelyOtherRowsAsStored) {
    struct Row {
        const char* name;
        int editorKind;
        const char* text;
        const char* shown;
    };
    // The editor kind decides whether backslashes turn into slashes, not the look of the text:
    // "\\x" in a scene row stays as it is. "(none)" in a picture row holds no backslash and comes
    // through unchanged.
    const Row rows[] = {
        {"picture", CPropValue::kEditorPictureFile, "\\tour\\img\\a.jpg", "/tour/img/a.jpg"},
        {"relative_picture", CPropValue::kEditorPictureFile, ".\\img\\a.jpg", "./img/a.jpg"},
        {"sound", CPropValue::kEditorSoundFile, "\\tour\\s.au", "/tour/s.au"},
        {"web_page", CPropValue::kEditorWebPageFile, "\\tour\\p.htm", "/tour/p.htm"},
        {"default_image_text", CPropValue::kEditorPictureFile, "(none)", "(none)"},
        {"plain_text_keeps_backslashes", CPropValue::kEditorNone, "a\\b", "a\\b"},
        {"scene_name", CPropValue::kEditorScene, "\\x", "\\x"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ShownValueText(row.editorKind, row.text), row.shown) << row.name;
}

// Elements find the chosen setting by comparing a row's text with the loaded choice texts, and
// tell "no file" and "no value" apart by text, so these must all differ.
TEST(EnglishTexts, ChoiceAndDefaultTextsAreDistinct) {
    EnglishLanguage language;
    const std::vector<std::vector<unsigned>> sets = {
        {res::kStrYes, res::kStrNo},
        {res::kStrAlignLeft, res::kStrAlignCenter, res::kStrAlignRight},
        {res::kStrDefaultImage, res::kStrEmptyValue}};
    for (const std::vector<unsigned>& ids : sets) {
        std::vector<std::string> texts;
        for (unsigned id : ids) {
            texts.push_back(platform::resources::LoadString(id));
            EXPECT_FALSE(texts.back().empty()) << id;
        }
        // Sorting puts equal texts next to each other, so adjacent_find reaching the end means the
        // set has no duplicates.
        std::sort(texts.begin(), texts.end());
        EXPECT_EQ(std::adjacent_find(texts.begin(), texts.end()), texts.end()) << ids.front();
    }
}

}  // namespace
