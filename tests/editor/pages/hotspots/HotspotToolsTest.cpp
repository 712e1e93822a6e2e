// The scene hotspot canvas's rules without a window: the toolbar's tips, the cursor the hotspot
// editor chooses from the tool flags and the handles, and the creation tool that places one
// hotspot into a scene's list and hands back to the selection tool.
#include "editor/framework/CSelectionTool.h"
#include "editor/pages/hotspots/CHotspotCreationTool.h"
#include "editor/pages/hotspots/CHotspotEditor.h"
#include "editor/pages/hotspots/HotspotCommands.h"
#include "model/figure/CResizeHandle.h"
#include "project/CScene.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/editor/support/EditorFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using editortest::TestFigure;
using shell::HotspotTool;

TEST(HotspotCommands, EachToolbarCommandHasItsTipAndTheSeparatorNone) {
    struct Case {
        int command;
        std::optional<unsigned> tip;
    };
    const Case cases[] = {
        {cmd::kHotspotFitToWindow, 62661u},
        {cmd::kHotspotActualSize, 62660u},
        {cmd::kHotspotSelection, 62662u},
        {cmd::kHotspotImage, 62663u},
        {cmd::kHotspotUrl, 62664u},
        {cmd::kHotspotSound, 62665u},
        {cmd::kHotspotTour, 62666u},
        // Another command has an empty tip; the separator is not handled at all.
        {cmd::kMapCompass, 0u},
        {0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(hotspotcmd::TipStringId(c.command), c.tip);
    }
}

// A scene's hotspot list as the drawing of a hotspot editor over a fake window, with the
// selection tool current.
class HotspotTools : public ::testing::Test {
protected:
    HotspotTools() {
        auto scene = std::make_unique<CScene>();
        scene->SetImagePath("\\t\\hall.jpg");
        hotspots = &scene->GetHotspots();
        project.GetScenes().push_back(std::move(scene));
        editor.SetDrawing(hotspots);
        editor.SetCanvas(&canvas);
        editor.SetSurface(&surface);
        editor.SetWindow(&window);
        editor.SetTool(&selection);
    }

    CPageContext Context() {
        return CPageContext(project, settings, tools, {&viewer, &viewer, &viewer}, boxes, shell,
                            pages);
    }
    TestFigure& AddHotspot(int left, int top) {
        auto figure = std::make_unique<TestFigure>("spot", &log);
        figure->SetRect(left, top, 20, 20);
        return static_cast<TestFigure&>(hotspots->Add(std::move(figure)));
    }
    // A point on the figure's bottom-right resize handle.
    static platform::gfx::Point BottomRightHandle(const CFigure& figure) {
        for (int h = 0; h < CFigure::kHandleCount; ++h) {
            const auto* handle = dynamic_cast<const CResizeHandle*>(figure.GetHandle(h));
            if (handle && handle->GetX() > figure.GetLeft() + figure.GetWidth() - 1 &&
                handle->GetY() > figure.GetTop() + figure.GetHeight() - 1) {
                return {handle->GetX() + CResizeHandle::kSize / 2,
                        handle->GetY() + CResizeHandle::kSize / 2};
            }
        }
        ADD_FAILURE() << "no bottom-right handle";
        return {};
    }
    unsigned CursorAt(platform::gfx::Point point) {
        window.cursorPos = point;
        window.cursor.reset();
        EXPECT_TRUE(editor.OnSetCursor()) << "the window's default cursor never shows";
        return window.cursor.value_or(0);
    }
    // As the command map does before calling the page.
    void PressTool(HotspotTool tool) {
        tools.ClearHotspotToolFlags();
        tools.PressHotspotTool(tool);
    }

    platform::ui::ScriptedModalServices boxes;
    editortest::FakePages pages;
    CProject project;
    CProgramSettings settings;
    shell::CToolState tools;
    editortest::NullViewer viewer;
    editortest::FakeShell shell;
    std::vector<std::string> log;
    CHotspotEditor editor{Context()};
    CFigureList* hotspots = nullptr;
    editortest::FakeCanvas canvas;
    editortest::FakeWindow window;
    TestFigure surface{"surface", &log};
    TestFigure prototype{"new", &log};
    CSelectionTool selection;
    int selectionToolCalls = 0;
    CHotspotCreationTool creation{[this] {
        ++selectionToolCalls;
        editor.SetTool(&selection);
    }};
};

TEST_F(HotspotTools, ThePressedHotspotToolNamesTheCursorEvenOverAHandle) {
    TestFigure& spot = AddHotspot(100, 100);
    editor.Select(&spot);
    const platform::gfx::Point handle = BottomRightHandle(spot);
    struct Case {
        HotspotTool tool;
        unsigned cursor;
    };
    const Case cases[] = {
        {HotspotTool::TourHotspot, 274},
        {HotspotTool::SoundHotspot, 257},
        {HotspotTool::UrlHotspot, 272},
        {HotspotTool::ImageHotspot, 261},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tool));
        PressTool(c.tool);
        EXPECT_EQ(CursorAt(handle), c.cursor);
        EXPECT_EQ(CursorAt({5, 5}), c.cursor);
    }
    // The first flag in the order tour, sound, URL, jump wins: sound over the jump pressed last.
    tools.PressHotspotTool(HotspotTool::SoundHotspot);
    EXPECT_EQ(CursorAt({5, 5}), 257u);

    PressTool(HotspotTool::Selection);
    EXPECT_EQ(CursorAt(handle), res::kHandleNwSeCursor);
    EXPECT_EQ(CursorAt({110, 110}), res::kFigureMoveCursor);
    EXPECT_EQ(CursorAt({5, 5}), CHotspotEditor::kCanvasCursor) << "empty canvas";
    spot.ToggleLock();
    EXPECT_EQ(CursorAt(handle), CHotspotEditor::kCanvasCursor) << "a locked hotspot has no handles";
}

