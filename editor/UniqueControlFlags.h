#pragma once
// The one-per-skin flags as the skin-control list says: a flag is set exactly when the list
// holds a control of its kind. Recomputed after every change of the list instead of flipped
// per control, so a flag never drifts from the list (a delete of two viewers, a paste, a
// refused creation).

class CFigureList;

namespace shell {
class CToolState;
}

// FIXME: moves to projectio/, beside the skin loader, which recomputes the same flags after a
// load (through an interface to the flags: projectio cannot see CToolState); the drawing
// editor's RecomputeUniqueControlFlags then calls that one.
void RecomputeUniqueControlFlags(CFigureList& skinControls, shell::CToolState& flags);
