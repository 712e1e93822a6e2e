// The sortable scene list panel's window over the English library's template 158: its rows,
// its sort buttons, and that the owner hears once of each selection, whether the code or the
// list made it.
#include "editor/common/CSortedListPanel.h"

#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "resources/ResourceIds.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WxTestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class CountingOwner : public CSceneListOwner {
public:
    void LoadScene(const std::string& path) override { loads.push_back(path); }
    std::vector<std::string> loads;
};

class SortedListPanelWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bvtest::WxEnvironment::Started()) << "no display for the toolkit";
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
        frame = new wxFrame(nullptr, wxID_ANY, "panel", wxDefaultPosition, wxSize(400, 500));
        for (auto [name, kind] : {std::pair{"b", 2}, std::pair{"a", 0}, std::pair{"C", 1}}) {
            auto scene = std::make_unique<CScene>();
            scene->SetName(name);
            scene->SetKind(kind);
            scene->SetImagePath(std::string("\\t\\") + name + ".jpg");
            project.GetScenes().push_back(std::move(scene));
        }
        // The frame's placeholder, as a page's template has one.
        new wxWindow(frame, kPlaceholder, wxPoint(0, 0), wxSize(160, 400));
        holder.CreateOver(*frame, kPlaceholder);
    }
    // The panel goes now, while the project and the owner it names exist; the frame only when
    // the toolkit is idle next.
    void TearDown() override {
        if (frame) {
            holder.Get().Destroy();
            frame->Destroy();
        }
        platform::resources::SetCurrentResourceLibrary(nullptr);
    }
    void Click(int id) {
        wxWindow& button = bvwx::Control(holder.Get(), id);
        wxCommandEvent event(wxEVT_BUTTON, button.GetId());
        event.SetEventObject(&button);
        button.GetEventHandler()->ProcessEvent(event);
    }

    CProject project;
    CountingOwner owner;
    wxFrame* frame = nullptr;
    static constexpr int kPlaceholder = 4242;
    CSortedListPanelHolder holder{project, owner, CSortedListPanel::OwnerMode::Hotspot};
};

TEST_F(SortedListPanelWindow, ButtonsSortTheRowsAndEachSelectionTellsTheOwnerOnce) {
    CSortedListPanel& panel = holder.Get();
    panel.MarkChanged();
    panel.SyncWithScenes();
    EXPECT_EQ(panel.RowTexts(), (std::vector<std::string>{"b", "a", "C"}));
    EXPECT_EQ(owner.loads, (std::vector<std::string>{"\\t\\b.jpg"})) << "once, not twice";

    Click(res::kSortedListPanelNameButton);
    EXPECT_EQ(panel.RowTexts(), (std::vector<std::string>{"C", "a", "b"}));
    Click(res::kSortedListPanelKindButton);
    EXPECT_EQ(panel.RowTexts(), (std::vector<std::string>{"a", "C", "b"}));
    ASSERT_EQ(owner.loads.size(), 3u);
    EXPECT_EQ(owner.loads.back(), "\\t\\a.jpg");

    // The list reports a row the user selects.
    auto& list = bvwx::Control<wxListCtrl>(panel, res::kSortedListPanelList);
    list.SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_EQ(panel.GetSelectedScenePath(), "\\t\\b.jpg");
    ASSERT_EQ(owner.loads.size(), 4u);
    EXPECT_EQ(owner.loads.back(), "\\t\\b.jpg");
    EXPECT_EQ(list.GetItemCount(), 3);
}

}  // namespace
