#include "editor/pages/hotspots/CHotspotCreationTool.h"

#include "editor/common/CToolState.h"
#include "editor/framework/CDrawingEditor.h"
#include "project/CProject.h"

bool CHotspotCreationTool::OnLButtonDown(int x, int y) {
    // Without a scene the canvas holds a list of the page's own, which nothing saves.
    const CFigureList* drawing = GetDrawing();
    if (!drawing || !Editor().Context().Project().IsSceneHotspotList(*drawing)) return false;
    return CCreationTool::OnLButtonDown(x, y);
}

void CHotspotCreationTool::OnPlaced(int, int) {
    shell::CToolState& tools = Editor().Context().Tools();
    tools.ClearHotspotToolFlags();
    tools.PressHotspotTool(shell::HotspotTool::Selection);
    if (m_selectSelectionTool) m_selectSelectionTool();
}
