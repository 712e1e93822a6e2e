/*
 * Keeps which tool, page and toggle buttons are pressed, as arrays of flags. Skin tools and button
 * kinds form one group: pressing either kind of button clears both arrays first, so at most one
 * flag is set across the two. Pages are exclusive among themselves, while the unique controls flip
 * independently.
 */
#include "editor/common/CToolState.h"

#include <algorithm>

namespace shell {

namespace {

// The button kinds in the order of their commands and flags.
constexpr std::array<int, CToolState::kButtonKindCount> kButtonKindOrder = {
    1, 2, 3, 4, 5, 6, 21, 20, 9, 10, 11, 12, 13, 14, 15, 17, 18, 8, 7, 19};

}  // namespace

void CToolState::InitToolFlags() {
    ClearSkinToolFlags();
    m_skinTools[Index(SkinTool::Selection)] = true;
    m_mapView = ViewMode::FitToWindow;
    m_mapTools.fill(false);
    m_mapTools[Index(MapTool::Selection)] = true;
    m_hotspotView = ViewMode::FitToWindow;
    m_hotspotTools.fill(false);
    m_hotspotTools[Index(HotspotTool::Selection)] = true;
    PressPage(Page::Skin);
    m_unique.fill(false);
}

// The slot is the kind's position in kButtonKindOrder, not its number: kind 21 gives slot 6 and
// kind 8 gives slot 17. Kind 16 is not in the table and gives no slot.
std::optional<int> CToolState::ButtonKindSlot(int kind) {
    const auto* it = std::find(kButtonKindOrder.begin(), kButtonKindOrder.end(), kind);
    if (it == kButtonKindOrder.end()) {
        return std::nullopt;
    }
    return static_cast<int>(it - kButtonKindOrder.begin());
}

bool CToolState::IsButtonKindPressed(int kind) const {
    const std::optional<int> slot = ButtonKindSlot(kind);
    return slot && m_buttonKinds[*slot];
}

void CToolState::PressSkinTool(SkinTool tool) {
    ClearSkinToolFlags();
    m_skinTools[Index(tool)] = true;
}

void CToolState::PressButtonKind(int kind) {
    ClearSkinToolFlags();
    // For a kind without a slot the group stays cleared, with no skin tool pressed either.
    if (const std::optional<int> slot = ButtonKindSlot(kind)) {
        m_buttonKinds[*slot] = true;
    }
}

void CToolState::PressPage(Page page) {
    m_pages.fill(false);
    m_pages[PageIndex(page)] = true;
}

bool CToolState::ToggleUnique(UniqueControl kind) {
    // Taken by reference so that the flip lands in the array; the caller gets the new state.
    bool& flag = m_unique[Index(kind)];
    flag = !flag;
    return flag;
}

void CToolState::ClearSkinToolFlags() {
    m_skinTools.fill(false);
    m_buttonKinds.fill(false);
}

}  // namespace shell
