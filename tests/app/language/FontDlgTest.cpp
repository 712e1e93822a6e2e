/*
 * Checks that CFontDlg turns a CFontInfo into a toolkit font and back without losing face, size,
 * bold or italic, and that a new dialog offers the caller's font. The dialog test reads that font
 * through FromWxFont, the same conversion the round trip covers.
 */
#include "app/CFontDlg.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sizes are in tenths of a point, so 95 means 9.5 points and 240 means 24.
CFontInfo Font(const char* face, int size, bool bold, bool italic) {
    CFontInfo font;
    font.SetName(face);
    font.SetSize(size);
    font.SetBold(bold);
    font.SetItalic(italic);
    return font;
}

struct WxFontCase {
    // Ends up in the generated test name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    CFontInfo font;
};

class FontToolkitForm : public ::testing::TestWithParam<WxFontCase> {};

TEST_P(FontToolkitForm, RoundTripsFaceStyleAndTenths) {
    const CFontInfo& font = GetParam().font;
    wxFont wx = CFontDlg::ToWxFont(font);
    ASSERT_TRUE(wx.IsOk());
    CFontInfo back = CFontDlg::FromWxFont(wx);
    EXPECT_EQ(back.GetFaceName(), font.GetFaceName());
    EXPECT_EQ(back.GetSize(), font.GetSize());
    EXPECT_EQ(back.IsBold(), font.IsBold());
    EXPECT_EQ(back.IsItalic(), font.IsItalic());
    // Font() sets no underline, so the conversion must not bring one in.
    EXPECT_FALSE(back.IsUnderline());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FontToolkitForm,
    ::testing::Values(WxFontCase{"plain_ten_points", Font("DejaVu Sans", 100, false, false)},
                      WxFontCase{"half_point_bold", Font("DejaVu Sans", 95, true, false)},
                      WxFontCase{"italic_large", Font("DejaVu Serif", 240, false, true)},
                      WxFontCase{"bold_italic", Font("DejaVu Sans Mono", 120, true, true)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FontDlg, OffersTheFontWithoutEffects) {
    CFontDlg dialog(nullptr, Font("DejaVu Sans", 120, true, false));
    const wxFontData& data = dialog.GetFontData();
    EXPECT_FALSE(data.GetEnableEffects());
    CFontInfo initial = CFontDlg::FromWxFont(data.GetInitialFont());
    EXPECT_EQ(initial.GetFaceName(), "DejaVu Sans");
    EXPECT_EQ(initial.GetSize(), 120);
    EXPECT_TRUE(initial.IsBold());
}

}  // namespace
