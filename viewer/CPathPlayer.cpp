/*
 * Playback time is a tick minus the start tick, so starting, resuming and jumping ahead all work
 * by moving the start tick. Compute finds the keyframes around a time and copies or interpolates a
 * view, while Fetch picks a keyframe by index. Both leave their index and time in the working
 * fields, and only Report makes them the reported ones. DecidePathStep relies on that: the
 * reported index is its memory of the last keyframe handled, and -1 there means playback has yet
 * to start.
 */
#include "viewer/CPathPlayer.h"

#include "core/ViewerRecords.h"
#include "viewer/PlatformTicks.h"

#include <algorithm>
#include <utility>

CPathKeyframe::CPathKeyframe(const CPathFrameInfo& frame)
    : m_scenePath(frame.sceneFile),
      m_pan(frame.pan),
      m_tilt(frame.tilt),
      m_fov(frame.fov),
      m_panMode(frame.flatScene   ? kPanLinear
                : frame.direction ? kPanUp
                                  : kPanDown),
      m_time(frame.time * 1000) {}

CPathPlayer::CPathPlayer(TickSource ticks) : m_ticks(std::move(ticks)) {
    if (!m_ticks) m_ticks = viewer_detail::SystemTickCount;
}

void CPathPlayer::SetFrames(const std::vector<const CPathFrameInfo*>& frames) {
    std::vector<CPathKeyframe> keyframes;
    keyframes.reserve(frames.size());
    for (const CPathFrameInfo* frame : frames) {
        // Null entries are dropped, so keyframe indices can be lower than positions in the given
        // list.
        if (frame) keyframes.emplace_back(*frame);
    }
    SetKeyframes(std::move(keyframes));
}

void CPathPlayer::SetKeyframes(std::vector<CPathKeyframe> keyframes) {
    m_keyframes = std::move(keyframes);
    if (!m_keyframes.empty()) m_firstTime = m_keyframes.front().m_time;
}

int CPathPlayer::GetLastTime() const { return m_keyframes.empty() ? 0 : m_keyframes.back().m_time; }

void CPathPlayer::Pause() {
    // A second Pause must not move the pause tick, or Resume would leave part of the pause in the
    // playback time.
    if (m_paused) return;
    m_paused = true;
    m_pauseTick = m_ticks();
}

void CPathPlayer::Resume() {
    if (!m_paused) return;
    // With start 1000, a pause at 5000 and a resume at 7000, the start becomes 3000 and playback
    // time is 4000 on both sides. Unsigned arithmetic keeps this right when the tick count wraps.
    m_startTick += m_ticks() - m_pauseTick;
    m_paused = false;
}

void CPathPlayer::Reset() {
    m_startTick = 0xFFFFFFFFu;
    m_pauseTick = 0;
    m_paused = false;
    // The reported index of -1 makes the next DecidePathStep set the start tick again. The
    // keyframes stay.
    m_reportedIndex = -1;
    m_reportedTime = -1;
    m_workingIndex = -1;
    m_workingTime = -1;
}

const CPathKeyframe* CPathPlayer::Fetch(int index) {
    if (m_keyframes.empty()) {
        m_workingIndex = -1;
        m_workingTime = -1;
        return nullptr;
    }
    index = std::clamp(index, 0, GetCount() - 1);
    // Fetch has a buffer separate from Compute's, so a fetch leaves an interpolated view intact
    // but overwrites the previously fetched keyframe.
    m_jump = m_keyframes[static_cast<std::size_t>(index)];
    m_workingIndex = index;
    m_workingTime = m_jump.m_time;
    return &m_jump;
}

const CPathKeyframe* CPathPlayer::GoToKeyframe(int index) {
    const CPathKeyframe* keyframe = Fetch(index);
    Report();
    return keyframe;
}

const CPathKeyframe* CPathPlayer::PeekKeyframe(int index) { return Fetch(index); }

const CPathKeyframe* CPathPlayer::UpdateAt(std::uint32_t tick) {
    // Tick counts wrap; the difference read as signed is the playback time.
    const CPathKeyframe* result = Compute(static_cast<std::int32_t>(tick - m_startTick));
    Report();
    return result;
}

float CPathPlayer::InterpolatePan(float a, float b, float f, int mode) {
    // Turning up from 350 to 10 runs to 370, so halfway gives 360. Equal pans also get the extra
    // 360, which makes a full turn.
    if (mode == CPathKeyframe::kPanUp && b <= a) b += 360.0f;
    if (mode == CPathKeyframe::kPanDown && b >= a) a += 360.0f;
    return (1.0f - f) * a + f * b;
}

