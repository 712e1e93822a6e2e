/*
 * Checks the two scene helpers that pass over the slide show: one asks whether a path row shows a
 * scene, the other removes a scene's frames from the path rows and returns how many went. The
 * fixture fills the list with the time marker first, then two slide-show frames and two path
 * frames. The frames differ in top and scene only, top 0 being the slide show.
 */
#include "editor/pages/path/PathSceneFrames.h"

#include "model/CFigureList.h"
#include "model/tourpath/CFrameFigure.h"
#include "model/tourpath/CTimeMarker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr const char* kHall = "\\tour\\hall.jpg";
constexpr const char* kYard = "\\tour\\yard.jpg";

void AddFrame(CFigureList& frames, int top, const std::string& scene) {
    auto frame = std::make_unique<CFrameFigure>(10, top, 20, 20);
    frame->SetSceneFile(scene);
    frames.Add(std::move(frame));
}

// The slide show (row 0) and a path row (top 20): the hall shows in both, the yard only in the
// slide show.
class PathFrames : public ::testing::Test {
protected:
    void SetUp() override {
        frames.Add(std::make_unique<CTimeMarker>());
        AddFrame(frames, 0, kHall);
        AddFrame(frames, 0, kYard);
        AddFrame(frames, 20, kHall);
        AddFrame(frames, 40, kHall);
    }
    CFigureList frames;
};

TEST_F(PathFrames, OnlyRowsOutsideTheSlideShowCount) {
    EXPECT_TRUE(IsSceneInPathFrames(frames, kHall));
    EXPECT_FALSE(IsSceneInPathFrames(frames, kYard));
    EXPECT_FALSE(IsSceneInPathFrames(frames, "\\tour\\HALL.jpg")) << "paths compare exactly";
}

TEST_F(PathFrames, RemovingKeepsTheSlideShowAndTheTimeMarker) {
    // The hall frames at top 20 and 40 go, which leaves three of the five figures.
    EXPECT_EQ(RemovePathFramesOfScene(frames, kHall), 2);
    ASSERT_EQ(frames.GetCount(), 3);
    EXPECT_NE(dynamic_cast<CTimeMarker*>(frames.GetAt(0)), nullptr);
    for (int i = 1; i < frames.GetCount(); ++i) {
        EXPECT_EQ(frames.GetAt(i)->GetTop(), 0);
    }
    EXPECT_FALSE(IsSceneInPathFrames(frames, kHall));
    EXPECT_EQ(RemovePathFramesOfScene(frames, kYard), 0);
    EXPECT_EQ(frames.GetCount(), 3);
}

}  // namespace
