#include "tests/driver/SkinKinds.h"

#include "model/skin/CAgentInfoControl.h"
#include "model/skin/CMapControl.h"
#include "model/skin/CViewerControl.h"

#include <array>

namespace bvdriver {

namespace {

template <class Control>
std::unique_ptr<CFigure> Make() {
    return std::make_unique<Control>();
}

struct Row {
    std::string_view name;
    std::unique_ptr<CFigure> (*make)();
    std::optional<shell::UniqueControl> unique;
};

// One row per kind. The button kinds ("button1" to "button21") are the one prototype with
// SetKind(N); MakeSkinKind reads N before it looks here.
const std::array kRows = {
    Row{"viewer", Make<CViewerControl>, shell::UniqueControl::Viewer},
    Row{"map", Make<CMapControl>, shell::UniqueControl::Map},
    Row{"agent", Make<CAgentInfoControl>, shell::UniqueControl::AgentInfo},
};

}  // namespace

SkinKind MakeSkinKind(std::string_view name) {
    for (const Row& row : kRows) {
        if (row.name == name) return {row.make(), row.unique};
    }
    return {};
}

}  // namespace bvdriver
