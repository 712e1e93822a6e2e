// One button kind as the author meets it: the Buttons menu item that places it, the caption and
// tooltip it starts with, and what the published viewer does when it is pressed. The four come
// from four places (the menu template, the string table, the kind table, the publisher) and
// must all tell of the same kind.

#include "model/skin/CButtonControl.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/CommandIds.h"
#include "tests/publish/ConfigTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace pubtest;
using platform::fs::Join;

struct KindTexts {
    int kind;
    int command;          // 0: no menu item places the kind
    const char* menu;     // the label of that item
    const char* caption;  // the kind's name, which starts its first caption
    const char* hint;     // the default tooltip
    const char* action;   // the published action line's value; "" for none
};

// The label of the item with the command id in the frame's menu template, "" when it has none.
std::string MenuLabel(int command) {
    const auto library = platform::resources::CurrentResourceLibrary();
    const std::optional<std::string> xrc = library ? library->FindXrc(128) : std::nullopt;
    if (!xrc) return {};
    const std::string item = "name=\"" + std::to_string(command) + "\"><label>";
    const std::size_t at = xrc->find(item);
    if (at == std::string::npos) return {};
    const std::size_t start = at + item.size();
    return xrc->substr(start, xrc->find("</label>", start) - start);
}

class ButtonKinds : public ConfigTest, public ::testing::WithParamInterface<KindTexts> {
protected:
    // The publisher's action line for one button of the kind at speed 20, beside one scene
    // (.\pano.jpg) and one tour path named Tour.
    std::string PublishedAction(int kind) {
        SetDocument(SkinXml({WindowXml(), ButtonXml{.action = kind,
                                                    .speed = 20,
                                                    .tourPath = "Tour",
                                                    .linkImage = ".\\pano.jpg"}
                                              .str()}) +
                    "<SceneSet>" + SceneXml{}.str() + "</SceneSet>" +
                    "<TourPathSet><Path><PathName>Tour</PathName><Sound/><AutoPlay>false</"
                    "AutoPlay><Loop>false</Loop></Path><DefaultPath/></TourPathSet>");
        WriteText(Join(Join(m_programFolder, "resource"), "navigate_help.gif"), "gif");
        BeginRun();
        EXPECT_TRUE(
            PublishSkinFiles({Join(m_publisher.State().resourceFolder, "navigate_help.gif")}));
        WriteText(Project("pano.jpg"), "jpeg");
        EXPECT_TRUE(m_publisher.PublishSceneImages());
        const std::vector<std::string> lines = LinesWith(WriteConfigText(), "btn0.action = ");
        return lines.empty() ? std::string()
                             : lines.front().substr(std::string("btn0.action = ").size());
    }
};

TEST_P(ButtonKinds, MenuCaptionHintAndPublishedActionTellOfOneKind) {
    const KindTexts& row = GetParam();
    if (row.command != 0) {
        EXPECT_EQ(MenuLabel(row.command), row.menu);
    }
    EXPECT_EQ(CButtonControl::GetKindName(row.kind), row.caption);
    EXPECT_EQ(CButtonControl::GetKindHint(row.kind), row.hint);
    EXPECT_EQ(PublishedAction(row.kind), row.action);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ButtonKinds,
    ::testing::Values(
        KindTexts{1, cmd::kSkinButtonKind1, "Pan Left", "PanLeft", "Pan left",
                  "autopanatrate(-20, 0, 0)"},
        KindTexts{2, cmd::kSkinButtonKind2, "Pan Right", "PanRight", "Pan right",
                  "autopanatrate(20, 0, 0)"},
        KindTexts{3, cmd::kSkinButtonKind3, "Tilt Up", "TiltUp", "Tilt up",
                  "autopanatrate(0, 20, 0)"},
        KindTexts{4, cmd::kSkinButtonKind4, "Tilt Down", "TiltDown", "Tilt down",
                  "autopanatrate(0, -20, 0)"},
        // A narrower field of view is a zoom in.
        KindTexts{5, cmd::kSkinButtonKind5, "Zoom In", "ZoomIn", "Zoom in",
                  "autopanatrate(0, 0, -20)"},
        KindTexts{6, cmd::kSkinButtonKind6, "Zoom Out", "ZoomOut", "Zoom out",
                  "autopanatrate(0, 0, 20)"},
        KindTexts{7, cmd::kSkinButtonKind7, "Next Scene", "Next", "Next", "nextscene"},
        KindTexts{8, cmd::kSkinButtonKind8, "Previous Scene", "Previous", "Previous",
                  "previousscene"},
        KindTexts{9, cmd::kSkinButtonKind9, "Reset View", "Reset", "Reset the view", "reset"},
        KindTexts{10, cmd::kSkinButtonKind10, "Blank Button", "Plain", "", ""},
        KindTexts{11, cmd::kSkinButtonKind11, "Stop", "Stop", "Stop moving", "stop"},
        KindTexts{12, cmd::kSkinButtonKind12, "Close Window", "Close", "Close the window",
                  "closewindow"},
        KindTexts{13, cmd::kSkinButtonKind13, "Mute", "Mute", "Sound on or off", "mute"},
        KindTexts{14, cmd::kSkinButtonKind14, "Show Help", "Help", "Show the help",
                  "showhelp(Skin/navigate_help.gif)"},
        KindTexts{15, cmd::kSkinButtonKind15, "Web Link", "WebLink", "Open the web page",
                  "openurl(, )"},
        KindTexts{16, 0, "", "TourPath", "Play the tour path", ""},
        KindTexts{17, cmd::kSkinButtonKind17, "Show Scene", "Scene", "Scene", "playpano(0)"},
        KindTexts{18, cmd::kSkinButtonKind18, "Play Tour Path", "Play", "Play", "playmovie(0)"},
        KindTexts{19, cmd::kSkinButtonKind19, "Stop Tour Path", "Halt", "Halt", "stopmovie"},
        KindTexts{20, cmd::kSkinButtonKind20, "Backward", "Backward", "Go back", "backward"},
        KindTexts{21, cmd::kSkinButtonKind21, "Forward", "Forward", "Go forward", "forward"}),
    [](const auto& info) { return "kind_" + std::to_string(info.param.kind); });

}  // namespace