// With the sound tool a press places one hotspot, selected; the release clears the five tool
// flags, presses the selection tool and lets the page make it current, so the cursor over the
// new hotspot's handle is a resize cursor again and a second press places nothing.
TEST_F(HotspotTools, PlacingAHotspotHandsBackToThePressedSelectionTool) {
    PressTool(HotspotTool::SoundHotspot);
    creation.SetPrototype(&prototype);
    editor.SetTool(&creation);
    EXPECT_EQ(CursorAt({45, 45}), 257u);

    editor.OnLButtonDown(40, 30);
    editor.OnLButtonUp(40, 30);
    ASSERT_EQ(hotspots->GetCount(), 1);
    CFigure& placed = *hotspots->GetAt(0);
    EXPECT_EQ(placed.GetLeft(), 40);
    EXPECT_EQ(editor.GetSelection(), (std::vector<CFigure*>{&placed}));
    EXPECT_EQ(selectionToolCalls, 1);
    EXPECT_EQ(editor.GetTool(), &selection);
    EXPECT_TRUE(tools.IsHotspotToolPressed(HotspotTool::Selection));
    for (HotspotTool tool : {HotspotTool::ImageHotspot, HotspotTool::UrlHotspot,
                             HotspotTool::SoundHotspot, HotspotTool::TourHotspot}) {
        EXPECT_FALSE(tools.IsHotspotToolPressed(tool)) << static_cast<int>(tool);
    }
    EXPECT_EQ(CursorAt(BottomRightHandle(placed)), res::kHandleNwSeCursor);

    editor.OnLButtonDown(200, 200);
    editor.OnLButtonUp(200, 200);
    EXPECT_EQ(hotspots->GetCount(), 1) << "one hotspot per choice of the tool";
}

TEST_F(HotspotTools, NothingIsPlacedOnAListThatIsNoScenes) {
    CFigureList pageOwn;
    editor.SetDrawing(&pageOwn);
    creation.SetPrototype(&prototype);
    editor.SetTool(&creation);
    editor.OnLButtonDown(40, 30);
    editor.OnLButtonUp(40, 30);
    EXPECT_EQ(pageOwn.GetCount(), 0);
    EXPECT_EQ(editor.GetTool(), &selection) << "the release still hands back";
}

}  // namespace
