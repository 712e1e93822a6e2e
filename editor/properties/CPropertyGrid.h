#pragma once
// The two-column table of property rows, without its window: it paints the rows (expander
// margin, label, value), expands and collapses groups, selects a row and shows its description,
// and edits a value in place or through a dialog, then tells its drawing editor to apply the
// properties, which makes the element read its rows back. The rows belong to the properties
// window; the grid only lists them and never deletes one.
//
// The window half provides the in-place edit box and combo box, the frames it paints into, the
// repaint and the label tip's timer through CPropertyGridHost. The file, colour and font dialogs
// come from the editor's modal services, the other value editors from the page context's
// CValueEditors.
//
// UI thread only.

#include "model/property/CPropItem.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Geometry.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CComboBoxBase;
class CDrawingEditor;
class CFigure;
class CPropItem;
class CPropValue;

namespace platform::gfx {
class DrawContext;
}

// What the grid needs of its window: the in-place editors, a repaint and the description box
// of the properties window.
class CPropertyGridHost {
public:
    virtual ~CPropertyGridHost() = default;

    // The edit box over the rectangle, holding the text; read-only shows a text that only a
    // dialog changes.
    virtual void ShowEditBox(const platform::gfx::Rect& rect, const std::string& text,
                             CPropItem::ReadOnly readOnly) = 0;
    virtual std::string GetEditBoxText() const = 0;
    virtual void HideEditBox() = 0;
    // The combo box, filled by a choice value before it is shown over the rectangle.
    virtual CComboBoxBase& GetComboBox() = 0;
    virtual void ShowComboBox(const platform::gfx::Rect& rect) = 0;
    // The selected entry's text; nullopt with none selected.
    virtual std::optional<std::string> GetComboBoxSelection() const = 0;
    virtual void HideComboBox() = 0;
    virtual void InvalidateGrid() = 0;
    virtual void ShowDescription(const std::string& text) = 0;
    // The left-right sizing cursor over the column splitter, the arrow elsewhere.
    virtual void SetSplitterCursor(bool overSplitter) = 0;
    // A bitmap of the size to paint the grid into; nullopt when none can be made (out of
    // memory).
    virtual std::optional<platform::gfx::Bitmap> MakeFrame(platform::gfx::Size size) = 0;
    // Shows a frame drawn over the last painted one (the label tip) until the next repaint.
    virtual void PresentFrame(const platform::gfx::Bitmap& frame) = 0;
    // The label tip's timer: after the delay the grid's OnTimer gets the id, again every delay
    // until stopped.
    virtual void StartTipTimer(int id, int delayMs) = 0;
    virtual void StopTipTimer(int id) = 0;
};

class CPropertyGrid {
public:
    static constexpr int kLeftMargin = 15;
    static constexpr int kTop = 0;
    static constexpr int kRowHeight = 20;
    static constexpr int kTipTimer = 1;
    static constexpr int kTipDelayMs = 500;
    static constexpr platform::gfx::Color kTipBackColor = 0xE1FFFF;  // RGB(255, 255, 225)

    CPropertyGrid() = default;
    CPropertyGrid(const CPropertyGrid&) = delete;
    CPropertyGrid& operator=(const CPropertyGrid&) = delete;

    // The editor told after every change; not owned, null for none.
    void SetEditor(CDrawingEditor* editor) { m_editor = editor; }
    // A canvas that holds its figures scaled for a fitted layout: the rows read and write the
    // figures in picture coordinates, the ones the project stores, so toPicture brings them
    // there and back returns them around every fill and every apply (the outermost only).
    void SetFigureScaling(std::function<void()> toPicture, std::function<void()> back) {
        m_toPicture = std::move(toPicture);
        m_back = std::move(back);
    }
    void BeginPictureCoordinates() {
        if (m_pictureDepth++ == 0 && m_toPicture) m_toPicture();
    }
    void EndPictureCoordinates() {
        if (m_pictureDepth > 0 && --m_pictureDepth == 0 && m_back) m_back();
    }
    CDrawingEditor* GetEditor() const { return m_editor; }
    // Not owned; null until the window exists (no editor is shown then).
    void SetHost(CPropertyGridHost* host) { m_host = host; }

    // The rows shown, top to bottom.
    std::vector<CPropItem*>& GetRows() { return m_rows; }
    const std::vector<CPropItem*>& GetRows() const { return m_rows; }

