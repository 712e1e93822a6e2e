#pragma once
// The scene hotspot page's commands as its toolbar shows them: the string that is each one's
// tip. A plain lookup, shared by the toolbar and its tests.

#include <optional>

namespace hotspotcmd {

// The tip string of a hotspot page command (32871-32877), 0 (an empty tip) for any other id;
// nullopt for id 0, a separator, which has no tip at all.
std::optional<unsigned> TipStringId(int commandId);

}  // namespace hotspotcmd
