#pragma once
// The tool-selection state's one-per-skin flags kept to the skin-control list: after a change of
// the list the flags are recomputed from it (projectio::RecomputeUniqueControlFlags) instead of
// flipped per control.

#include "project/UniqueControls.h"

class CFigureList;

namespace shell {
class CToolState;
}

// Sets each of the eight flags exactly when the list holds a control of its kind.
void RecomputeUniqueControlFlags(const CFigureList& skinControls, shell::CToolState& flags);
// Sets each of the eight flags exactly when the kind is in the set (a skin load's findings).
void SetUniqueControlFlags(const CUniqueControlSet& kinds, shell::CToolState& flags);
