#pragma once
// The tool-selection state of the application: which tool, button kind, view mode and page
// shows as pressed, and which one-per-skin controls the skin holds already. The application
// owns the one instance; the shell's command map reads and changes it, the pages reach it
// through their context, and the skin loaders and the element visitor keep the one-per-skin
// flags.

#include "editor/common/PageNumbers.h"
#include "editor/common/ToolKinds.h"

#include <array>
#include <optional>

namespace shell {

class CToolState {
public:
    // Number of button-kind commands; there is none for kind 16.
    static constexpr int kButtonKindCount = 20;

    CToolState() { InitToolFlags(); }

    // Start state: skin, map and hotspot selection tools, both fit-to-window modes, skin page.
    void InitToolFlags();

    bool IsSkinToolPressed(SkinTool tool) const { return m_skinTools[Index(tool)]; }
    // Pressed state of the button-kind command of a kind; false for a kind without a command.
    bool IsButtonKindPressed(int kind) const;
    // Clears every skin tool and button-kind flag and sets the one of the tool.
    void PressSkinTool(SkinTool tool);
    // Clears every skin tool and button-kind flag and sets the one of the kind.
    void PressButtonKind(int kind);

    bool IsMapToolPressed(MapTool tool) const { return m_mapTools[Index(tool)]; }
    void ClearMapToolFlags() { m_mapTools.fill(false); }
    void PressMapTool(MapTool tool) { m_mapTools[Index(tool)] = true; }

    bool IsHotspotToolPressed(HotspotTool tool) const { return m_hotspotTools[Index(tool)]; }
    void ClearHotspotToolFlags() { m_hotspotTools.fill(false); }
    void PressHotspotTool(HotspotTool tool) { m_hotspotTools[Index(tool)] = true; }

    ViewMode MapViewMode() const { return m_mapView; }
    void SetMapViewMode(ViewMode mode) { m_mapView = mode; }
    ViewMode HotspotViewMode() const { return m_hotspotView; }
    void SetHotspotViewMode(ViewMode mode) { m_hotspotView = mode; }

    bool IsPagePressed(Page page) const { return m_pages[PageIndex(page)]; }
    // Clears every page flag and sets the page's.
    void PressPage(Page page);

    bool HasUnique(UniqueControl kind) const { return m_unique[Index(kind)]; }
    void SetHasUnique(UniqueControl kind, bool has) { m_unique[Index(kind)] = has; }
    void ClearUniqueControlFlags() { m_unique.fill(false); }
    // Inverts the flag of the kind and returns the new value: a control of that kind was
    // created (false before) or removed (true before).
    bool ToggleUnique(UniqueControl kind);

    // Position of the kind in the button-kind command order, none for a kind without command.
    static std::optional<int> ButtonKindSlot(int kind);

private:
    template <typename E>
    static int Index(E e) {
        return static_cast<int>(e);
    }
    static int PageIndex(Page page) { return static_cast<int>(page) - 1; }
    void ClearSkinToolFlags();

    std::array<bool, kSkinToolCount> m_skinTools{};
    std::array<bool, kButtonKindCount> m_buttonKinds{};
    ViewMode m_mapView = ViewMode::FitToWindow;
    std::array<bool, kMapToolCount> m_mapTools{};
    ViewMode m_hotspotView = ViewMode::FitToWindow;
    std::array<bool, kHotspotToolCount> m_hotspotTools{};
    std::array<bool, kPageCount> m_pages{};
    std::array<bool, kUniqueControlCount> m_unique{};
};

}  // namespace shell
