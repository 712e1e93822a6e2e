#pragma once
// What the element model calls on a drawing editor; the editing framework's editor implements
// it. The editor keeps one current tool (an event sink) and forwards the canvas's events to it.

class CCanvasBase;
class CEventSink;
class CFigure;

class CDrawingEditorBase {
public:
    virtual ~CDrawingEditorBase() = default;

    // The current tool; null before one was set.
    virtual CEventSink* GetTool() const = 0;
    // Gives the sink this editor (CEventSink::SetEditor) and the editor's figure list
    // (CEventSink::SetDrawing), then makes it current.
    virtual void SetTool(CEventSink* tool) = 0;
    // Repaints the whole canvas: background, figures, handles.
    virtual void Invalidate() = 0;
    virtual bool IsSelected(const CFigure& figure) const = 0;
    virtual int GetSelectionCount() const = 0;
    // The first selected figure; null when nothing is selected.
    virtual CFigure* GetFirstSelected() const = 0;
    virtual CCanvasBase& GetCanvas() = 0;
};
