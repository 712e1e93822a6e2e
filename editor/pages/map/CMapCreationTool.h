#pragma once
// The map canvas's creation tool: places one hotspot or compass, a copy of the prototype the
// page gave it, and at the release hands back to the selection tool.

#include "editor/framework/CCreationTool.h"

#include <functional>

class CMapCreationTool : public CCreationTool {
public:
    // Called once a figure was placed: the page clears the tool flags, presses the selection
    // tool's and makes it current.
    explicit CMapCreationTool(std::function<void()> placed) : m_placed(std::move(placed)) {}

    void OnPlaced(int, int) override {
        if (m_placed) m_placed();
    }

private:
    std::function<void()> m_placed;
};
