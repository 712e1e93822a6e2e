// Closing the shell on a program folder whose last.ini cannot be written.
#include "app/CEditorApp.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "tests/app/gui/GuiSupport.h"
#include "tests/app/gui/UnwritableSettings.h"

#include <gtest/gtest.h>

namespace {

using settingsgui::Boxes;

TEST(UnwritableSettings, LastIniLostAtExitIsReported) {
    // Earlier boxes stay in the record, so only the growth counts.
    const std::size_t before = Boxes().Boxes().size();
    settingsgui::Frame().Close();
    ASSERT_TRUE(guitest::PumpUntil([] { return wxGetApp().IsShuttingDown(); }));
    const auto boxes = Boxes().Boxes();
    ASSERT_EQ(boxes.size(), before + 1);
    EXPECT_EQ(boxes.back().caption, platform::resources::LoadString(62775));
    EXPECT_NE(boxes.back().text.find(
                  settingsgui::Native(platform::fs::Join(settingsgui::Folder(), "last.ini"))),
              std::string::npos)
        << boxes.back().text;
    EXPECT_EQ(boxes.back().flags, 0x10u);
}

}  // namespace
