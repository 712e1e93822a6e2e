// The project lifecycle in the real shell, in a program of its own: Open, Save As and the close
// prompt replace and write the shell's project, and each page lets go of the figures that a load
// frees. Every test starts on a fresh copy of the fixture tour (two scenes, map items on
// map.png, the skin window "Harbour tour"), opened and saved once so that it holds the
// program's own form of its values.
#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "app/CProjectLifecycle.h"
#include "core/FileHelpers.h"
#include "editor/framework/CCanvasDlg.h"
#include "editor/framework/CDrawingEditor.h"
#include "editor/framework/CSelectionTool.h"
#include "editor/pages/map/CMapPage.h"
#include "editor/pages/skin/CSkinCanvasDlg.h"
#include "editor/pages/skin/CSkinPage.h"
#include "editor/properties/CPropertyWnd.h"
#include "model/CFigureList.h"
#include "model/skin/CLabelControl.h"
#include "model/skin/CWindowControl.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "project/CProjectDocument.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/app/gui/GuiSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

platform::ui::ScriptedModalServices* g_boxes = nullptr;

using guitest::Frame;

using guitest::SendCommand;

CProject& Project() { return wxGetApp().GetProject(); }
shell::CProjectLifecycle& Lifecycle() { return wxGetApp().GetLifecycle(); }
CSkinCanvasDlg& SkinDialog() { return wxGetApp().GetSkinPage().GetCanvasDlg(); }
CMapPage& MapPage() { return wxGetApp().GetMapPage(); }

CSelectionTool& SelectionToolOf(CDrawingEditor& editor) {
    auto* tool = dynamic_cast<CSelectionTool*>(editor.GetTool());
    EXPECT_NE(tool, nullptr);
    return *tool;
}

std::string WindowTitle() { return std::string(Frame().GetTitle().utf8_str()); }

std::string TitleFor(const std::string& file) {
    return platform::resources::LoadString(res::kStrTitle) + "-" + file;
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const auto& scene : Project().GetScenes()) names.push_back(scene->GetName());
    return names;
}

void OpenThroughTheMenu(const std::string& path) {
    g_boxes->QueueFileDialogAnswer(std::vector<std::string>{path});
    SendCommand(cmd::kOpenProject);
}

class LifecycleShell : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = platform::fs::MakeTempFolder("bvtour");
        for (const char* name : {"tour.vtp", "map.png"}) {
            ASSERT_TRUE(platform::fs::CopyFile(
                guitest::FixturePath(std::string("projectio\\") + name),
                platform::fs::Join(m_folder, name), platform::fs::Overwrite::No));
        }
        // Whatever the last test left is given up.
        if (Lifecycle().IsProjectModified()) g_boxes->QueueAnswer(platform::ui::kIdNo);
        OpenThroughTheMenu(Tour());
        ASSERT_EQ(Lifecycle().ProjectPath(), Tour());
        SendCommand(cmd::kSaveProject);
        m_boxes = g_boxes->Boxes().size();
    }
    void TearDown() override {
        Frame().GetPageHost().ShowPage(shell::Page::Skin);
        EXPECT_TRUE(guitest::Flush());
        platform::fs::RemoveTree(m_folder);
    }

    std::string File(const std::string& name) const { return platform::fs::Join(m_folder, name); }
    std::string Tour() const { return File("tour.vtp"); }
    std::vector<platform::ui::RecordedBox> NewBoxes() const {
        const auto boxes = g_boxes->Boxes();
        return {boxes.begin() + static_cast<std::ptrdiff_t>(m_boxes), boxes.end()};
    }

    std::string m_folder;
    std::size_t m_boxes = 0;
};

TEST_F(LifecycleShell, OpenShowsTheTourOnEveryPageItReaches) {
    EXPECT_EQ(WindowTitle(), TitleFor("tour.vtp"));
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Hall", "Garden"}));
    // The skin page's window control took the file's window values.
    const CWindowControl& window = SkinDialog().GetWindowControl();
    EXPECT_EQ(window.GetTitle(), "Harbour tour");
    EXPECT_EQ(window.GetWidth(), 640);
    EXPECT_EQ(window.GetHeight(), 480);
    // The map page shows the picture under the project's map items.
    EXPECT_EQ(MapPage().MapImage(), File("map.png"));
    EXPECT_EQ(wxGetApp().GetDocument().GetMapImagePath(), File("map.png"));
    ASSERT_NE(MapPage().GetCanvasDlg(), nullptr);
    EXPECT_EQ(MapPage().GetCanvasDlg()->GetCore().GetImagePath(), File("map.png"));
    EXPECT_GT(MapPage().GetCanvasDlg()->GetCore().GetPictureSize().width, 0);
    EXPECT_FALSE(Project().GetMapItems().IsEmpty());
    // Opened again, it is the file it was read from, and nothing was asked.
    OpenThroughTheMenu(Tour());
    EXPECT_FALSE(Lifecycle().IsProjectModified());
    EXPECT_TRUE(NewBoxes().empty()) << NewBoxes().front().text;
}

// A map picture moved away since the last save: the map shows none, and a save writes its path
// back as a scene keeps the path of a picture that is missing.
TEST_F(LifecycleShell, AMissingMapPictureKeepsItsPathThroughASave) {
    const std::optional<std::string> saved = platform::fs::ReadTextFile(Tour());
    ASSERT_TRUE(saved);
    ASSERT_NE(saved->find("map.png</FilePath>"), std::string::npos);
    ASSERT_TRUE(platform::fs::RemoveFile(File("map.png")));
    OpenThroughTheMenu(Tour());
    ASSERT_EQ(Lifecycle().ProjectPath(), Tour());
    EXPECT_EQ(MapPage().MapImage(), "") << "no picture is shown";
    EXPECT_FALSE(Project().GetMapItems().IsEmpty());
    EXPECT_EQ(wxGetApp().GetDocument().GetMapImagePath(), File("map.png"));

    ASSERT_TRUE(platform::fs::RemoveFile(Tour()));
    SendCommand(cmd::kSaveProject);
    const std::optional<std::string> written = platform::fs::ReadTextFile(Tour());
    ASSERT_TRUE(written) << "the save wrote no file";
    EXPECT_NE(written->find("map.png</FilePath>"), std::string::npos) << *written;
}

