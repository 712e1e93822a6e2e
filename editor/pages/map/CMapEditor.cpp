/*
 * Chooses the map canvas's cursor from the pressed tool flags, falling back to the handles and
 * then to the plain map pointer.
 */
#include "editor/pages/map/CMapEditor.h"

#include "editor/common/CToolState.h"
#include "editor/framework/CEditorWindow.h"

bool CMapEditor::OnSetCursor() {
    using shell::MapTool;
    struct Row {
        MapTool tool;
        unsigned cursor;
    };
    static constexpr Row kRows[] = {
        {MapTool::TourHotspot, kTourHotspotCursor}, {MapTool::SoundHotspot, kSoundHotspotCursor},
        {MapTool::UrlHotspot, kUrlHotspotCursor},   {MapTool::ImageHotspot, kImageHotspotCursor},
        {MapTool::Compass, kCompassCursor},
    };
    CEditorWindow* window = GetWindow();
    // Row order is priority: the first pressed tool ends the search.
    for (const Row& row : kRows) {
        if (Context().Tools().IsMapToolPressed(row.tool)) {
            if (window) window->SetCursor(row.cursor);
            return true;
        }
    }
    // The handle check runs first, even without a window.
    if (!SetHandleCursor() && window) window->SetCursor(kMapCursor);
    return true;
}
