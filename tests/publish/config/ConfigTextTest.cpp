#include "publish/config/CConfigText.h"

#include <gtest/gtest.h>

namespace {

TEST(ConfigText, SectionFollowsItsCountAndEndsWithABlankLine) {
    CConfigText text;
    CConfigSection sounds;
    sounds.AddLine("a0.path", "Sound/a.wav");
    sounds.AddLine("a1.path", "Sound/b.wav");
    text.AppendSection("audio.num", 2, sounds);
    // AppendSection has already added the blank line after its entries. AppendText adds neither
    // count nor blank line, so the one before the viewer is added by hand.
    text.AddLine("scene.num", "0");
    text.AddBlankLine();
    CConfigSection viewer;
    viewer.AddLine("viewer.z", "3");
    text.AppendText(viewer);
    EXPECT_EQ(text.Text(),
              "audio.num = 2\r\na0.path = Sound/a.wav\r\na1.path = Sound/b.wav\r\n\r\n"
              "scene.num = 0\r\n\r\nviewer.z = 3\r\n");
}

struct EncodeCase {
    const char* name;
    const char* utf8;
    std::string stored;
};
class ConfigEncoding : public ::testing::TestWithParam<EncodeCase> {};
TEST_P(ConfigEncoding, StoresLatin1BytesAndEscapesTheRest) {
    EXPECT_EQ(CConfigText::Encode(GetParam().utf8), GetParam().stored);
}
INSTANTIATE_TEST_SUITE_P(
    Encoding, ConfigEncoding,
    ::testing::Values(EncodeCase{"e_acute_one_byte", "caf\xC3\xA9", std::string("caf\xE9")},
                      EncodeCase{"euro_escaped", "\xE2\x82\xAC", "\\u20ac"},
                      EncodeCase{"cjk_lower_case_hex", "\xE4\xB8\xAD", "\\u4e2d"},
                      EncodeCase{"surrogate_pair_unit_by_unit", "\xF0\x9F\x98\x80",
                                 "\\ud83d\\ude00"},
                      EncodeCase{"line_ends_unchanged", "a = 1\r\n", "a = 1\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
