#pragma once
// A scene-change effect: given the old and the new view as two frames of the viewer's size, it
// draws the in-between frame for a percentage into a target bitmap. The viewer calls SetFrames,
// SetTarget, SetSize, then Blend with rising percentages ending with 100.
//
// The frames and the target are borrowed; they must stay alive and keep their size while the
// transition uses them. Not thread-safe (the viewer runs transitions on the UI thread).

namespace platform::gfx {
class Bitmap;
}

class CTransition {
public:
    virtual ~CTransition() = default;

    virtual void SetFrames(const platform::gfx::Bitmap* from, const platform::gfx::Bitmap* to) = 0;
    virtual void SetTarget(platform::gfx::Bitmap* target) = 0;
    virtual void SetSize(int width, int height) = 0;
    // percent 0..100.
    virtual void Blend(int percent) = 0;
    // Always 0.
    virtual int GetState() const { return 0; }
    // Called when another transition replaces this one as the current transition.
    virtual void Finish() {}
};

// The process-wide current transition through which the viewer drives either effect. None at
// start; a transition stays current after its loop ended until the next SelectTransition.
// The transitions are not owned.

// Finishes the current transition, if any, and makes `transition` current (null for none).
void SelectTransition(CTransition* transition);
// The current transition, or null.
CTransition* CurrentTransition();
// The operations of the same name on the current transition; nothing without one.
void TransitionSetFrames(const platform::gfx::Bitmap* from, const platform::gfx::Bitmap* to);
void TransitionSetTarget(platform::gfx::Bitmap* target);
void TransitionSetSize(int width, int height);
void TransitionBlend(int percent);
// Finishes the current transition and selects none.
void ReleaseTransition();
