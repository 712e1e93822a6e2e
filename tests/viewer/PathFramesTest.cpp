/*
 * Checks how a project's frame figures become a viewer's path: the frames of one row are picked by
 * their top edge, ordered by left edge and turned into records. The test fills a project through
 * two helpers and compares the collected records field by field. It then passes the same project
 * to a recording viewer, which keeps the scene names it was given. The order of insertion matters,
 * because frames with equal left edges are expected to stay in it.
 */
#include "viewer/PathFrames.h"

#include "core/CViewerBase.h"
#include "core/ViewerRecords.h"
#include "model/CFigureList.h"
#include "model/tourpath/CFrameFigure.h"
#include "model/tourpath/CTimeMarker.h"
#include "project/CProject.h"
#include "project/CScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The kind drives the flatScene value expected later: 2 for the plan gives true, 0 for the hall
// gives false.
void AddScene(CProject& project, const std::string& path, int kind) {
    auto scene = std::make_unique<CScene>();
    scene->SetImagePath(path);
    scene->SetKind(kind);
    project.GetScenes().push_back(std::move(scene));
}

// The project's list takes ownership, and the returned reference lets the caller adjust the stored
// figure. Tilt, fov and direction are fixed here, so the test can compare them with constants.
CFrameFigure& AddFrame(CProject& project, int left, int top, const std::string& scene, float pan) {
    auto frame = std::make_unique<CFrameFigure>(left, top, 10, 20);
    frame->SetSceneFile(scene);
    frame->SetPan(pan);
    frame->SetTilt(-5);
    frame->SetFov(70);
    frame->SetDirection(false);
    return static_cast<CFrameFigure&>(project.GetFrames().Add(std::move(frame)));
}

// Records what a viewer was handed as its path.
struct PathRecorder final : CViewerBase {
    void Create(platform::ui::WindowHandle, const platform::gfx::Rect&) override {}
    bool Destroy() override { return false; }
    platform::ui::WindowHandle GetHwnd() const override { return nullptr; }
    void SetNavigationStripVisible(bool) override {}
    void SetIgnoreMouse(bool) override {}
    double GetPan() const override { return 0; }
    double GetTilt() const override { return 0; }
    double GetFov() const override { return 0; }
    std::string GetScenePath() const override { return {}; }
    void RebuildBackBuffer() override {}
    void SetStatusListener(CViewStatusListener*) override {}
    void RemoveStatusListener() override {}
    void SetPlaybackListener(CPlaybackListener*) override {}
    void RemovePlaybackListener() override {}
    void ShowScene(const CViewerSceneInfo&) override {}
    void SetScenes(const std::vector<const CViewerSceneInfo*>&) override {}
    void SetPathFrames(const std::vector<const CPathFrameInfo*>& frames) override {
        // Counting calls tells an empty path that was delivered from one that was never sent.
        ++calls;
        scenes.clear();
        // Copies the names instead of keeping the pointers, so later checks don't depend on how
        // long the records live.
        for (const CPathFrameInfo* f : frames) scenes.push_back(f->sceneFile);
    }
    void PlayPath() override {}
    void GoToPathTime(int) override {}

    int calls = 0;
    std::vector<std::string> scenes;
};

// A row with its frames out of time order, two on one edge, the time marker and another
// row's frame among them.
TEST(PathFrames, TheRowsFramesInTimeOrderWithTheirRecords) {
    CProject project;
    AddScene(project, "\\hall.jpg", 0);
    AddScene(project, "\\plan.png", 2);
    AddFrame(project, 30, 20, "\\plan.png", 4);
    AddFrame(project, 0, 0, "\\other.jpg", 9);
    // Shares the row's top edge and the frames' size, so only its type can keep it out of the
    // result.
    project.GetFrames().Add(std::make_unique<CTimeMarker>(0, 20, 10, 20));
    CFrameFigure& first = AddFrame(project, 0, 20, "\\hall.jpg", 12);
    first.SetDirection(true);
    AddFrame(project, 30, 20, "\\hall.jpg", 8);
    // No scene with this path was added, yet the frame must still yield a record, with flatScene
    // false.
    AddFrame(project, 19, 20, "\\unknown.jpg", 6);

    const auto infos = CollectPathFrames(project, 20);
    struct Expected {
        const char* scene;
        float pan;
        bool direction;
        bool flat;
        int time;
    };
    const std::vector<Expected> expected = {
        {"\\hall.jpg", 12, true, false, 1},
        {"\\unknown.jpg", 6, false, false, 2},  // 19 / 10 + 1
        {"\\plan.png", 4, false, true, 4},      // equal edges keep the list order
        {"\\hall.jpg", 8, false, false, 4},
    };
    // Stops the test on a size mismatch, before the loop could index past the end of infos.
    ASSERT_EQ(infos.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(infos[i]->sceneFile, expected[i].scene);
        EXPECT_EQ(infos[i]->pan, expected[i].pan);
        EXPECT_EQ(infos[i]->tilt, -5);
        EXPECT_EQ(infos[i]->fov, 70);
        EXPECT_EQ(infos[i]->direction, expected[i].direction);
        EXPECT_EQ(infos[i]->flatScene, expected[i].flat);
        EXPECT_EQ(infos[i]->time, expected[i].time);
    }

    PathRecorder viewer;
    LoadPathIntoViewer(project, 0, viewer);
    EXPECT_EQ(viewer.scenes, std::vector<std::string>{"\\other.jpg"});
    // A row without frames empties the viewer's path.
    LoadPathIntoViewer(project, 40, viewer);
    EXPECT_EQ(viewer.calls, 2);
    EXPECT_TRUE(viewer.scenes.empty());
}

}  // namespace
