#pragma once
// The skin canvas's drawing editor. While a control kind or a button kind is chosen it shows
// that kind's cursor over the canvas, so the author sees what the next click places; with the
// selection tool the handle cursors show what a press would resize or move.
//
// UI thread only.

#include "editor/framework/CDrawingEditor.h"

class CSkinEditor : public CDrawingEditor {
public:
    using CDrawingEditor::CDrawingEditor;

    // The cursor of the pressed tool or button kind of the context's tool state (true); else
    // the handle cursors' answer.
    bool OnSetCursor() override;
    // The kind cursor the pressed tool or button kind shows; none with the selection tool.
    unsigned KindCursor() const;
};
