#pragma once
// The editor context of one editable drawing: the figure list being edited, the canvas that
// paints it, the surface (the element standing for the design surface, whose properties show
// when nothing is selected), the window that shows it, the selection and the current tool.
// The canvas window sends every mouse, key and command event here and the editor forwards
// each to the current tool (a CTool, or a resize handle while it is dragged); it also keeps
// what all tools share: the selection, the handle cursors, the cursor read-out in the status
// bar, arrow-key nudging, the Delete key, hover tips and applying edited properties.
//
// The owner wires drawing, canvas, surface, window and tool before the window delivers
// events, and the surface before ApplyProperties, SelectByName or a lock with nothing
// selected. Nothing wired is owned. UI thread only.

#include "editor/common/CPageContext.h"
#include "model/CDrawingEditorBase.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CCanvasBase;
class CEditorWindow;
class CFigure;
class CFigureList;

// The modifier keys held at a left press; the canvas window passes them with the press.
struct PressModifiers {
    bool control = false;
    bool shift = false;
};

class CDrawingEditor : public CDrawingEditorBase {
public:
    // The context gives the status pane (through its shell) and the one-per-skin flags with
    // the skin-control list they are recomputed from.
    explicit CDrawingEditor(const CPageContext& context);
    CDrawingEditor(const CDrawingEditor&) = delete;
    CDrawingEditor& operator=(const CDrawingEditor&) = delete;
    ~CDrawingEditor() override = default;

    // Selects the figure whose display name is exactly the name, alone, lets it fill the
    // properties window, focuses the window and repaints; without a match clears the
    // selection and lets the surface fill the properties window.
    virtual void SelectByName(const std::string& name);
    // Sets the cursor for the mouse position; true when it set one. False here (the window
    // keeps its default cursor); the editors of figures on a page answer SetHandleCursor.
    virtual bool OnSetCursor() { return false; }
    // The properties window's values were edited: the first selected figure, or the surface
    // when nothing is selected, reads them back; then a repaint.
    virtual void ApplyProperties();

    // Wiring.
    void SetDrawing(CFigureList* drawing) { m_drawing = drawing; }
    CFigureList* GetDrawing() const { return m_drawing; }
    void SetCanvas(CCanvasBase* canvas) { m_canvas = canvas; }
    CCanvasBase& GetCanvas() override;
    // FIXME: a CWindowElement with the window control; its canvas window is then the window
    // below and SetWindow goes.
    void SetSurface(CFigure* surface) { m_surface = surface; }
    CFigure* GetSurface() const { return m_surface; }
    void SetWindow(CEditorWindow* window) { m_window = window; }
    CEditorWindow* GetWindow() const { return m_window; }
    // Gives the sink this editor and the current drawing, then makes it current. A sink keeps
    // that drawing: whoever changes the editor's drawing later hands it to its tools itself.
    void SetTool(CEventSink* tool) override;
    CEventSink* GetTool() const override { return m_tool; }

    void EnableDeleteKey(bool enable) { m_deleteKeyEnabled = enable; }
    void EnableKeyboard(bool enable) { m_keyboardEnabled = enable; }
    void ShowCursorPos(bool show) { m_showCursorPos = show; }

    // Puts the figure on top of the drawing, which owns it from now on.
    CFigure& AddFigure(std::unique_ptr<CFigure> figure);
    bool ContainsFigure(const CFigure* figure) const;
    // Repaints the whole window; nothing before a window is wired.
    void Invalidate() override;
    // Keyboard focus to the window; nothing before a window is wired.
    void SetFocus();

    // The selection, in the order figures were selected, without duplicates. Indexes are
    // 0-based and must exist.
    void Select(CFigure* figure);
    void Deselect(const CFigure* figure);
    bool IsSelected(const CFigure& figure) const override;
    int GetSelectionCount() const override { return static_cast<int>(m_selection.size()); }
    CFigure* GetFirstSelected() const override;
    CFigure* GetSelectedAt(int index) const;
    void RemoveSelectedAt(int index);
    void ClearSelection() { m_selection.clear(); }
    const std::vector<CFigure*>& GetSelection() const { return m_selection; }
    // With a selection, its first entry becomes the figure.
    void ReplaceFirstSelected(CFigure* figure);
    // With a selection, the first selected figure fills the properties window.
    void ShowSelectionProperties();

    // Event forwarding from the canvas window, in client pixels. The press's modifiers stay
    // readable (GetPressModifiers) until the next press.
    bool OnLButtonDown(int x, int y, PressModifiers modifiers = {});
    bool OnMouseMove(int x, int y);
    void OnLButtonUp(int x, int y);
    void OnRButtonDown(int x, int y);
    void OnLButtonDblClk(int x, int y);
    // Writes "(x,y)" to status pane 0 while the read-out is on, then forwards.
    void OnMouseOver(int x, int y);
    // With the keyboard on, walks the selection (reading its count at every step): Delete
    // deletes through the tool while the Delete key is on, then focuses; any other key
    // nudges the figure at the step. Then forwards the key and repaints.
    void OnKeyUp(int key, int repeatCount = 1, int flags = 0);
    // Forwards, then repaints.
    void OnLock();
    void OnBringToFront();
    void OnSendToBack();
    void OnCopy();
    void OnPaste(int x, int y);
    void OnDelete();
    void OnCut();
    void OnDeleteItem();
    void OnNewItem();

    PressModifiers GetPressModifiers() const { return m_pressModifiers; }

    // Moves the figure one pixel for an arrow key, through SetBounds (a locked figure stays);
    // nothing for other keys or while the keyboard is off.
    void NudgeFigure(int key, CFigure& figure);
    // The cursor for a point: the top-most figure whose body takes the point gives the move
    // cursor; otherwise a handle of a selected, unlocked figure under the point gives its
    // resize cursor; each figure is tested body first, then handles, from the top down.
    std::optional<unsigned> HandleCursorAt(int x, int y) const;
    // Sets HandleCursorAt the window's mouse position; true when it set one.
    bool SetHandleCursor();
    // Moves the window onto the rectangle, a negative x or y taken as 0.
    void MoveSurfaceWindow(int x, int y, int width, int height);
    // The tip is drawn 500 ms later; both repaint.
    void ShowTip(const std::string& text, int x, int y);
    void HideTip();

    // After controls were created or deleted: the one-per-skin flags follow the skin-control
    // list as it is now.
    void RecomputeUniqueControlFlags();

    const CPageContext& Context() const { return m_context; }

private:
    CEventSink& Tool() const;

    CPageContext m_context;
    bool m_showCursorPos = true;
    CFigure* m_surface = nullptr;
    CEventSink* m_tool = nullptr;
    CFigureList* m_drawing = nullptr;
    CCanvasBase* m_canvas = nullptr;
    CEditorWindow* m_window = nullptr;
    std::vector<CFigure*> m_selection;
    bool m_deleteKeyEnabled = true;
    bool m_keyboardEnabled = true;
    PressModifiers m_pressModifiers;
};

// The editor of figures on a page: the move cursor over a figure, a resize cursor over a handle
// of a selected, unlocked one (SetHandleCursor), the window's default elsewhere.
class CHandleCursorEditor : public CDrawingEditor {
public:
    using CDrawingEditor::CDrawingEditor;
    bool OnSetCursor() override { return SetHandleCursor(); }
};
