#pragma once
// Turns the frames of one tour path into a timed sequence of views. The player keeps the frames
// as keyframes, runs a millisecond clock on a tick count, and computes the view at a moment: a
// view interpolated between two keyframes of one scene, or a keyframe in another scene to which
// the viewer must change.
//
// Results are pointers to the player's own buffers, valid until the next call that computes or
// fetches a keyframe. Not thread-safe (the viewer's timer drives it on the UI thread).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CPathFrameInfo;

class CPathKeyframe {
public:
    enum PanMode { kPanUp = 1, kPanDown = 2, kPanLinear = 3 };

    CPathKeyframe() = default;
    CPathKeyframe(std::string scenePath, float pan, float tilt, float fov, int panMode, int timeMs)
        : m_scenePath(std::move(scenePath)),
          m_pan(pan),
          m_tilt(tilt),
          m_fov(fov),
          m_panMode(panMode),
          m_time(timeMs) {}
    // From a frame record: time in ms = whole seconds * 1000; pan mode 3 for a flat-scene
    // frame, else 1 when its direction flag is set, else 2.
    explicit CPathKeyframe(const CPathFrameInfo& frame);
    virtual ~CPathKeyframe() = default;
    CPathKeyframe(const CPathKeyframe&) = default;
    CPathKeyframe& operator=(const CPathKeyframe&) = default;

    const std::string& GetScenePath() const { return m_scenePath; }
    float GetPan() const { return m_pan; }    // degrees
    float GetTilt() const { return m_tilt; }  // degrees
    float GetFov() const { return m_fov; }    // degrees
    int GetPanMode() const { return m_panMode; }
    int GetTime() const { return m_time; }  // ms from the start of the path

private:
    friend class CPathPlayer;

    std::string m_scenePath;
    float m_pan = 0.0f;
    float m_tilt = 0.0f;
    float m_fov = 0.0f;
    int m_panMode = 0;
    int m_time = 0;
};

class CPathPlayer {
public:
    // Numbered as the driver's path-views prints them.
    enum class State {
        None = 0,         // nothing computed yet
        WithinScene = 1,  // interpolated within one scene, or exactly on a keyframe
        SceneChange = 2,  // between keyframes of different scenes: the later keyframe
        NoResult = 3,     // no keyframes, or before the clock's start
        AtEnd = 4,        // at or after the last keyframe (or a one-keyframe path)
    };

    // The clock's source of 32-bit millisecond ticks; by default the system's tick count.
    using TickSource = std::function<std::uint32_t()>;

    explicit CPathPlayer(TickSource ticks = {});
    virtual ~CPathPlayer() = default;

    // Replaces the keyframes, one per record in the order given (times expected to ascend).
    // The clock, the state and the indices stay as they are.
    void SetFrames(const std::vector<const CPathFrameInfo*>& frames);
    void SetKeyframes(std::vector<CPathKeyframe> keyframes);
    int GetCount() const { return static_cast<int>(m_keyframes.size()); }
    // Time of the first keyframe added to an empty player (ms).
    int GetFirstTime() const { return m_firstTime; }
    // Time of the last keyframe (ms), 0 without keyframes.
    int GetLastTime() const;

    void SetStartTick(std::uint32_t tick) { m_startTick = tick; }
    std::uint32_t GetStartTick() const { return m_startTick; }
    void Pause();
    // Moves the start by the time spent paused, so playback time runs on continuously.
    void Resume();
    // Playback time jumps forward by ms.
    void Advance(int ms) { m_startTick -= static_cast<std::uint32_t>(ms); }
    bool IsPaused() const { return m_paused; }
    // Rewinds: start tick -1, not paused, indices and times -1.
    void Reset();

    // Keyframe `index` clamped to 0..count-1 (null without keyframes); becomes the reported one.
    const CPathKeyframe* GoToKeyframe(int index);
    // The same without touching the reported index and time.
    const CPathKeyframe* PeekKeyframe(int index);
    // The view at playback time tick - start tick (null with NoResult).
    const CPathKeyframe* UpdateAt(std::uint32_t tick);

    State GetState() const { return m_state; }
    int GetIndex() const { return m_reportedIndex; }  // keyframe index of the last result
    int GetTime() const { return m_reportedTime; }    // time (ms) of the last result

    // Pan interpolation in degrees: mode 1 turns upward (b raised by 360 when not above a),
    // mode 2 downward (a raised by 360 when not above b), mode 3 straight. Not wrapped.
    static float InterpolatePan(float a, float b, float f, int mode);

private:
    const CPathKeyframe* Compute(int t);
    const CPathKeyframe* Fetch(int index);
    void Report() {
        m_reportedIndex = m_workingIndex;
        m_reportedTime = m_workingTime;
    }

    TickSource m_ticks;
    std::vector<CPathKeyframe> m_keyframes;
    std::uint32_t m_startTick = 0xFFFFFFFFu;
    std::uint32_t m_pauseTick = 0;
    bool m_paused = false;
    CPathKeyframe m_jump;
    CPathKeyframe m_stateBuffer;
    int m_reportedIndex = -1;
    int m_reportedTime = -1;
    int m_workingIndex = -1;
    int m_workingTime = -1;
    State m_state = State::None;
    int m_firstTime = 0;
};

// What one step of playback does, decided from the player's clock and the scene on show; the
// viewer carries it out.
struct CPathStep {
    enum class Action {
        End,          // nothing to show: playback ends
        Finish,       // the last keyframe reached: shown exactly when its scene is on show, then
                      // playback ends
        View,         // the keyframe is the view in the scene on show
        ChangeScene,  // the viewer changes to the keyframe's scene with a transition
    };
    Action action = Action::End;
    CPathKeyframe keyframe;  // all but End
    bool inShownScene = false;
    // ChangeScene: the transition starts at offset ms of playback time and lasts length ms; when
    // advance is set, the clock then jumps over that length (the transition stood in for it).
    int transitionOffset = 0;
    int transitionLength = 0;
    bool advance = false;
};

// Steps the player to tick now and decides the step: the first step starts the clock (a second
// early when the first keyframe's scene is not on show, for the change to it); a step that
// jumped over keyframes shows the one after the last shown first. The clock is left for the
// viewer to pause, resume and advance while it changes scenes.
CPathStep DecidePathStep(CPathPlayer& player, std::uint32_t now, const std::string& shownScene);
