#pragma once
// The tools of the editing framework: what a drawing editor accepts as its current tool
// (resize handles are event sinks too, but not tools). A tool works for the CDrawingEditor
// that made it current (CDrawingEditor::SetTool) and on the drawing it was given then; it is
// not used before that. UI thread only.

#include "model/figure/CEventSink.h"

class CDrawingEditor;
class CFigureList;

class CTool : public CEventSink {
public:
    ~CTool() override = default;

protected:
    CTool() = default;

    // The editor that made the tool current; a programmer error before that, or when another
    // kind of editor did.
    CDrawingEditor& Editor() const;
    // The drawing the tool was given with its editor; a programmer error without one.
    CFigureList& Drawing() const;
};
