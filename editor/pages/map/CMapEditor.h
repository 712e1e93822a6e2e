#pragma once
// The map canvas's editor: while a hotspot or compass tool is pressed the cursor names the kind
// the next press places; otherwise the handle cursors, and the map's own pointer elsewhere.

#include "editor/framework/CDrawingEditor.h"

class CMapEditor : public CDrawingEditor {
public:
    static constexpr unsigned kTourHotspotCursor = 274;
    static constexpr unsigned kSoundHotspotCursor = 257;
    static constexpr unsigned kUrlHotspotCursor = 272;
    static constexpr unsigned kImageHotspotCursor = 261;
    static constexpr unsigned kCompassCursor = 387;
    static constexpr unsigned kMapCursor = 357;

    using CDrawingEditor::CDrawingEditor;

    // The cursor of the first pressed tool flag in the order tour, sound, URL, image hotspot,
    // compass; else a handle cursor; else the map cursor. Always sets one.
    bool OnSetCursor() override;
};
