// The pages over a context of fakes, without the shell: what a page does to the project, the
// settings and the modal services it was handed. The pages are not created from their templates;
// their logic needs none.
#include "core/CProgramSettings.h"
#include "core/CViewerBase.h"
#include "editor/common/CPageContext.h"
#include "editor/common/CToolState.h"
#include "editor/pages/hotspots/CHotspotPage.h"
#include "editor/pages/map/CMapPage.h"
#include "editor/pages/skin/CSkinPage.h"
#include "model/figure/CElement.h"
#include "platform/ui/ScriptedModalServices.h"
#include "project/CProject.h"
#include "tests/editor/support/EditorFakes.h"
#include "tests/support/WxTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::ui::kIdCancel;
using platform::ui::kIdNo;
using platform::ui::kIdOk;
using platform::ui::kIdYes;
namespace ui = platform::ui;

using editortest::NullViewer;

// Records what a page asks of the shell.
class FakeShell : public CShellServices {
public:
    void SetStatusText(const std::string& text) override { requests.push_back("status " + text); }
    void UpdateTitle(const std::string& name) override { requests.push_back("title " + name); }
    void ShowPage(shell::Page page) override {
        requests.push_back("page " + std::to_string(static_cast<int>(page)));
    }

    std::vector<std::string> requests;
};

class MapItem : public CElement {};

// What the application would own, with scripted boxes and dialogs installed for the test.
class PageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bvtest::WxEnvironment::Started()) << "no display for the toolkit";
    }

    CPageContext Context() {
        return CPageContext(project, settings, tools, {&viewer, &viewer, &viewer}, boxes, shell,
                            pages);
    }

    platform::ui::ScriptedModalServices boxes;
    platform::ui::ScopedModalServices installed{boxes};
    CProject project;
    CProgramSettings settings;
    shell::CToolState tools;
    NullViewer viewer;
    FakeShell shell;
    editortest::FakePages pages;
};

class MapPageContext : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        settings.SetImageFolder("\\tours\\plans\\old.jpg");
        project.GetMapItems().Add(std::make_unique<MapItem>());
        project.GetMapItems().Add(std::make_unique<MapItem>());
    }
};

TEST_F(MapPageContext, OpeningAPictureClearsTheMapItemsAndRemembersItsFolder) {
    CMapPage page(Context());
    boxes.QueueFileDialogAnswer(std::vector<std::string>{"\\photos\\floor\\plan.jpg"});
    EXPECT_EQ(page.OnOpenMapImage(), "\\photos\\floor\\plan.jpg");

    const std::vector<platform::ui::FileDialogRequest> asked = boxes.FileDialogs();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().initialFolder, "\\tours\\plans");
    EXPECT_EQ(asked.front().owner, static_cast<wxWindow*>(&page));
    EXPECT_TRUE(boxes.Boxes().empty());  // nothing to replace yet
    EXPECT_EQ(page.MapImage(), "\\photos\\floor\\plan.jpg");
    EXPECT_TRUE(project.GetMapItems().IsEmpty());
    EXPECT_EQ(settings.GetImageFolder(), "\\photos\\floor");
    EXPECT_TRUE(shell.requests.empty());
}

TEST_F(MapPageContext, CancellingOrRefusingChangesNothing) {
    CMapPage page(Context());
    boxes.QueueFileDialogAnswer(std::nullopt);
    EXPECT_EQ(page.OnOpenMapImage(), std::nullopt);
    EXPECT_FALSE(page.HasMapImage());

    // With a picture the page asks first; No shows no file dialog.
    page.SetMapImage("\\tours\\plans\\old.jpg");
    boxes.QueueAnswer(kIdNo);
    EXPECT_EQ(page.OnOpenMapImage(), std::nullopt);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes().front().flags, ui::kMbYesNo | ui::kMbIconQuestion | ui::kMbDefButton2);
    EXPECT_EQ(boxes.FileDialogs().size(), 1u);

    // Yes goes on to the dialog, and cancelling it keeps everything too.
    boxes.QueueAnswer(kIdYes);
    boxes.QueueFileDialogAnswer(std::nullopt);
    EXPECT_EQ(page.OnOpenMapImage(), std::nullopt);
    EXPECT_EQ(boxes.FileDialogs().size(), 2u);

    EXPECT_EQ(page.MapImage(), "\\tours\\plans\\old.jpg");
    EXPECT_EQ(project.GetMapItems().GetCount(), 2);
    EXPECT_EQ(settings.GetImageFolder(), "\\tours\\plans");
}

TEST_F(MapPageContext, RemovingTheMapClearsPictureAndItemsOnlyOnOk) {
    CMapPage page(Context());
    page.SetMapImage("\\tours\\plans\\old.jpg");
    boxes.QueueAnswer(kIdCancel);
    EXPECT_FALSE(page.OnRemoveMap());
    EXPECT_TRUE(page.HasMapImage());
    EXPECT_EQ(project.GetMapItems().GetCount(), 2);

    boxes.QueueAnswer(kIdOk);
    EXPECT_TRUE(page.OnRemoveMap());
    EXPECT_EQ(boxes.Boxes().back().flags,
              ui::kMbOkCancel | ui::kMbIconQuestion | ui::kMbDefButton2);
    EXPECT_FALSE(page.HasMapImage());
    EXPECT_TRUE(project.GetMapItems().IsEmpty());
}

// Every tool kind reaches the page's own selection routine for that tool.
TEST_F(PageFixture, EveryToolKindBecomesThePagesCurrentTool) {
    CSkinPage skin(Context());
    for (int n = 0; n < shell::kSkinToolCount; ++n) {
        const auto tool = static_cast<shell::SkinTool>(n);
        skin.SelectTool(tool);
        EXPECT_EQ(skin.CurrentTool(), tool) << n;
    }
    CMapPage map(Context());
    for (int n = 0; n < shell::kMapToolCount; ++n) {
        const auto tool = static_cast<shell::MapTool>(n);
        map.SelectTool(tool);
        EXPECT_EQ(map.CurrentTool(), tool) << n;
    }
    CHotspotPage hotspot(Context());
    for (int n = 0; n < shell::kHotspotToolCount; ++n) {
        const auto tool = static_cast<shell::HotspotTool>(n);
        hotspot.SelectTool(tool);
        EXPECT_EQ(hotspot.CurrentTool(), tool) << n;
    }
}

TEST_F(PageFixture, TheButtonToolReplacesTheSkinToolUntilAnotherIsChosen) {
    CSkinPage skin(Context());
    EXPECT_EQ(skin.CurrentTool(), shell::SkinTool::Selection);
    skin.SelectButtonTool(21);
    EXPECT_EQ(skin.CurrentTool(), std::nullopt);
    EXPECT_EQ(skin.ButtonKind(), 21);
    skin.SelectTool(shell::SkinTool::Label);
    EXPECT_EQ(skin.CurrentTool(), shell::SkinTool::Label);
    EXPECT_EQ(skin.ButtonKind(), 0);
}

}  // namespace
