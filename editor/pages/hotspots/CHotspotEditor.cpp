/*
 * Picks the canvas cursor from the pressed tool flags first and from what lies under the mouse
 * second.
 */
#include "editor/pages/hotspots/CHotspotEditor.h"

#include "editor/common/CToolState.h"
#include "editor/framework/CEditorWindow.h"

bool CHotspotEditor::OnSetCursor() {
    using shell::HotspotTool;
    struct Row {
        HotspotTool tool;
        unsigned cursor;
    };
    // Row order settles a tie: with the sound and URL flags both pressed, cursor 257 is set and
    // 272 is not reached.
    static constexpr Row kRows[] = {
        {HotspotTool::TourHotspot, kTourHotspotCursor},
        {HotspotTool::SoundHotspot, kSoundHotspotCursor},
        {HotspotTool::UrlHotspot, kUrlHotspotCursor},
        {HotspotTool::ImageHotspot, kImageHotspotCursor},
    };
    CEditorWindow* window = GetWindow();
    for (const Row& row : kRows) {
        if (Context().Tools().IsHotspotToolPressed(row.tool)) {
            if (window) window->SetCursor(row.cursor);
            return true;
        }
    }
    if (!SetHandleCursor() && window) window->SetCursor(kCanvasCursor);
    return true;
}
