/*
 * Keeps one process-wide pointer to the active effect and forwards calls to it, dropping them
 * silently when nothing is selected.
 */
#include "viewer/CTransition.h"

namespace {

CTransition* s_current = nullptr;

}  // namespace

void SelectTransition(CTransition* transition) {
    // Selecting the transition that is already current finishes it too. Since only a pointer is
    // kept, a transition must be deselected before it is destroyed.
    if (s_current) s_current->Finish();
    s_current = transition;
}

CTransition* CurrentTransition() { return s_current; }

void TransitionSetFrames(const platform::gfx::Bitmap* from, const platform::gfx::Bitmap* to) {
    if (s_current) s_current->SetFrames(from, to);
}

void TransitionSetTarget(platform::gfx::Bitmap* target) {
    if (s_current) s_current->SetTarget(target);
}

void TransitionSetSize(int width, int height) {
    if (s_current) s_current->SetSize(width, height);
}

void TransitionBlend(int percent) {
    if (s_current) s_current->Blend(percent);
}

void ReleaseTransition() {
    if (s_current) s_current->Finish();
    s_current = nullptr;
}
