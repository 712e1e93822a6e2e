#pragma once
// The one-per-skin flags as the skin-control list says: a kind is in the set exactly when the
// list holds a control of that kind. Recomputed after every change of the list (a skin load, a
// creation, a delete) instead of flipped per control, so the flags never drift from the list:
// a delete of two viewers, a paste, a refused creation, a file with two viewers.

#include "project/UniqueControls.h"

class CFigureList;

namespace projectio {

// The one-per-skin kinds of the controls in the list; other figures count for nothing.
CUniqueControlSet RecomputeUniqueControlFlags(const CFigureList& skinControls);

}  // namespace projectio
