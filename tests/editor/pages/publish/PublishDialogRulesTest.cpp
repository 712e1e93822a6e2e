// The rules of the publish page's dialogs without a window: what a password edit shows and
// stores, the FTP page name, the compression slider and label, and where the pop-up window
// dialog draws the skin window.
#include "editor/pages/publish/PublishDialogRules.h"

#include "core/FileHelpers.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/secret/SecretStore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::secret::Password;
using publishui::PasswordEdit;

// How the stored password is made for a case: None leaves it default constructed, Clear builds it
// from "old", and Unrecoverable takes text that another store has protected.
enum class Stored { None, Clear, Unrecoverable };
// What must come out of StorePassword: None an empty password, Old the stored one, Typed the text
// of the edit, and Unrecoverable the same sealed text, still unreadable here.
enum class Result { None, Old, Typed, Unrecoverable };

struct PasswordCase {
    const char* name;
    Stored stored;
    // What comes back from the dialog: the text and whether it was edited. The flag decides, not
    // the text: {"", false} keeps an unrecoverable password, {"", true} removes it.
    PasswordEdit edit;
    const char* shown;
    Result result;
};
class PasswordEditRule : public ::testing::TestWithParam<PasswordCase> {};
TEST_P(PasswordEditRule, ShowsOnlyAUsablePasswordAndKeepsItUntilEdited) {
    const PasswordCase& c = GetParam();
    const CTempFolder dir(platform::fs::MakeTempFolder("BVpw"));
    // Two stores in separate folders of one temporary folder, so that each has its own key and
    // text protected by one does not open in the other.
    platform::secret::SecretStore mine(platform::fs::Join(dir.GetPath(), "mine"));
    platform::secret::SecretStore other(platform::fs::Join(dir.GetPath(), "other"));
    Password stored;
    if (c.stored == Stored::Clear) stored = Password::FromClear("old");
    // Sealed under another user's key: it does not open here.
    if (c.stored == Stored::Unrecoverable) stored = Password::FromStored(other.Protect("x"), mine);
    // A guard for the setup: if the sealed text did open here, the unrecoverable cases would pass
    // through the wrong branch and prove nothing.
    ASSERT_EQ(stored.IsUnrecoverable(), c.stored == Stored::Unrecoverable);

    EXPECT_EQ(publishui::ShowPassword(stored).text, c.shown);
    // A password just shown counts as unedited. Otherwise OK on an untouched dialog would store
    // the empty text shown for an unrecoverable password and lose it.
    EXPECT_FALSE(publishui::ShowPassword(stored).edited);
    const Password after = publishui::StorePassword(stored, c.edit);
    switch (c.result) {
        case Result::None:
            EXPECT_TRUE(after.IsEmpty());
            break;
        case Result::Old:
            EXPECT_EQ(after, stored);
            break;
        case Result::Typed:
            EXPECT_EQ(after, Password::FromClear(c.edit.text));
            break;
        case Result::Unrecoverable:
            EXPECT_TRUE(after.IsUnrecoverable());
            // Compares the sealed text itself, since two passwords can both be unrecoverable and
            // still hold different text.
            EXPECT_EQ(after.Stored(mine), stored.Stored(mine)) << "the stored text is kept";
            break;
    }
}
INSTANTIATE_TEST_SUITE_P(
    Edits, PasswordEditRule,
    ::testing::Values(
        PasswordCase{"clear_untouched", Stored::Clear, {"old", false}, "old", Result::Old},
        PasswordCase{"clear_retyped", Stored::Clear, {"new", true}, "old", Result::Typed},
        PasswordCase{"clear_emptied", Stored::Clear, {"", true}, "old", Result::None},
        PasswordCase{"unrecoverable_untouched",
                     Stored::Unrecoverable,
                     {"", false},
                     "",
                     Result::Unrecoverable},
        PasswordCase{
            "unrecoverable_retyped", Stored::Unrecoverable, {"pw", true}, "", Result::Typed},
        // Typing and deleting again leaves an empty edit that was edited: no password, so an
        // anonymous login can be chosen again.
        PasswordCase{"unrecoverable_emptied", Stored::Unrecoverable, {"", true}, "", Result::None},
        PasswordCase{"none_typed", Stored::None, {"pw", true}, "", Result::Typed}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one set of values from the settings to the dialog's fields, back into the settings, and
// from there into the defaults.
TEST(FtpDialogRules, StoresEveryTextAsTypedAndTheDefaultsCarryThem) {
    CFtpSettings settings;
    settings.password = Password::FromClear("pw");
    publishui::FtpDialogFields fields = publishui::ShowFtpSettings(settings);
    // The spaces around the name and the letter in the port would be lost if storing trimmed the
    // texts or read the port as a number.
    fields.fileName = " page ";
    fields.host = "ftp.example";
    fields.port = "x21";
    fields.userId = "tours";
    fields.directory = "/pub/";
    fields.useProxy = false;
    fields.proxyHost = "proxy.lan";  // kept while the switch is off
    fields.proxyPort = "3128";
    publishui::StoreFtpSettings(fields, settings);
    EXPECT_EQ(settings.fileName, " page ");
    EXPECT_EQ(settings.port, "x21");
    EXPECT_EQ(settings.directory, "/pub/");
    EXPECT_EQ(settings.proxyHost, "proxy.lan");
    // The password field was not assigned above, so it comes back unedited and the old password
    // stays.
    EXPECT_EQ(settings.password, Password::FromClear("pw"));

    // Made from the settings after the store, so a field lost on the way in would be missing here
    // too.
    const CFtpDefaults defaults = publishui::FtpDefaultsOf(settings);
    EXPECT_EQ(defaults.fileName, " page ");
    EXPECT_EQ(defaults.host, "ftp.example");
    EXPECT_EQ(defaults.port, "x21");
    EXPECT_EQ(defaults.userId, "tours");
    EXPECT_EQ(defaults.password, settings.password);
    EXPECT_EQ(defaults.directory, "/pub/");
    EXPECT_FALSE(defaults.useProxy);
    EXPECT_EQ(defaults.proxyHost, "proxy.lan");
    EXPECT_EQ(defaults.proxyPort, "3128");
}

// The name shown is the one the server gets (the publisher's rule: its exact-case ending, the
// last part of the name only).
TEST(FtpDialogRules, ThePageNameIsTheOneThePublisherUses) {
    EXPECT_EQ(publishui::FtpPageName("tour"), "tour.html");
    // The ending is compared with its case, so ".HTML" does not count as one and ".html" is added
    // after it.
    EXPECT_EQ(publishui::FtpPageName("TOUR.HTML"), "TOUR.HTML.html");
    EXPECT_EQ(publishui::FtpPageName("tour.htm"), "tour.htm");
    EXPECT_EQ(publishui::FtpPageName("tour.html"), "tour.html");
    EXPECT_EQ(publishui::FtpPageName("..\\x.html"), "x.html");
    // An empty name still gives a page name, with the ending already on it.
    EXPECT_EQ(publishui::FtpPageName(""), "NoName.html");
}

TEST(CompressionRules, TheSliderStandsInItsRangeAndTheLabelShowsTheQualityUsed) {
    EXPECT_EQ(publishui::QualitySliderPosition(75), 75);
    // The slider runs from 1 to 100, so 0 moves up to 1 and 250 comes down to 100.
    EXPECT_EQ(publishui::QualitySliderPosition(0), 1);
    EXPECT_EQ(publishui::QualitySliderPosition(250), 100);
    EXPECT_EQ(publishui::QualityLabel(75), "75%");
    // The label is not held to the slider's range: for a stored 0 the slider stands at 1 while the
    // label says 0%.
    EXPECT_EQ(publishui::QualityLabel(0), "0%");
}

struct PopupCase {
    const char* name;
    // Given as left, top, right, bottom: {10, 20, 210, 220} is an area of 200 x 200.
    platform::gfx::Rect area;
    platform::gfx::Size window;
    float scale;
    platform::gfx::Rect drawing;
};
class PopupDrawingRule : public ::testing::TestWithParam<PopupCase> {};
TEST_P(PopupDrawingRule, ShrinksTheSkinWindowToFitAndCentresIt) {
    const PopupCase& c = GetParam();
    // For 400 x 300 in 200 x 200 the width needs 0.5 and the height 0.67, and the smaller wins.
    // The drawing is 200 x 150, so its top is (200 - 150) / 2 = 25 and its bottom 175.
    const publishui::PopupDrawing drawing = publishui::PopupWindowDrawing(c.area, c.window);
    EXPECT_FLOAT_EQ(drawing.scale, c.scale);
    EXPECT_EQ(drawing.rect, c.drawing);
}
// The last two cases have a side of zero or less. The scale then stays 1 and that side is drawn 1
// long: (200 - 1) / 2 = 99, so it runs from 99 to 100. The height of 300 is not shrunk either and
// starts at the area's top.
INSTANTIATE_TEST_SUITE_P(
    Areas, PopupDrawingRule,
    ::testing::Values(
        PopupCase{"larger_window_shrinks", {0, 0, 200, 200}, {400, 300}, 0.5f, {0, 25, 200, 175}},
        PopupCase{"smaller_window_is_never_enlarged",
                  {0, 0, 200, 200},
                  {100, 80},
                  1.0f,
                  {50, 60, 150, 140}},
        PopupCase{
            "area_away_from_the_corner", {10, 20, 210, 220}, {400, 300}, 0.5f, {10, 45, 210, 195}},
        // An odd remainder rounds the half toward zero.
        PopupCase{"odd_remainder", {0, 0, 201, 200}, {100, 80}, 1.0f, {50, 60, 150, 140}},
        PopupCase{"zero_width_window", {0, 0, 200, 200}, {0, 300}, 1.0f, {99, 0, 100, 300}},
        PopupCase{"negative_height_window", {0, 0, 200, 200}, {100, -5}, 1.0f, {50, 99, 150, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
