#pragma once
// The skin kinds of which a published viewer reads one control (the window and the one-per-skin
// kinds). A hand-edited file may hold several; the model keeps them all (a save loses nothing),
// and publishing takes the first of each kind only, in skin order.

#include "document/skin/CSkinElementType.h"

#include <bitset>

class COnePerSkin {
public:
    // True for a control of a one-per-skin kind of which an earlier control was taken; the
    // first of its kind is taken and later ones are not. False for every other kind.
    bool IsRepeat(const CSkinElementType& element) {
        const int kind = KindOf(element);
        if (kind < 0) return false;
        if (m_taken.test(static_cast<std::size_t>(kind))) return true;
        m_taken.set(static_cast<std::size_t>(kind));
        return false;
    }

private:
    static int KindOf(const CSkinElementType& element) {
        if (element.GetWindowCount() == 1) return 0;
        if (element.GetViewerCount() == 1) return 1;
        if (element.GetMapCount() == 1) return 2;
        if (element.GetListboxCount() == 1) return 3;
        if (element.GetComboboxCount() == 1) return 4;
        if (element.GetThumbnailCount() == 1) return 5;
        if (element.GetAgentInfoCount() == 1) return 6;
        if (element.GetSceneDescriptionCount() == 1) return 7;
        if (element.GetStatusbarCount() == 1) return 8;
        return -1;
    }

    std::bitset<9> m_taken;
};
