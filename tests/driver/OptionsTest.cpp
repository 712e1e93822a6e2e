/*
 * Checks how verb arguments are split into options, flags and positionals, and how the size,
 * number and path readers accept or refuse text. Most option tests go through Read, which parses a
 * literal argument list against one fixed set of known options; the refused command lines and the
 * sizes are tables run as parameterized tests, one case per row. Refused input is expected to
 * throw UsageError, and only the BadArguments table also pins the wording of the message. The
 * tests share no state, so they may run in any order.
 */
#include "tests/driver/Options.h"

#include "platform/fs/Path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using bvdriver::Args;
using bvdriver::OptionKind;
using bvdriver::Options;
using bvdriver::UsageError;

// The options of a verb like render: values, a repeatable value and a flag.
Options Read(const Args& args) {
    // A name without a kind takes OptionSpec's default, Value, so only --quiet is a flag here.
    return Options(args, {{"--size"}, {"--pan"}, {"--step"}, {"--quiet", OptionKind::Flag}});
}

TEST(Options, ValuesFollowTheNameOrAnEqualsSign) {
    // The flag stands right before "out" to show that it does not swallow the next argument: both
    // "in.png" and "out" come back as positionals, in order, with options before and between them.
    const Options options = Read({"--size", "800x600", "--pan=-180", "in.png", "--quiet", "out"});
    EXPECT_EQ(options.Get("--size"), "800x600");
    EXPECT_EQ(options.Get("--pan"), "-180");
    EXPECT_TRUE(options.Has("--quiet"));
    EXPECT_FALSE(options.Has("--step"));
    EXPECT_EQ(options.Positionals(2), (std::vector<std::string>{"in.png", "out"}));
}

TEST(Options, AValueMayBeginWithDashes) {
    // "--8x6" is taken as the value of --size without being looked up as an option name; looked
    // up, it would be refused as unknown.
    const Options options = Read({"--pan", "-180", "--size", "--8x6"});
    EXPECT_EQ(options.Get("--pan"), "-180");
    EXPECT_EQ(options.Get("--size"), "--8x6");
    EXPECT_TRUE(options.Positionals(0).empty());
}

TEST(Options, RepeatsKeepTheirOrderAndGetReadsTheLast) {
    // Both spellings of --step land in one list. Commas mean nothing at this level: "1,2,3" stays
    // a single value, and splitting it is left to ParseFloats or ParseInts.
    const Options options = Read({"--step=1,2,3", "--step", "4,5,6", "--pan", "1", "--pan", "2"});
    EXPECT_EQ(options.All("--step"), (std::vector<std::string>{"1,2,3", "4,5,6"}));
    EXPECT_EQ(options.Get("--pan"), "2");
    EXPECT_TRUE(options.All("--size").empty());
    // Find gives nullopt for an absent option where Get would throw.
    EXPECT_FALSE(options.Find("--size"));
}

TEST(Options, InOrderInterleavesTheNamedOptionsAsGiven) {
    // Built without Read because --drag and --wait are not among the options Read knows.
    const Options options(
        {"--wait", "5", "--size=1x1", "--drag", "1,2,3", "--quiet", "--wait=-7", "--drag", "4"},
        {{"--size"}, {"--drag"}, {"--wait"}, {"--quiet", OptionKind::Flag}});
    using Given = std::vector<std::pair<std::string, std::string>>;
    // The order is that of the command line, not of the names asked: "--wait 5" leads although
    // --drag is named first. --size=1x1 was given but not asked for, so it is left out.
    EXPECT_EQ(options.InOrder({"--drag", "--wait", "--quiet"}), (Given{{"--wait", "5"},
                                                                       {"--drag", "1,2,3"},
                                                                       {"--quiet", ""},
                                                                       {"--wait", "-7"},
                                                                       {"--drag", "4"}}));
    EXPECT_EQ(options.InOrder({"--wait"}), (Given{{"--wait", "5"}, {"--wait", "-7"}}));
    // --click is not even a known option of this object; asking for it yields an empty list, not
    // an error.
    EXPECT_TRUE(options.InOrder({"--click"}).empty());
    // The last value still wins for Get.
    EXPECT_EQ(options.Get("--wait"), "-7");
}

