/*
 * Checks how a color, a position and a size are turned into XML records, and how a color is read
 * back from one. A helper boils a record down to the names of its child elements, so that their
 * order can be compared apart from the stored values. Colors are also stored channel by channel
 * with values outside a byte, to fix what the reader makes of them.
 */
#include "model/figure/ElementExport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::gfx::Color;

std::string ChildNames(const platform::xml::CNode& node) {
    std::string names;
    const platform::xml::Node& element = node.GetNode();
    for (std::size_t i = 0; i < element.ChildCount(); ++i) {
        const platform::xml::Node child = element.ChildAt(i);
        // Other node types, such as text, are skipped, so the result holds the order of the
        // elements alone.
        if (child.Type() != platform::xml::NodeType::Element) continue;
        names += (names.empty() ? "" : ",") + child.Name();
    }
    return names;
}

TEST(ColorType, WritesRedGreenBlueFromTheLowBitsUpAndReadsThemBack) {
    const CColorType record = MakeColorType(0x123456);
    EXPECT_EQ(ChildNames(record), "Red,Green,Blue");
    // Red is the low byte and blue the high one: 0x123456 splits into 0x56, 0x34 and 0x12.
    EXPECT_EQ(record.GetRed().GetValue(), 0x56);
    EXPECT_EQ(record.GetGreen().GetValue(), 0x34);
    EXPECT_EQ(record.GetBlue().GetValue(), 0x12);
    for (Color color : {0x000000u, 0xFFFFFFu, 0x0000FFu, 0xFF0000u, 0x123456u})
        EXPECT_EQ(ReadColorType(MakeColorType(color)), color) << color;
}

struct MaskCase {
    const char* name;
    int red, green, blue;
    Color expected;
};

class ColorTypeMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(ColorTypeMask, EachChannelIsTakenModulo256) {
    const MaskCase& c = GetParam();
    // Filled through the record's own adders, because a packed color could not carry 300 or -1 in
    // a single channel.
    CColorType record;
    record.AddRed(c.red);
    record.AddGreen(c.green);
    record.AddBlue(c.blue);
    // Red 300 reads as 300 - 256 = 44, and blue 511 leaves 255 in the top channel, 0xFF0000.
    EXPECT_EQ(ReadColorType(record), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Stored, ColorTypeMask,
                         ::testing::Values(MaskCase{"red_300", 300, 0, 0, 44},
                                           MaskCase{"minus_one_is_255_not_the_default", -1, -1, -1,
                                                    0xFFFFFF},
                                           MaskCase{"green_256", 0, 256, 0, 0},
                                           MaskCase{"blue_511", 0, 0, 511, 0xFF0000},
                                           MaskCase{"in_range", 1, 2, 3, 0x030201}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ElementRecords, PositionIsXFirstAndSizesHeightFirstExceptTheProgressBar) {
    const CLocationType position = MakePosition(3, 4);
    EXPECT_EQ(ChildNames(position), "X,Y");
    EXPECT_EQ(position.GetX().GetValue(), 3);
    EXPECT_EQ(position.GetY().GetValue(), 4);

    const CSizeType size = MakeSize(30, 40);
    EXPECT_EQ(ChildNames(size), "Height,Width");
    EXPECT_EQ(size.GetWidth().GetValue(), 30);
    EXPECT_EQ(size.GetHeight().GetValue(), 40);

    const CSizeType bar = MakeProgressBarSize(30, 40);
    EXPECT_EQ(ChildNames(bar), "Width,Height");
    EXPECT_EQ(bar.GetWidth().GetValue(), 30);
    EXPECT_EQ(bar.GetHeight().GetValue(), 40);
}

}  // namespace