    // No row selected nor edited, and no description shown.
    void ResetSelection();
    // Writes an open in-place editor's text into its row's value (a combo box without a
    // selection leaves the value), hides the editor and tells the editor to apply the
    // properties. With no editing row it only hides the editors.
    void CommitInPlaceEdit();
    // The same, with the rows read back by the figure given (not owned) instead of the editor's
    // selection: the properties window commits so before its rows change, when the selection
    // may already name another figure.
    void CommitInPlaceEditTo(CFigure* figure);
    // The figure the rows were filled by (not owned; null for none), which the properties
    // window keeps up to date: a commit that runs after the event that asked for it goes there.
    void SetRowsFigure(CFigure* figure) { m_rowsFigure = figure; }
    CFigure* GetRowsFigure() const { return m_rowsFigure; }
    // The Delete key in the read-only box: a selected editor-button row whose text is not the
    // default text resets its value to its clear text, the editor applies the properties and
    // the grid repaints; answers the clear text, or empty when nothing was reset.
    std::string ClearSelectedValue();
    void HideEditBox();
    void HideComboBox();

    // The grid's width, told at every layout. A new width (or the same one before any column
    // drag) sizes the columns afresh: each takes half the width (so the value column reaches
    // the left margin past the visible edge, where the editors end), whatever the labels; a
    // label cut by its column shows its tip. The same width after a column drag keeps the
    // dragged columns, so a refill does not undo the drag.
    void SetClientWidth(int width);

    // A left press in client pixels: commits an open editor first; in the margin it expands or
    // collapses a group; elsewhere it selects the row, shows its description and, in the value
    // cell, opens the row's editor.
    void OnLButtonDown(int x, int y);
    // A pointer move: over the column splitter the sizing cursor shows; after a press in the
    // label column on the splitter, a move drags it, never leaving the value column 35 pixels
    // wide or less nor the label column's edge left of the margin + 2.
    void OnMouseMove(int x, int y);
    // Ends a column drag.
    void OnLButtonUp();
    // Expands a collapsed group (its children listed under it) or collapses an expanded one
    // (its children and those of its expanded child groups leave the list; those end up
    // collapsed). Nothing for another row or an index outside.
    void ToggleGroup(int row);

    // The rows in a client area of the size, with the grid's Windows-like geometry.
    void Draw(platform::gfx::DrawContext& dc, platform::gfx::Size client) const;
    // Draws the rows into a frame the host makes; nullopt when it can make none. The
    // out-of-memory box then shows, but only once until a paint succeeds again: a box for every
    // repaint would never end.
    std::optional<platform::gfx::Bitmap> Paint(platform::gfx::Size client);
    // The tip timer fired: a label wider than its column shows whole over the last frame.
    void OnTimer(int id);

    // A press in the label column that a column drag may follow.
    bool IsLabelPressed() const { return m_labelPressed; }
    int GetSelectedRow() const { return m_selectedRow; }
    int GetEditingRow() const { return m_editingRow; }
    int GetLabelWidth() const { return m_labelWidth; }
    int GetValueWidth() const { return m_valueWidth; }
    // Where the in-place editors of the row go.
    platform::gfx::Rect InPlaceRect(int row) const;

private:
    void OnValueClick(int x, int row);
    void ArmTip(int x, int y);
    void CommitEdit(CFigure* figure);
    void OpenButtonEditor(CPropItem& row);
    // The font dialog of a font row; the chosen font also becomes the default font.
    void EditFont(CPropValue& value);
    // The row's dialog through the page context's value editors; none installed opens nothing.
    void OpenValueEditor(CPropItem& row);
    void ApplyToEditor();
    void Repaint();
    int ValueRight() const { return kLeftMargin + m_labelWidth + m_valueWidth; }

    CDrawingEditor* m_editor = nullptr;
    std::function<void()> m_toPicture;
    std::function<void()> m_back;
    int m_pictureDepth = 0;
    CPropertyGridHost* m_host = nullptr;
    CFigure* m_rowsFigure = nullptr;
    std::vector<CPropItem*> m_rows;
    int m_labelWidth = 50;
    int m_valueWidth = 100;
    int m_clientWidth = -1;
    bool m_splitDragged = false;
    int m_selectedRow = -1;
    int m_editingRow = -1;
    bool m_labelPressed = false;
    bool m_overSplitter = false;
    // The label tip: the row it was armed for last (-1 for none), its text and place.
    int m_tipRow = -1;
    std::string m_tipText;
    platform::gfx::Point m_tipPoint;
    platform::gfx::Bitmap m_lastFrame;
    bool m_outOfMemoryShown = false;
};
