#pragma once
// The skin page's creation tool: places one control of the chosen kind, lets the new control
// accept the application's element visitor (which records that a control of a kind limited to
// one per skin now exists) and, at the release, hands back to the selection tool.

#include "editor/framework/CCreationTool.h"

#include <functional>

class CElementVisitor;

class CSkinCreationTool : public CCreationTool {
public:
    // Both are borrowed; either may be absent (a null visitor visits nothing).
    CSkinCreationTool(CElementVisitor* visitor, std::function<void()> selectSelectionTool)
        : m_visitor(visitor),
          m_selectSelectionTool(std::move(selectSelectionTool)) {}

    void SetVisitor(CElementVisitor* visitor) { m_visitor = visitor; }

    void OnPlaced(int x, int y) override;
    void OnFigureCreated(CFigure& figure) override;

private:
    CElementVisitor* m_visitor;
    std::function<void()> m_selectSelectionTool;
};
