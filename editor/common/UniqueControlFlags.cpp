/*
 * Copies the kinds found in a skin-control list, or already gathered in a set, into the tool
 * state's flags.
 */
#include "editor/common/UniqueControlFlags.h"

#include "editor/common/CToolState.h"
#include "projectio/UniqueControlFlags.h"

void RecomputeUniqueControlFlags(const CFigureList& skinControls, shell::CToolState& flags) {
    SetUniqueControlFlags(projectio::RecomputeUniqueControlFlags(skinControls), flags);
}

void SetUniqueControlFlags(const CUniqueControlSet& kinds, shell::CToolState& flags) {
    // Absent kinds are written as false, so no old flag survives. The enumerators must run from 0
    // without gaps.
    for (int i = 0; i < kUniqueControlCount; ++i) {
        const auto kind = static_cast<UniqueControl>(i);
        flags.SetHasUnique(kind, kinds.Has(kind));
    }
}
