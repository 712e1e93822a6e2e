/*
 * Chooses the canvas cursor from the tool state: KindCursor looks for a pressed tool, then a
 * pressed button kind, and OnSetCursor falls back to the handle cursors when it gets 0.
 */
#include "editor/pages/skin/CSkinEditor.h"

#include "editor/common/CToolState.h"
#include "editor/framework/CEditorWindow.h"
#include "editor/pages/skin/SkinTools.h"

unsigned CSkinEditor::KindCursor() const {
    const shell::CToolState& tools = Context().Tools();
    // A pressed tool whose row has cursor 0 is passed over, and the search goes on to the button
    // kinds.
    for (const skintools::ToolRow& row : skintools::ToolRows())
        if (row.cursor != 0 && tools.IsSkinToolPressed(row.tool)) return row.cursor;
    for (const skintools::ButtonKindRow& row : skintools::ButtonKindRows())
        if (tools.IsButtonKindPressed(row.kind)) return row.cursor;
    return 0;
}

bool CSkinEditor::OnSetCursor() {
    if (const unsigned cursor = KindCursor()) {
        if (CEditorWindow* window = GetWindow()) window->SetCursor(cursor);
        return true;
    }
    return SetHandleCursor();
}