TEST(Options, DoubleDashEndsTheOptions) {
    // The "--" itself is not kept as a positional, and the --size after it needs no value.
    const Options options = Read({"--quiet", "--", "--size", "-"});
    EXPECT_TRUE(options.Has("--quiet"));
    EXPECT_FALSE(options.Has("--size"));
    EXPECT_EQ(options.Positionals(2), (std::vector<std::string>{"--size", "-"}));
}

TEST(Options, SingleDashArgumentsArePositional) {
    // Only two dashes start an option, so a negative number can be positional without a "--"
    // before it.
    const Options options = Read({"-5", "-"});
    EXPECT_EQ(options.Positionals(2), (std::vector<std::string>{"-5", "-"}));
}

// One refused command line with the exact message expected. The name becomes part of the test's
// name, where gtest allows only letters, digits and underscores.
struct BadArgsCase {
    const char* name;
    Args args;
    const char* message;
};

class BadArguments : public ::testing::TestWithParam<BadArgsCase> {};

TEST_P(BadArguments, AreUsageErrorsNamingTheArgument) {
    const BadArgsCase& c = GetParam();
    try {
        // The first of these three calls to throw decides the message, so their order matters. The
        // row with "a" and "b" parses, then fails in Positionals, which allows one; the row with
        // only "in" passes both and fails in Get.
        const Options options = Read(c.args);
        options.Positionals(0, 1);
        options.Get("--size");
        FAIL() << "no usage error";
    } catch (const UsageError& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, BadArguments,
    ::testing::Values(
        BadArgsCase{"unknown_option", {"--colour", "red"}, "unknown option --colour"},
        BadArgsCase{"unknown_option_with_value", {"--colour=red"}, "unknown option --colour"},
        BadArgsCase{"value_missing_at_the_end", {"--size"}, "no value for --size"},
        BadArgsCase{"flag_given_a_value", {"--quiet=yes"}, "--quiet takes no value"},
        BadArgsCase{"needed_option_missing", {"in"}, "--size is needed"},
        BadArgsCase{
            "too_many_positionals", {"--size", "1x1", "a", "b"}, "unexpected argument 'b'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Options, PositionalCountsAreChecked) {
    const Options two = Read({"a", "b"});
    // kAnyCount is the largest size_t, so only the lower bound can refuse.
    EXPECT_EQ(two.Positionals(1, bvdriver::kAnyCount).size(), 2u);
    EXPECT_THROW(two.Positionals(3), UsageError);
    EXPECT_THROW(two.Positionals(0, 1), UsageError);
    EXPECT_THROW(Read({}).Positionals(1, bvdriver::kAnyCount), UsageError);
}

// One text with its verdict under each SizeRule. Width and height are compared only under a rule
// that accepts the text, so the zeros in rows refused by both are filler.
struct SizeCase {
    const char* name;
    const char* text;
    bool positiveOk;
    bool anyOk;
    int width;
    int height;
};

class Sizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(Sizes, ReadWidthByHeight) {
    const SizeCase& c = GetParam();
    for (const auto rule : {bvdriver::SizeRule::Positive, bvdriver::SizeRule::Any}) {
        const bool ok = rule == bvdriver::SizeRule::Positive ? c.positiveOk : c.anyOk;
        if (!ok) {
            EXPECT_THROW(bvdriver::ParseSize(c.text, rule), UsageError);
            continue;
        }
        const bvdriver::Size size = bvdriver::ParseSize(c.text, rule);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
    }
}

// The rules part only on "200x0" and "-5x3", which read well but have a side below 1.
// "99999999999x1" is past the int range and must be refused, not wrapped.
INSTANTIATE_TEST_SUITE_P(Options, Sizes,
                         ::testing::Values(SizeCase{"plain", "800x600", true, true, 800, 600},
                                           SizeCase{"capital_x", "8X6", true, true, 8, 6},
                                           SizeCase{"zero_side", "200x0", false, true, 200, 0},
                                           SizeCase{"negative_side", "-5x3", false, true, -5, 3},
                                           SizeCase{"no_x", "800", false, false, 0, 0},
                                           SizeCase{"no_width", "x600", false, false, 0, 0},
                                           SizeCase{"no_height", "800x", false, false, 0, 0},
                                           SizeCase{"fraction", "8.5x6", false, false, 0, 0},
                                           SizeCase{"third_side", "8x6x2", false, false, 0, 0},
                                           SizeCase{"plus_sign", "+8x6", false, false, 0, 0},
                                           SizeCase{"space", " 8x6", false, false, 0, 0},
                                           SizeCase{"past_int", "99999999999x1", false, false, 0,
                                                    0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Numbers, FloatsAreReadWhole) {
    EXPECT_EQ(bvdriver::ParseFloat("-180"), -180.0f);
    EXPECT_EQ(bvdriver::ParseFloat("1e10"), 1e10f);
    EXPECT_TRUE(std::isinf(bvdriver::ParseFloat("inf")));
    // "1.5x" begins with a good number, so it catches a reader that ignores what is left over;
    // "1e39" is past the largest float, about 3.4e38.
    for (const char* bad : {"", "east", "1.5x", "1e39", " 1"})
        EXPECT_THROW(bvdriver::ParseFloat(bad), UsageError) << bad;
}

TEST(Numbers, FloatListsHaveTheirCount) {
    EXPECT_EQ(bvdriver::ParseFloats("-30,0,90", 3), (std::vector<float>{-30, 0, 90}));
    // "1,,3" has the two commas of a three-value list, so counting separators alone would let it
    // through.
    for (const char* bad : {"1,2", "1,2,3,4", "1,,3", "1,2,3,", ""})
        EXPECT_THROW(bvdriver::ParseFloats(bad, 3), UsageError) << bad;
}

TEST(Numbers, IntListsHaveTheirCountAndAreWhole) {
    EXPECT_EQ(bvdriver::ParseInts("-30,0,90", 3), (std::vector<int>{-30, 0, 90}));
    for (const char* bad : {"1,2", "1,2,3,4", "1,,3", "1,2,3,", "", "1,2.5,3", "1,2,99999999999"})
        EXPECT_THROW(bvdriver::ParseInts(bad, 3), UsageError) << bad;
}

TEST(Numbers, IntsStayInTheirRange) {
    EXPECT_EQ(bvdriver::ParseInt("0", 0, 100), 0);
    EXPECT_EQ(bvdriver::ParseInt("100", 0, 100), 100);
    // "0x10" starts with a valid 0 that lies in range; it is refused because the whole text must
    // be decimal.
    for (const char* bad : {"101", "-1", "8a", "", "0x10"})
        EXPECT_THROW(bvdriver::ParseInt(bad, 0, 100), UsageError) << bad;
}

TEST(Paths, AreMadeAbsoluteInWindowsForm) {
    // The expected paths are built from the current folder at run time, so the test can be started
    // from anywhere.
    const std::string here = platform::fs::CurrentFolder();
    EXPECT_EQ(bvdriver::AbsolutePath("pictures/a.png"), here + "\\pictures\\a.png");
    EXPECT_EQ(bvdriver::AbsolutePath("./x/../b.png"), here + "\\b.png");
    // A path from the Unix root is already absolute: the current folder is not put before it, and
    // it gets no drive letter.
    EXPECT_EQ(bvdriver::AbsolutePath("/tmp/../srv/c.vtp"), "\\srv\\c.vtp");
    EXPECT_TRUE(platform::fs::IsAbsolute(bvdriver::AbsolutePath("a")));
    EXPECT_THROW(bvdriver::AbsolutePath(""), UsageError);
}

}  // namespace
