// Frame excess, the view status text, the "app:" rule and the program-files check.
#include "app/AppLink.h"
#include "app/DesktopFailure.h"
#include "app/ProgramFiles.h"
#include "app/ViewStatusText.h"
#include "editor/common/FrameExcess.h"
#include "editor/properties/ReadOnlyEditRule.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::gfx::Rect;
using platform::gfx::Size;
using shell::Axes;
using shell::FrameExcess;

// One row per frame size. The excess is worked out per axis against the 800 x 569 design size, and
// the name becomes the test's suffix, so it must be unique and hold only letters, digits and
// underscores.
struct ExcessCase {
    const char* name;
    Size frame;
    FrameExcess excess;
};

class FrameExcessRows : public ::testing::TestWithParam<ExcessCase> {};

TEST_P(FrameExcessRows, Excess) {
    // EXPECT_EQ compares whole FrameExcess values, so one check covers both axes.
    EXPECT_EQ(shell::FrameExcessFor(GetParam().frame), GetParam().excess);
}

// The excess is the frame minus 800 x 569, never below zero: 1024 x 768 gives 224 and 199, while
// 640 x 480 gives 0 and 0 instead of negative amounts. The last row shows that the axes are
// independent: 1280 is 480 too wide, yet the short height of 500 stays at 0.
INSTANTIATE_TEST_SUITE_P(Rows, FrameExcessRows,
                         ::testing::Values(ExcessCase{"design_size", {800, 569}, {0, 0}},
                                           ExcessCase{"one_larger", {801, 570}, {1, 1}},
                                           ExcessCase{"xga", {1024, 768}, {224, 199}},
                                           ExcessCase{"smaller", {640, 480}, {0, 0}},
                                           ExcessCase{"wide_only", {1280, 500}, {480, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Stretching leaves left and top alone and adds the excess to the far edges: right 110 + 224 =
// 334, bottom 220 + 199 = 419. The axes argument picks which of the two edges moves, and a zero
// excess returns the rectangle unchanged.
TEST(FrameExcessLayout, StretchMovesRightAndBottomEdges) {
    const Rect r{10, 20, 110, 220};
    const FrameExcess e{224, 199};
    EXPECT_EQ(StretchRectByFrameExcess(r, e, Axes::Both), (Rect{10, 20, 334, 419}));
    EXPECT_EQ(StretchRectByFrameExcess(r, e, Axes::Across), (Rect{10, 20, 334, 220}));
    EXPECT_EQ(StretchRectByFrameExcess(r, e, Axes::Down), (Rect{10, 20, 110, 419}));
    EXPECT_EQ(StretchRectByFrameExcess(r, {}, Axes::Both), r);
}

// Offsetting adds the same amount to both edges of an axis, so the rectangle keeps its 100 x 200
// size: left 10 + 224 = 234 and right 110 + 224 = 334. With one axis chosen, the edges of the
// other keep their values.
TEST(FrameExcessLayout, OffsetMovesBothEdges) {
    const Rect r{10, 20, 110, 220};
    const FrameExcess e{224, 199};
    EXPECT_EQ(OffsetRectByFrameExcess(r, e, Axes::Both), (Rect{234, 219, 334, 419}));
    EXPECT_EQ(OffsetRectByFrameExcess(r, e, Axes::Across), (Rect{234, 20, 334, 220}));
    EXPECT_EQ(OffsetRectByFrameExcess(r, e, Axes::Down), (Rect{10, 219, 110, 419}));
}

struct StatusCase {
    const char* name;
    int pan, tilt, fov;
    const char* text;
};

class ViewStatusRows : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ViewStatusRows, Text) {
    const StatusCase& c = GetParam();
    // The three labels travel as one braced group in the order pan, tilt, field of view, and the
    // numbers follow in the same order; swapping either side would mislabel the values.
    EXPECT_EQ(shell::FormatViewStatus({"Pan", "Tilt", "Fov"}, c.pan, c.tilt, c.fov), c.text);
}

// The expected text is exact: no blanks after the colons or commas, no degree sign, and a minus
// only on negative values.
INSTANTIATE_TEST_SUITE_P(
    Rows, ViewStatusRows,
    ::testing::Values(StatusCase{"example", 30, -5, 100, "Pan:30,Tilt:-5,Fov:100"},
                      StatusCase{"start_view", 0, 0, 100, "Pan:0,Tilt:0,Fov:100"},
                      StatusCase{"extremes", -180, 90, 150, "Pan:-180,Tilt:90,Fov:150"}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing in the formatter may be tied to English words, so a second set of labels has to come
// through unchanged, in the same layout.
TEST(ViewStatus, LabelsComeFromTheCaller) {
    EXPECT_EQ(shell::FormatViewStatus({"Schwenk", "Neigung", "Winkel"}, 1, 2, 3),
              "Schwenk:1,Neigung:2,Winkel:3");
}

struct LinkCase {
    const char* name;
    const char* address;
    // An empty optional means the address is no program link and navigates as usual. That differs
    // from an empty string, which is a program link with nothing after the prefix.
    std::optional<std::string> text;
};

class AppLinkRows : public ::testing::TestWithParam<LinkCase> {};

TEST_P(AppLinkRows, Rule) { EXPECT_EQ(shell::AppLinkText(GetParam().address), GetParam().text); }

// The prefix counts only at the very start and in any mix of case. Only its own colon is consumed,
// so "aPp:x:y" yields "x:y" with the second colon kept. "app" without a colon is not a link,
// whereas "app:" is one with empty text.
INSTANTIATE_TEST_SUITE_P(
    Rows, AppLinkRows,
    ::testing::Values(LinkCase{"upper_case", "APP:next", "next"},
                      LinkCase{"lower_case", "app:open", "open"},
                      LinkCase{"mixed_case", "aPp:x:y", "x:y"}, LinkCase{"empty_rest", "app:", ""},
                      LinkCase{"short_prefix_navigates", "ap:x", std::nullopt},
                      LinkCase{"web_navigates", "http://example.org/", std::nullopt},
                      LinkCase{"file_navigates", "file:///tmp/preview.html", std::nullopt},
                      LinkCase{"prefix_later_navigates", "xapp:next", std::nullopt},
                      LinkCase{"too_short", "app", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct DeleteCase {
    const char* name;
    bool readOnly;
    const char* text;
    bool clears;
};

class ReadOnlyDelete : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(ReadOnlyDelete, Rule) {
    const DeleteCase& c = GetParam();
    // The two literals stand for the texts the box shows for no value and for the default image;
    // they are passed in by the caller, so the rule compares the box's text with whatever wording
    // it is given.
    EXPECT_EQ(shell::DeleteClearsValue(c.readOnly, c.text, "(None)", "(Default)"), c.clears);
}

// Delete clears only when the box is read-only and its text is neither of the two placeholder
// texts. An editable box answers false even for a real path, which leaves the key to ordinary text
// editing.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReadOnlyDelete,
    ::testing::Values(DeleteCase{"value_is_reset", true, "C:\\img\\a.jpg", true},
                      DeleteCase{"empty_value_stays", true, "(None)", false},
                      DeleteCase{"default_image_stays", true, "(Default)", false},
                      DeleteCase{"editable_box_keeps_value", false, "C:\\img\\a.jpg", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A program folder with every file the program needs, in a temporary folder.
class ProgramFilesCheck : public ::testing::Test {
protected:
    // Runs before each test, so every test starts from a complete folder and can remove one piece
    // without affecting the others. ASSERT_TRUE leaves the function on failure, and the test body
    // is then skipped.
    void SetUp() override {
        m_folder = platform::fs::MakeTempFolder("bvapp");
        platform::fs::WriteFileAtomic(platform::fs::Join(m_folder, "config.xml"), "<x/>");
        for (const char* f : {"samples", "output", "resource", "skin"}) {
            ASSERT_TRUE(platform::fs::CreateFolder(platform::fs::Join(m_folder, f)));
        }
    }
    // GoogleTest calls this even after a failed assertion in the body, so the folder goes away on
    // a failing run too.
    void TearDown() override { platform::fs::RemoveTree(m_folder); }

    std::string m_folder;
};

TEST_F(ProgramFilesCheck, CompleteFolderPasses) { EXPECT_TRUE(shell::CheckProgramFiles(m_folder)); }

TEST_F(ProgramFilesCheck, MissingOutputFolderFails) {
    // The removal is asserted first; otherwise a folder that stayed in place would make the check
    // below fail for a misleading reason.
    ASSERT_TRUE(platform::fs::RemoveTree(platform::fs::Join(m_folder, "output")));
    EXPECT_FALSE(shell::CheckProgramFiles(m_folder));
}

TEST_F(ProgramFilesCheck, MissingConfigFails) {
    ASSERT_TRUE(platform::fs::RemoveFile(platform::fs::Join(m_folder, "config.xml")));
    EXPECT_FALSE(shell::CheckProgramFiles(m_folder));
}

// A matching name is not enough: the entry must be a folder. The real one is removed first so that
// a plain file can take its name.
TEST_F(ProgramFilesCheck, FileInPlaceOfFolderFails) {
    ASSERT_TRUE(platform::fs::RemoveTree(platform::fs::Join(m_folder, "skin")));
    platform::fs::WriteFileAtomic(platform::fs::Join(m_folder, "skin"), "not a folder");
    EXPECT_FALSE(shell::CheckProgramFiles(m_folder));
}

// Why the desktop's handler did not open a page, by its exit status: the box names the help page
// as the user reads it and the web page as its address is, and says why.
struct DesktopCase {
    const char* name;
    shell::DesktopPage page;
    // Zero means the page was opened, and -1 means the handler could not be started at all.
    int status;
    unsigned textId;  // 0: opened, no box
};

class DesktopFailureRows : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(DesktopFailureRows, TextSaysWhy) {
    EXPECT_EQ(shell::DesktopFailureTextId(GetParam().page, GetParam().status), GetParam().textId);
}

// The same status can mean different things for the two pages. Status 2 is a missing page for
// help, but for the web page it falls under the general handler failure, as statuses 1 and 4 do
// for help. Status 3, no program to open the page, has its own text for each.
INSTANTIATE_TEST_SUITE_P(
    Rows, DesktopFailureRows,
    ::testing::Values(
        DesktopCase{"help_opened", shell::DesktopPage::Help, 0, 0},
        DesktopCase{"help_no_program", shell::DesktopPage::Help, 3, res::kStrHelpNotOpened},
        DesktopCase{"help_handler_failed", shell::DesktopPage::Help, 4, res::kStrHelpHandlerFailed},
        DesktopCase{"help_bad_call", shell::DesktopPage::Help, 1, res::kStrHelpHandlerFailed},
        DesktopCase{"help_missing", shell::DesktopPage::Help, 2, res::kStrHelpPageMissing},
        DesktopCase{"help_not_started", shell::DesktopPage::Help, -1,
                    res::kStrHelpHandlerNotStarted},
        DesktopCase{"web_opened", shell::DesktopPage::Web, 0, 0},
        DesktopCase{"web_no_program", shell::DesktopPage::Web, 3, res::kStrWebNoProgram},
        DesktopCase{"web_handler_failed", shell::DesktopPage::Web, 4, res::kStrWebHandlerFailed},
        DesktopCase{"web_status_two_is_a_failure", shell::DesktopPage::Web, 2,
                    res::kStrWebHandlerFailed},
        DesktopCase{"web_not_started", shell::DesktopPage::Web, -1, res::kStrWebHandlerNotStarted}),
    [](const auto& info) { return std::string(info.param.name); });

// The sentences are read from the current resource library, so the English one must be installed
// before any text is asked for.
TEST(DesktopFailure, TheBoxNamesTheHelpPageNativelyAndTheAddressAsItIs) {
    platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
        platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
    // The help page arrives with the program's backslashes and is shown with forward slashes:
    // \opt\bv\help\a.htm becomes /opt/bv/help/a.htm.
    EXPECT_EQ(shell::DesktopFailureText(shell::DesktopPage::Help, 4, "\\opt\\bv\\help\\a.htm"),
              "The help page /opt/bv/help/a.htm cannot be opened: the program that opens it "
              "reported a failure.");
    // An address is not a path, so its single backslash (doubled here only by C++ escaping) must
    // survive. Converting it would name a different address from the one that was asked for.
    EXPECT_EQ(shell::DesktopFailureText(shell::DesktopPage::Web, -1, "https://h.test/a\\b"),
              "The web page https://h.test/a\\b cannot be opened: the desktop's handler "
              "(xdg-open) cannot be started.");
    EXPECT_EQ(shell::DesktopFailureText(shell::DesktopPage::Web, 0, "https://h.test/"), "");
    // The current library is shared by the whole program; clearing it keeps later tests from
    // depending on this one.
    platform::resources::SetCurrentResourceLibrary(nullptr);
}

}  // namespace
