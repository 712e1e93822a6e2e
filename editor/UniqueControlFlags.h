#pragma once
// The one-per-skin flags as the skin-control list says: a flag is set exactly when the list
// holds a control of its kind. Recomputed after every change of the list instead of flipped
// per control, so a flag never drifts from the list (a delete of two viewers, a paste, a
// refused creation).

class CFigureList;

namespace shell {
class CToolState;
}

// FIXME: the project files' skin loader recomputes the flags the same way after a load; this
// moves there, beside the loader, when it lands, and the editor calls it from there.
void RecomputeUniqueControlFlags(CFigureList& skinControls, shell::CToolState& flags);
