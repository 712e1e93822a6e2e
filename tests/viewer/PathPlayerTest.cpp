/*
 * Checks how a timed path of views is played back: what a keyframe takes from a frame record, what
 * the player shows at a given tick, and which step DecidePathStep makes of it. Key counts in
 * seconds, the player in milliseconds. Playback time is the tick less the start tick, so a test
 * first sets the start tick, or lets the first DecidePathStep do it, and only then asks for a
 * view. The tables of cases run through parameterised tests, each case with a fresh player.
 */
#include "core/ViewerRecords.h"
#include "viewer/CPathPlayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A clock the test moves by hand.
struct FakeClock {
    // PathSteps takes its first step at this tick but counts the later ones from a literal 5000,
    // so the two values must stay equal.
    std::uint32_t now = 5000;
    // The returned function holds a pointer to this clock, so the clock must outlive the player.
    // The tests declare it first, and it is therefore destroyed last.
    CPathPlayer::TickSource Source() {
        return [this] { return now; };
    }
};

CPathKeyframe Key(const char* scene, float pan, float fov, int mode, int seconds,
                  float tilt = 0.0f) {
    return CPathKeyframe(scene, pan, tilt, fov, mode, seconds * 1000);
}

// The view at playback time ms of a player started at tick 0.
const CPathKeyframe* At(CPathPlayer& player, int ms) {
    // With the start tick at 0 a tick equals its playback time. An ms of -1 becomes tick
    // 0xFFFFFFFF, which the before_the_start case expects to count as before the path and not as
    // far past its end.
    player.SetStartTick(0);
    return player.UpdateAt(static_cast<std::uint32_t>(ms));
}

TEST(PathKeyframe, FromFrameRecord) {
    struct Row {
        bool direction;
        bool flat;
        int mode;
    };
    // A flat scene gives mode 3 whatever the direction flag says; otherwise a set flag gives 1 and
    // a clear one 2. The record's time is in seconds, so 4 becomes 4000.
    for (const Row& row :
         {Row{true, false, 1}, Row{false, false, 2}, Row{true, true, 3}, Row{false, true, 3}}) {
        CPathFrameInfo frame;
        frame.sceneFile = "\\a.jpg";
        frame.pan = 12.5f;
        frame.tilt = -3.0f;
        frame.fov = 70.0f;
        frame.direction = row.direction;
        frame.flatScene = row.flat;
        frame.time = 4;
        const CPathKeyframe keyframe(frame);
        EXPECT_EQ(keyframe.GetPanMode(), row.mode);
        EXPECT_EQ(keyframe.GetTime(), 4000);
        EXPECT_EQ(keyframe.GetScenePath(), "\\a.jpg");
        EXPECT_EQ(keyframe.GetPan(), 12.5f);
        EXPECT_EQ(keyframe.GetTilt(), -3.0f);
        EXPECT_EQ(keyframe.GetFov(), 70.0f);
    }
}

// The mode decides the way round: 1 goes up, 2 goes down, 3 takes the numbers as they are. Going
// down from 10 to 350, the start counts as 370, so halfway is (370 + 350) / 2 = 360, which is not
// brought back to 0. Going up from 350 to 10, the end counts as 370, again 360. Equal pans with
// equal fovs make a full turn, 30 to 390 or 390 to 30, both 210 halfway; with differing fovs the
// pan rests at 30.
struct PanCase {
    const char* name;
    float from;
    float to;
    int mode;
    float fromFov;
    float toFov;
    float atHalf;
};

class PanModes : public ::testing::TestWithParam<PanCase> {};

