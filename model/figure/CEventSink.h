#pragma once
// What receives canvas events: the tools of the editing framework and the resize handles. The
// drawing editor keeps one current sink and forwards to it every canvas command, mouse event
// and key release; when it makes a sink current it gives it itself and its figure list. x and
// y are canvas pixels. Overrides keep the order below.

class CDrawingEditorBase;
class CFigureList;

class CEventSink {
public:
    CEventSink() = default;
    CEventSink(const CEventSink&) = delete;
    CEventSink& operator=(const CEventSink&) = delete;

    // Set by the drawing editor when it makes the sink current; neither is owned.
    void SetEditor(CDrawingEditorBase* editor) { m_editor = editor; }
    void SetDrawing(CFigureList* drawing) { m_drawing = drawing; }
    CDrawingEditorBase* GetEditor() const { return m_editor; }
    CFigureList* GetDrawing() const { return m_drawing; }

    virtual void OnLock() = 0;               // lock command; the editor repaints afterwards
    virtual void OnCopy() = 0;               // copy command
    virtual void OnSendToBack() = 0;         // send-to-back command
    virtual void OnBringToFront() = 0;       // bring-to-front command
    virtual void OnDelete() = 0;             // the Delete key in the canvas
    virtual void OnPaste(int x, int y) = 0;  // paste command, at the point to paste at
    virtual void OnLButtonDblClk(int x, int y) = 0;
    virtual void OnKeyUp(int key) = 0;  // any key released in the canvas (virtual-key code)
    virtual void OnCut() = 0;
    virtual void OnDeleteItem() = 0;
    virtual void OnNewItem() = 0;
    virtual void OnRButtonDown(int x, int y) = 0;
    virtual void OnMouseOver(int x, int y) = 0;  // every mouse move over the canvas
    virtual void OnLButtonUp(int x, int y) = 0;
    // A move with the left button held after a press in the canvas; true when the sink acted.
    virtual bool OnMouseMove(int x, int y) = 0;
    // True when the sink acted.
    virtual bool OnLButtonDown(int x, int y) = 0;
    virtual ~CEventSink() = default;

private:
    CDrawingEditorBase* m_editor = nullptr;
    CFigureList* m_drawing = nullptr;
};
