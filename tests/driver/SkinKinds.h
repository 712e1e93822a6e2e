#pragma once
// The skin control kinds the driver's skin verbs make, by the names their arguments use: one row
// per kind in SkinKinds.cpp, with the prototype a creation tool would ask and the one-per-skin
// flag of the kind, if it has one.

#include "editor/common/ToolKinds.h"
#include "model/figure/CFigure.h"

#include <memory>
#include <optional>
#include <string_view>

namespace bvdriver {

struct SkinKind {
    // The prototype the skin page's creation tool holds for the kind; null for an unknown name.
    std::unique_ptr<CFigure> prototype;
    // The kind's flag among the application's one-per-skin flags; none for kinds a skin may hold
    // many of.
    std::optional<shell::UniqueControl> unique;
};

// Whether a kind has that name ("viewer", "map", ..., "button1" to "button21"). Makes nothing,
// so it may be asked before the language library is loaded.
bool IsSkinKind(std::string_view name);

// The kind of that name; its prototype is null for an unknown name. A button kind's prototype
// has been given its kind, which counts it (CButtonControl::SetKind), so ask once per control
// made, with the language library loaded.
SkinKind MakeSkinKind(std::string_view name);

}  // namespace bvdriver