TEST_P(PanModes, InterpolateWithinOneScene) {
    const PanCase& c = GetParam();
    CPathPlayer player;
    player.SetKeyframes(
        {Key("A", c.from, c.fromFov, c.mode, 0), Key("A", c.to, c.toFov, c.mode, 4)});
    const CPathKeyframe* view = At(player, 2000);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(player.GetState(), CPathPlayer::State::WithinScene);
    EXPECT_FLOAT_EQ(view->GetPan(), c.atHalf);
    EXPECT_FLOAT_EQ(view->GetFov(), (c.fromFov + c.toFov) / 2);
    EXPECT_EQ(view->GetTime(), 2000);
    EXPECT_EQ(player.GetIndex(), 0);
    EXPECT_EQ(player.GetTime(), 2000);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PanModes,
    ::testing::Values(PanCase{"down_through_zero", 10, 350, 2, 60, 60, 360},
                      PanCase{"up_through_half_turn", 10, 350, 1, 60, 60, 180},
                      PanCase{"up_wraps_past_full_turn", 350, 10, 1, 60, 60, 360},
                      PanCase{"straight", 10, 350, 3, 60, 60, 180},
                      PanCase{"equal_pan_and_fov_turns_once_up", 30, 30, 1, 60, 60, 210},
                      PanCase{"equal_pan_and_fov_turns_once_down", 30, 30, 2, 60, 60, 210},
                      PanCase{"equal_pan_other_fov_only_zooms", 30, 30, 1, 40, 80, 30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PathPlayer, TiltInterpolatesLinearly) {
    CPathPlayer player;
    player.SetKeyframes({Key("A", 0, 60, 3, 0, -10), Key("A", 0, 60, 3, 4, 30)});
    // A quarter of the way: -10 + 40 * 1000 / 4000 = 0.
    EXPECT_FLOAT_EQ(At(player, 1000)->GetTilt(), 0.0f);
}

TEST(PathPlayer, SceneChangeBetweenScenes) {
    CPathPlayer player;
    player.SetKeyframes({Key("A", 10, 60, 1, 0), Key("B", 20, 70, 1, 5)});
    // Nothing is interpolated between two scenes: at 2500 ms the view is already B's own keyframe,
    // and the time reported is B's 5000, not the playback time.
    const CPathKeyframe* view = At(player, 2500);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(player.GetState(), CPathPlayer::State::SceneChange);
    EXPECT_EQ(view->GetScenePath(), "B");
    EXPECT_EQ(view->GetTime(), 5000);
    EXPECT_EQ(player.GetIndex(), 1);
    EXPECT_EQ(player.GetTime(), 5000);
    view = At(player, 0);
    EXPECT_EQ(player.GetState(), CPathPlayer::State::WithinScene);
    EXPECT_EQ(view->GetScenePath(), "A");
    EXPECT_EQ(player.GetIndex(), 0);
}

// Without a result, index and time are both -1. From the last keyframe on, the time stays at that
// keyframe's, so 9000 ms on a path of three reports 4000. A time exactly on a middle keyframe
// belongs to the interval it opens: 4000 ms gives index 2, not 1.
struct StateCase {
    const char* name;
    int count;  // keyframes at 0, 2, 4, ... s, all in one scene
    int ms;
    CPathPlayer::State state;
    int index;
    int time;
};

class PlayerStates : public ::testing::TestWithParam<StateCase> {};

TEST_P(PlayerStates, ByTime) {
    const StateCase& c = GetParam();
    CPathPlayer player;
    std::vector<CPathKeyframe> keys;
    for (int i = 0; i < c.count; ++i) keys.push_back(Key("A", 10.0f * i, 60, 3, 2 * i));
    player.SetKeyframes(keys);
    const CPathKeyframe* view = At(player, c.ms);
    EXPECT_EQ(player.GetState(), c.state);
    EXPECT_EQ(player.GetIndex(), c.index);
    EXPECT_EQ(player.GetTime(), c.time);
    EXPECT_EQ(view == nullptr, c.state == CPathPlayer::State::NoResult);
}

INSTANTIATE_TEST_SUITE_P(
    States, PlayerStates,
    ::testing::Values(
        StateCase{"no_keyframes", 0, 100, CPathPlayer::State::NoResult, -1, -1},
        StateCase{"before_the_start", 3, -1, CPathPlayer::State::NoResult, -1, -1},
        StateCase{"past_the_end", 3, 9000, CPathPlayer::State::AtEnd, 2, 4000},
        StateCase{"at_the_end", 3, 4000, CPathPlayer::State::AtEnd, 2, 4000},
        StateCase{"one_keyframe", 1, 0, CPathPlayer::State::AtEnd, 0, 0},
        StateCase{"one_keyframe_later", 1, 700, CPathPlayer::State::AtEnd, 0, 0},
        StateCase{"exactly_on_a_middle_keyframe", 5, 4000, CPathPlayer::State::WithinScene, 2,
                  4000},
        StateCase{"between_late_keyframes", 7, 9000, CPathPlayer::State::WithinScene, 4, 9000},
        StateCase{"between_early_keyframes", 7, 1000, CPathPlayer::State::WithinScene, 0, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

// An index out of range is brought to the nearest end, -5 to 0 and 6 to 2, but a path without
// keyframes gives null and leaves the index at -1.
TEST(PathPlayer, GoToKeyframeClampsTheIndex) {
    CPathPlayer player;
    EXPECT_EQ(player.GoToKeyframe(0), nullptr);
    EXPECT_EQ(player.GetIndex(), -1);
    player.SetKeyframes({Key("A", 1, 60, 1, 0), Key("A", 2, 60, 1, 3), Key("B", 3, 60, 1, 6)});
    EXPECT_EQ(player.GoToKeyframe(-5)->GetPan(), 1.0f);
    EXPECT_EQ(player.GetIndex(), 0);
    EXPECT_EQ(player.GoToKeyframe(6)->GetPan(), 3.0f);
    EXPECT_EQ(player.GetIndex(), 2);
    EXPECT_EQ(player.GetTime(), 6000);
    // Peeking leaves the reported keyframe alone.
    EXPECT_EQ(player.PeekKeyframe(1)->GetTime(), 3000);
    EXPECT_EQ(player.GetIndex(), 2);
    EXPECT_EQ(player.GetTime(), 6000);
}

// Pan grows by 10 a second, so it tells the playback time. Pause and Resume read the clock given
// to the constructor, while UpdateAt is handed its tick.
TEST(PathPlayer, ClockPausesResumesAndAdvances) {
    FakeClock clock;
    CPathPlayer player(clock.Source());
    player.SetKeyframes({Key("A", 0, 60, 3, 0), Key("A", 100, 60, 3, 10)});
    player.SetStartTick(clock.now);
    clock.now += 1000;
    EXPECT_FLOAT_EQ(player.UpdateAt(clock.now)->GetPan(), 10.0f);
    player.Pause();
    clock.now += 3000;  // paused: playback time stands still
    player.Pause();     // a second pause keeps the first pause tick
    // Resume must leave out the 3000 ms since the first pause, so tick 9000 still means 1000 ms
    // and pan 10. Had the second pause replaced the pause tick, the wait would count as played and
    // the pan would be 40.
    player.Resume();
    EXPECT_FLOAT_EQ(player.UpdateAt(clock.now)->GetPan(), 10.0f);
    player.Advance(2000);
    EXPECT_FLOAT_EQ(player.UpdateAt(clock.now)->GetPan(), 30.0f);
    player.Reset();
    EXPECT_EQ(player.GetIndex(), -1);
    EXPECT_EQ(player.GetTime(), -1);
    EXPECT_EQ(player.GetStartTick(), 0xFFFFFFFFu);
}

// New frames do not restart the clock, and their times are not shifted to begin at 0: a first
// frame at 2 s keeps 2000.
TEST(PathPlayer, SetFramesKeepsClockAndFirstTime) {
    CPathFrameInfo first;
    first.sceneFile = "A";
    first.time = 2;
    CPathFrameInfo second;
    second.sceneFile = "B";
    second.time = 7;
    CPathPlayer player;
    player.SetStartTick(123);
    player.SetFrames({&first, &second});
    EXPECT_EQ(player.GetCount(), 2);
    EXPECT_EQ(player.GetFirstTime(), 2000);
    EXPECT_EQ(player.GetLastTime(), 7000);
    EXPECT_EQ(player.GetStartTick(), 123u);
    player.SetFrames({});
    EXPECT_EQ(player.GetCount(), 0);
    EXPECT_EQ(player.GetLastTime(), 0);
}

// One playback step decided after the first step at tick 5000 and the later ones at the given ms
// past it, the scene on show unchanged throughout (the test carries out no scene change).
struct StepCase {
    const char* name;
    std::vector<CPathKeyframe> path;
    const char* shown;
    // Earlier steps matter, as the decision depends on which keyframes have been shown: after
    // {4000, 6000} the keyframe at 4 s has had its turn and the change to B comes, while {6000}
    // alone still gives that keyframe first.
    std::vector<int> later;
    CPathStep::Action action;
    const char* scene;
    int time;
    float pan;
    bool inShownScene;
    int offset;
    int length;
    bool advance;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StepCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class PathSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(PathSteps, DecideTheKeyframeTheSceneChangeAndTheEnd) {
    const StepCase& c = GetParam();
    FakeClock clock;
    CPathPlayer player(clock.Source());
    player.SetKeyframes(c.path);
    // The player has no start tick yet, so this step starts its clock. With the first keyframe in
    // the shown scene, tick 5000 becomes that keyframe's time; with it elsewhere, the clock starts
    // a second earlier to leave room for the change.
    CPathStep step = DecidePathStep(player, clock.now, c.shown);
    for (int ms : c.later) {
        step = DecidePathStep(player, 5000u + static_cast<std::uint32_t>(ms), c.shown);
    }
    ASSERT_EQ(step.action, c.action);
    // At an End only the action is checked, so the other values in such a case are placeholders.
    if (c.action == CPathStep::Action::End) return;
    EXPECT_EQ(step.keyframe.GetScenePath(), c.scene);
    EXPECT_EQ(step.keyframe.GetTime(), c.time);
    EXPECT_FLOAT_EQ(step.keyframe.GetPan(), c.pan);
    EXPECT_EQ(step.inShownScene, c.inShownScene);
    EXPECT_EQ(step.transitionOffset, c.offset);
    EXPECT_EQ(step.transitionLength, c.length);
    EXPECT_EQ(step.advance, c.advance);
}

using Act = CPathStep::Action;
// With C shown, the step 2000 ms after the first falls on playback time 1000, as a second went to
// the change, and the pan is 10 + 20 * 1000 / 4000 = 15. With {0} the time is still -1000, before
// the path, so the step is End.
const std::vector<CPathKeyframe> kTwoScenes = {Key("A", 10, 90, 3, 0), Key("A", 30, 90, 3, 4),
                                               Key("B", 50, 90, 3, 8), Key("B", 70, 90, 3, 12)};
const std::vector<CPathKeyframe> kLateStart = {Key("A", 10, 90, 3, 2), Key("B", 50, 90, 3, 5)};
// With C shown, 6000 ms less the second of lead is 5000, past the last keyframe at 4000, so the
// step is Finish although A was not shown.
const std::vector<CPathKeyframe> kOneScene = {Key("A", 10, 90, 3, 0), Key("A", 30, 90, 3, 4)};

INSTANTIATE_TEST_SUITE_P(
    Paths, PathSteps,
    ::testing::Values(
        StepCase{"first_keyframe_in_the_shown_scene",
                 kTwoScenes,
                 "A",
                 {},
                 Act::View,
                 "A",
                 0,
                 10,
                 true,
                 0,
                 0,
                 false},
        StepCase{"first_keyframe_elsewhere_changes_a_second_before_it",
                 kLateStart,
                 "B",
                 {},
                 Act::ChangeScene,
                 "A",
                 2000,
                 10,
                 false,
                 1000,
                 1000,
                 true},
        StepCase{"between_keyframes_of_the_shown_scene",
                 kTwoScenes,
                 "A",
                 {2000},
                 Act::View,
                 "A",
                 2000,
                 20,
                 true,
                 0,
                 0,
                 false},
        StepCase{"into_the_next_scene_over_the_interval",
                 kTwoScenes,
                 "A",
                 {4000, 6000},
                 Act::ChangeScene,
                 "B",
                 8000,
                 50,
                 false,
                 4000,
                 4000,
                 true},
        StepCase{"a_jump_over_keyframes_shows_the_next_unshown",
                 kTwoScenes,
                 "A",
                 {6000},
                 Act::View,
                 "A",
                 4000,
                 30,
                 true,
                 0,
                 0,
                 false},
        StepCase{"a_jump_to_the_end_shows_the_next_unshown",
                 kTwoScenes,
                 "A",
                 {20000},
                 Act::View,
                 "A",
                 4000,
                 30,
                 true,
                 0,
                 0,
                 false},
        StepCase{"a_scene_off_the_path_changes_without_the_clock_jumping",
                 kTwoScenes,
                 "C",
                 {2000},
                 Act::ChangeScene,
                 "A",
                 1000,
                 15,
                 false,
                 0,
                 1000,
                 false},
        StepCase{"the_last_keyframe_finishes",
                 kOneScene,
                 "A",
                 {5000},
                 Act::Finish,
                 "A",
                 4000,
                 30,
                 true,
                 0,
                 0,
                 false},
        StepCase{"the_last_keyframe_elsewhere_finishes_unshown",
                 kOneScene,
                 "C",
                 {6000},
                 Act::Finish,
                 "A",
                 4000,
                 30,
                 false,
                 0,
                 0,
                 false},
        StepCase{"before_the_clock_starts_ends",
                 kTwoScenes,
                 "C",
                 {0},
                 Act::End,
                 "",
                 0,
                 0,
                 false,
                 0,
                 0,
                 false},
        StepCase{"no_keyframes_ends", {}, "A", {}, Act::End, "", 0, 0, false, 0, 0, false}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

}  // namespace