const CPathKeyframe* CPathPlayer::Compute(int t) {
    const int count = GetCount();
    if (count == 0 || t < 0) {
        m_state = State::NoResult;
        m_workingIndex = -1;
        m_workingTime = -1;
        return nullptr;
    }
    auto copy = [this](int index, State state) {
        m_stateBuffer = m_keyframes[static_cast<std::size_t>(index)];
        m_state = state;
        m_workingIndex = index;
        m_workingTime = m_stateBuffer.m_time;
        return &m_stateBuffer;
    };
    // Past this test t lies before the last keyframe, so the search below needs no check at its
    // upper end.
    if (t >= m_keyframes.back().m_time) return copy(count - 1, State::AtEnd);
    if (count == 1) return copy(0, State::AtEnd);

    int lo = 0;
    int hi = count - 1;
    int mid = (lo + hi) / 2;
    // Halves the range until two neighbours enclose t; an exact hit collapses it to one index.
    // With times 0, 1000, 2000, 3000 and t = 1500, lo becomes 1, then hi becomes 2.
    while (hi - lo >= 2) {
        const int midTime = m_keyframes[static_cast<std::size_t>(mid)].m_time;
        if (t > midTime) {
            lo = mid;
            mid = (lo + hi) / 2;
        } else if (t < midTime) {
            hi = mid;
            mid = (lo + hi) / 2;
        } else {
            lo = hi = mid;
        }
    }
    if (lo == hi) return copy(hi, State::WithinScene);

    const CPathKeyframe& a = m_keyframes[static_cast<std::size_t>(lo)];
    const CPathKeyframe& b = m_keyframes[static_cast<std::size_t>(hi)];
    if (a.m_scenePath != b.m_scenePath) {
        // The search never tests index 0, so a time exactly on the first keyframe arrives here
        // instead of as a collapsed range.
        if (t == a.m_time) return copy(lo, State::WithinScene);
        if (t == b.m_time) return copy(hi, State::WithinScene);
        return copy(hi, State::SceneChange);
    }
    // Two keyframes at the same moment give no interval to interpolate over.
    const int span = b.m_time - a.m_time;
    const float f = span != 0 ? static_cast<float>(t - a.m_time) / static_cast<float>(span) : 0.0f;
    // Equal pans with different fields of view zoom in place; equal pans and fields of view
    // turn one whole revolution in a's direction.
    int mode = a.m_panMode;
    if (a.m_pan == b.m_pan && a.m_fov != b.m_fov) mode = CPathKeyframe::kPanLinear;
    m_stateBuffer.m_scenePath = a.m_scenePath;
    m_stateBuffer.m_time = t;
    m_stateBuffer.m_pan = InterpolatePan(a.m_pan, b.m_pan, f, mode);
    m_stateBuffer.m_tilt = (1.0f - f) * a.m_tilt + f * b.m_tilt;
    m_stateBuffer.m_fov = (1.0f - f) * a.m_fov + f * b.m_fov;
    m_state = State::WithinScene;
    // An interpolated view counts as the earlier keyframe, so the index rises only once the next
    // keyframe's time is reached.
    m_workingIndex = lo;
    m_workingTime = t;
    return &m_stateBuffer;
}

CPathStep DecidePathStep(CPathPlayer& player, std::uint32_t now, const std::string& shownScene) {
    CPathStep step;
    // Read first, because UpdateAt and GoToKeyframe both replace the reported index.
    const int processedIndex = player.GetIndex();
    const CPathKeyframe* keyframe = nullptr;
    if (processedIndex == -1) {
        player.SetStartTick(now);
        keyframe = player.GoToKeyframe(0);
        const int first = player.GetFirstTime();
        // Puts the playback time at tick now on the first keyframe, or 1000 ms before it. For a
        // first time of 0 the latter is -1000, reached by moving the start tick forward.
        player.Advance(keyframe && keyframe->GetScenePath() == shownScene ? first : first - 1000);
    } else {
        keyframe = player.UpdateAt(now);
        const bool skipped = player.GetIndex() - processedIndex >= 2;
        const CPathPlayer::State state = player.GetState();
        if (state == CPathPlayer::State::NoResult) return step;
        // Tested before AtEnd so that a late step can't finish past unshown keyframes. With 2
        // handled last and 5 computed, this step reports 3 and the next one 4.
        if (skipped) {
            keyframe = player.GoToKeyframe(processedIndex + 1);
        } else if (state == CPathPlayer::State::AtEnd && keyframe) {
            step.action = CPathStep::Action::Finish;
            step.keyframe = *keyframe;
            step.inShownScene = keyframe->GetScenePath() == shownScene;
            return step;
        }
    }
    if (!keyframe) return step;
    step.keyframe = *keyframe;
    step.inShownScene = keyframe->GetScenePath() == shownScene;
    if (step.inShownScene) {
        step.action = CPathStep::Action::View;
        return step;
    }
    step.action = CPathStep::Action::ChangeScene;
    step.transitionLength = 1000;
    step.advance = true;
    if (processedIndex == -1) {
        // Starting 1000 ms early and lasting 1000 ms, the transition ends on the first keyframe's
        // time.
        step.transitionOffset = player.GetFirstTime() - 1000;
        return step;
    }
    const CPathKeyframe* processed = player.PeekKeyframe(processedIndex);
    // Copied out because the second peek reuses the buffer that processed points to. Peeking also
    // keeps the reported time for the fallback below.
    const std::string processedScene = processed ? processed->GetScenePath() : std::string();
    const int processedTime = processed ? processed->GetTime() : 0;
    const CPathKeyframe* next = player.PeekKeyframe(processedIndex + 1);
    if (next && next->GetScenePath() != processedScene) {
        // The transition fills the gap between the two keyframes: from 4000 to 6000 it starts at
        // 4000 and lasts 2000.
        step.transitionOffset = processedTime;
        step.transitionLength = next->GetTime() - processedTime;
    } else {
        // Both keyframes share a scene that isn't on show, so the path has no gap to fill. The
        // transition covers the 1000 ms up to the reported time, and the clock isn't moved over
        // it.
        step.transitionOffset = player.GetTime() - 1000;
        step.advance = false;
    }
    return step;
}
