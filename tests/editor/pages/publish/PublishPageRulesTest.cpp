/*
 * Checks the rules behind the publish page as plain calls on values, with no window made. Load
 * builds a PublishPageState from the stored settings, the picture paths and the previous state;
 * ChooseOutput changes that state when another output is picked; Save copies it back into the
 * settings. The previous state matters because some outputs leave a control as it was. The
 * remaining tests cover the helpers that find a .bmp picture, build the FTP address line and
 * decide whether the chosen output can be published.
 */
#include "editor/pages/publish/CPublishPageRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row of the table: activeOutput and previousLocalEnabled go into Load, shown and the three
// enabled flags are expected in the state, and saved is what Save then writes.
struct OutputCase {
    const char* name;
    int activeOutput;
    bool previousLocalEnabled;
    int shown;
    bool localEnabled;
    bool ftpEnabled;
    bool browseEnabled;
    int saved;
};
class PublishPageOutput : public ::testing::TestWithParam<OutputCase> {};
TEST_P(PublishPageOutput, TheStoredOutputChecksItsRadioAndEnablesItsControls) {
    const OutputCase& c = GetParam();
    CPublishSettings settings;
    settings.activeOutput = c.activeOutput;
    PublishPageState previous;
    previous.localEnabled = c.previousLocalEnabled;
    // On in each row, so the false expected for local and e-mail has to come from Load and cannot
    // be a default carried over.
    previous.ftpEnabled = true;
    const PublishPageState state = CPublishPageRules::Load(settings, {}, previous);
    EXPECT_EQ(state.output, c.shown);
    EXPECT_EQ(state.localEnabled, c.localEnabled);
    EXPECT_EQ(state.ftpEnabled, c.ftpEnabled);
    EXPECT_EQ(state.browseEnabled, c.browseEnabled);
    CPublishSettings back;
    // A value no row expects, so the check below passes only if Save really writes the output. For
    // the stored 7, Load shows 2 and Save then stores 2.
    back.activeOutput = -5;
    CPublishPageRules::Save(state, back);
    EXPECT_EQ(back.activeOutput, c.saved);
}
INSTANTIATE_TEST_SUITE_P(
    Outputs, PublishPageOutput,
    ::testing::Values(OutputCase{"local", 0, false, 0, true, false, true, 0},
                      // E-mail turns the browse and FTP buttons off and leaves the local
                      // controls alone.
                      OutputCase{"e_mail_after_local", 1, true, 1, true, false, false, 1},
                      OutputCase{"e_mail_after_ftp", 1, false, 1, false, false, false, 1},
                      OutputCase{"ftp", 2, true, 2, false, true, false, 2},
                      OutputCase{"unknown_shows_as_ftp", 7, true, 2, false, true, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Differs from loading: Load with e-mail stored turns the FTP button off, while choosing e-mail
// keeps the buttons of the output chosen before it.
TEST(PublishPageRules, EMailChosenAfterFtpKeepsTheFtpButton) {
    PublishPageState state;
    CPublishPageRules::ChooseOutput(state, CPublishSettings::kOutputFtp);
    CPublishPageRules::ChooseOutput(state, CPublishSettings::kOutputEmail);
    EXPECT_EQ(state.output, CPublishSettings::kOutputEmail);
    EXPECT_TRUE(state.ftpEnabled);
    EXPECT_FALSE(state.localEnabled);
    CPublishPageRules::ChooseOutput(state, CPublishSettings::kOutputLocal);
    EXPECT_TRUE(state.localEnabled);
    EXPECT_FALSE(state.ftpEnabled);
}

TEST(PublishPageRules, TheFirstPictureEndingInBmpIsTakenAsStored) {
    using Paths = std::vector<std::string>;
    EXPECT_EQ(CPublishPageRules::BmpImagePath(Paths{"a.jpg", "tour\\b.bmp", "c.BMP"}),
              "tour\\b.bmp");
    // The extension matches in either case, but a name holding it twice is passed over, so the
    // second path is taken.
    EXPECT_EQ(CPublishPageRules::BmpImagePath(Paths{"x.BMP.BMP", "c.BMP"}), "c.BMP");
    // The dot is part of the match: a bare "bmp" does not count.
    EXPECT_EQ(CPublishPageRules::BmpImagePath(Paths{"a.jpg", "b.png", "bmp"}), "");

    CPublishSettings settings;
    settings.compressed = true;
    const PublishPageState none = CPublishPageRules::Load(settings, {"a.jpg"}, {});
    // Shown checked, with its options, but the switch itself cannot be changed.
    EXPECT_TRUE(none.compressed);
    EXPECT_FALSE(none.compressedEnabled);
    EXPECT_TRUE(none.compressionOptionsEnabled);
    EXPECT_TRUE(CPublishPageRules::Load(settings, {"b.Bmp"}, {}).compressedEnabled);
}

TEST(PublishPageRules, SwitchesAndThePathGoBackAsShown) {
    CPublishSettings settings;
    settings.custApplet = true;
    settings.encrypt = true;
    settings.local.outputPath = "\\home\\u\\tour.html";
    // Has no change made through the state below, so Save must leave it at 42 instead of resetting
    // it.
    settings.compressRate = 42;
    PublishPageState state = CPublishPageRules::Load(settings, {}, {});
    EXPECT_TRUE(state.popupEnabled);
    EXPECT_EQ(state.outputPath, "\\home\\u\\tour.html");
    state.autorun = true;
    state.openDir = true;
    state.custApplet = false;
    state.outputPath = "other.html";
    CPublishPageRules::Save(state, settings);
    EXPECT_TRUE(settings.autorun);
    EXPECT_TRUE(settings.openDir);
    EXPECT_TRUE(settings.encrypt);
    EXPECT_FALSE(settings.custApplet);
    EXPECT_EQ(settings.local.outputPath, "other.html");
    EXPECT_EQ(settings.compressRate, 42);
}

TEST(PublishPageRules, TheFtpAddressLine) {
    CFtpSettings ftp;
    ftp.fileName = "F.html";
    ftp.directory = "D";
    // Without a host there is no address, even when directory and file name are set.
    EXPECT_EQ(CPublishPageRules::FtpAddress(ftp), "");
    ftp.host = "H";
    EXPECT_EQ(CPublishPageRules::FtpAddress(ftp), "ftp://H/D/F.html");
    ftp.directory.clear();
    // An empty part drops out together with its slash, so no "//" appears after the host.
    EXPECT_EQ(CPublishPageRules::FtpAddress(ftp), "ftp://H/F.html");
    ftp.fileName.clear();
    EXPECT_EQ(CPublishPageRules::FtpAddress(ftp), "ftp://H");
}

TEST(PublishPageRules, ALocalPublishNeedsAFullPath) {
    CPublishSettings settings;
    // A leading ".\" is still relative; the path accepted below starts at the root.
    for (const char* relative : {"", "tour.html", ".\\tour.html"}) {
        settings.local.outputPath = relative;
        EXPECT_FALSE(CPublishPageRules::HasUsableOutput(settings)) << relative;
    }
    settings.local.outputPath = "\\home\\u\\tour.html";
    EXPECT_TRUE(CPublishPageRules::HasUsableOutput(settings));
    settings.local.outputPath = "";
    // The local path is still empty here, and the FTP output does not need it.
    settings.activeOutput = CPublishSettings::kOutputFtp;
    EXPECT_TRUE(CPublishPageRules::HasUsableOutput(settings));
}

}  // namespace
