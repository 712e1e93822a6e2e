#pragma once
// The scene hotspot canvas's creation tool: places one hotspot, a copy of the prototype the
// page gave it, into the scene's hotspot list, and at the release hands back to the selection
// tool: the five hotspot tool flags cleared, the selection tool's pressed, and the page makes
// it current. Nothing is placed while the canvas shows no scene's hotspots.

#include "editor/framework/CCreationTool.h"

#include <functional>

class CHotspotCreationTool : public CCreationTool {
public:
    // The page's SelectSelectionTool, called after the flags changed.
    explicit CHotspotCreationTool(std::function<void()> selectSelectionTool)
        : m_selectSelectionTool(std::move(selectSelectionTool)) {}
    ~CHotspotCreationTool() override = default;

    // The base press, but only on a scene's hotspot list.
    bool OnLButtonDown(int x, int y) override;
    void OnPlaced(int x, int y) override;

private:
    std::function<void()> m_selectSelectionTool;
};