TEST_F(LifecycleShell, SaveAsWritesAFileThatOpensToTheSameProject) {
    g_boxes->QueueFileDialogAnswer(std::vector<std::string>{File("copy")});
    SendCommand(cmd::kSaveProjectAs);
    ASSERT_TRUE(platform::fs::FileExists(File("copy.vtp")));
    EXPECT_EQ(Lifecycle().ProjectPath(), File("copy.vtp"));
    EXPECT_EQ(WindowTitle(), TitleFor("copy.vtp"));
    EXPECT_FALSE(Lifecycle().IsProjectModified());

    OpenThroughTheMenu(File("copy.vtp"));
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Hall", "Garden"}));
    EXPECT_EQ(SkinDialog().GetWindowControl().GetTitle(), "Harbour tour");
    EXPECT_EQ(MapPage().MapImage(), File("map.png"));
    // The reopened project writes back exactly what was saved.
    g_boxes->QueueFileDialogAnswer(std::vector<std::string>{File("again.vtp")});
    SendCommand(cmd::kSaveProjectAs);
    EXPECT_TRUE(CompareFiles(File("copy.vtp"), File("again.vtp")));
    EXPECT_TRUE(NewBoxes().empty()) << NewBoxes().front().text;
}

TEST_F(LifecycleShell, ExitAfterAnEditWhoseSaveFailsKeepsTheProgram) {
    auto scene = std::make_unique<CScene>();
    scene->SetImagePath(File("porch.jpg"));
    Project().GetScenes().push_back(std::move(scene));
    // The project's folder is gone: the prompt asks, and Yes cannot save.
    platform::fs::RemoveTree(m_folder);
    g_boxes->QueueAnswer(platform::ui::kIdYes);
    SendCommand(cmd::kExit);
    const auto shown = NewBoxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, platform::resources::LoadString(res::kStrSaveChangesCaption));
    EXPECT_EQ(shown[0].flags, platform::ui::kMbYesNoCancel | platform::ui::kMbIconQuestion);
    EXPECT_EQ(shown[1].text.substr(0, 6), "EM056:");
    EXPECT_NE(wxGetApp().GetMainFrame(), nullptr);
    EXPECT_FALSE(wxGetApp().IsShuttingDown());
    Project().GetScenes().pop_back();
}

// What a page's editor selected or copied belongs to the project that a load frees: the
// selection, the clipboard and the properties windows let go of it first, so that a paste, a
// nudge or a repaint afterwards reaches only the loaded project.
TEST_F(LifecycleShell, OpeningAnotherProjectLeavesNothingPointingIntoTheOldOne) {
    CDrawingEditor& skin = SkinDialog().GetEditor();
    auto made = std::make_unique<CLabelControl>();
    made->InitNew();
    made->SetRect(20, 20, 80, 24);
    CFigure& label = skin.AddFigure(std::move(made));
    skin.Select(&label);
    skin.OnCopy();
    SelectionToolOf(skin).OnSelectionChanged();
    CDrawingEditor& map = MapPage().GetEditor();
    CFigure* item = Project().GetMapItems().GetFirst();
    ASSERT_NE(item, nullptr);
    map.Select(item);
    map.OnCopy();
    SelectionToolOf(map).OnSelectionChanged();
    ASSERT_EQ(SelectionToolOf(skin).GetClipboard().size(), 1u);
    ASSERT_EQ(SelectionToolOf(map).GetClipboard().size(), 1u);
    ASSERT_EQ(wxGetApp().GetSkinPage().GetPropertyWnd()->GetShownFigure(), &label);
    ASSERT_EQ(MapPage().GetPropertyWnd()->GetShownFigure(), item);

    // Another copy of the tour, in a folder of its own; the added label is given up.
    const std::string other = File("other.vtp");
    ASSERT_TRUE(platform::fs::CopyFile(Tour(), other, platform::fs::Overwrite::No));
    g_boxes->QueueAnswer(platform::ui::kIdNo);
    OpenThroughTheMenu(other);
    ASSERT_EQ(Lifecycle().ProjectPath(), other);

    for (CDrawingEditor* editor : {&skin, &map}) {
        EXPECT_EQ(editor->GetSelectionCount(), 0);
        EXPECT_TRUE(SelectionToolOf(*editor).GetClipboard().empty());
        EXPECT_TRUE(SelectionToolOf(*editor).GetMovedFigures().empty());
        const int count = editor->GetDrawing()->GetCount();
        editor->OnPaste(40, 40);
        editor->OnKeyUp(WXK_RIGHT);
        EXPECT_EQ(editor->GetDrawing()->GetCount(), count);
    }
    EXPECT_EQ(wxGetApp().GetSkinPage().GetPropertyWnd()->GetShownFigure(),
              &SkinDialog().GetWindowControl());
    EXPECT_NE(MapPage().GetPropertyWnd()->GetShownFigure(), nullptr);
    EXPECT_FALSE(Project().GetMapItems().Contains(MapPage().GetPropertyWnd()->GetShownFigure()));
    EXPECT_TRUE(Project().GetSkinControls().IsEmpty());
    EXPECT_TRUE(guitest::Flush());  // the repaints of both canvases
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    return guitest::RunTestsInShell(argc, argv, folder, g_boxes);
}
