// The box for a settings file that cannot be written comes once per file and run, however many
// times (the FTP settings dialog's OK, the save at exit) the write fails.
#include "app/CSettingsReports.h"

#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SettingsReports, NamesEachFileOnceWhoeverFails) {
    platform::ui::ScriptedModalServices boxes;
    platform::ui::ScopedModalServices installed(boxes);
    platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
        platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
    CSettingsReports reports;
    EXPECT_TRUE(reports.Report("\\prog\\last.ini"));
    EXPECT_FALSE(reports.Report("\\prog\\last.ini"));
    EXPECT_TRUE(reports.Report("\\prog\\language\\language.ini"));
    EXPECT_FALSE(reports.Report("\\prog\\last.ini"));
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_NE(boxes.Boxes()[0].text.find("/prog/last.ini"), std::string::npos)
        << boxes.Boxes()[0].text;
    EXPECT_NE(boxes.Boxes()[1].text.find("language.ini"), std::string::npos);
    EXPECT_EQ(boxes.Boxes()[0].flags & platform::ui::kMbIconMask, platform::ui::kMbIconError);
    platform::resources::SetCurrentResourceLibrary(nullptr);
}

}  // namespace
