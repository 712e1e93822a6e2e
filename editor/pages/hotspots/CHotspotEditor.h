#pragma once
// The scene hotspot canvas's editor: while a hotspot tool is pressed the cursor names the kind
// the next press places; otherwise the handle cursors over hotspots, and the canvas's own
// pointer elsewhere. The cursors come from the language library by id.

#include "editor/framework/CDrawingEditor.h"

class CHotspotEditor : public CDrawingEditor {
public:
    static constexpr unsigned kTourHotspotCursor = 274;
    static constexpr unsigned kSoundHotspotCursor = 257;
    static constexpr unsigned kUrlHotspotCursor = 272;
    static constexpr unsigned kImageHotspotCursor = 261;
    static constexpr unsigned kCanvasCursor = 357;

    using CDrawingEditor::CDrawingEditor;
    ~CHotspotEditor() override = default;

    // The cursor of the first pressed flag in the order tour, sound, URL, jump hotspot; else a
    // handle cursor; else the canvas cursor. Always true: the window's default never shows.
    bool OnSetCursor() override;
};
