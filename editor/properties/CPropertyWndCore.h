#pragma once
// The rules of the properties window, without its window: the fill protocol through which
// elements show their rows (the window owns every row of the last fill), the object list and
// what choosing in it does, the categorized and the alphabetical view, the placement of the
// window's controls (the one-object layout and the splitter between grid and description) and
// the panel with the grid. The wx window (CPropertyWnd) places its controls where the layout
// says and turns its events into these calls; it learns of changes through CPropertyWndView.
//
// The grid's editor must be a CDrawingEditor: the grid applies edits through it. UI thread only.

#include "editor/properties/CDragSourceCtrl.h"
#include "editor/properties/CPropertyPanel.h"
#include "model/CPropertyWndBase.h"
#include "model/property/CPropItemList.h"
#include "platform/gfx/Geometry.h"

#include <cstddef>
#include <string>
#include <vector>

class CDrawingEditor;

// The rectangles of the window's controls in its client coordinates, and its size.
struct PropertyWndLayout {
    platform::gfx::Size window;
    platform::gfx::Rect objectList;    // 1138
    platform::gfx::Rect categorized;   // 1018
    platform::gfx::Rect alphabetical;  // 1019
    platform::gfx::Rect panel;         // 1141
    platform::gfx::Rect splitter;      // 1143
    platform::gfx::Rect description;   // 1142
};

// What the rules tell the window half. Each does nothing by default.
class CPropertyWndView {
public:
    virtual ~CPropertyWndView() = default;
    // The grid's rows or the panel's layout changed: place the grid, the scroll bar, repaint.
    virtual void OnRowsChanged() {}
    virtual void InvalidateGrid() {}
    // The controls' rectangles or the object list's visibility changed.
    virtual void OnLayoutChanged() {}
    // The object list's entries changed (and with them, maybe, its selection).
    virtual void OnObjectNamesChanged() {}
    // Only the object list's selection changed.
    virtual void OnObjectSelectionChanged() {}
};

class CPropertyWndCore : public CPropertyWndBase {
public:
    // The splitter's reach from where it starts: up 150, down 50; 10 down in the one-object
    // layout, whose panel takes 70 % of the window's height.
    static constexpr int kSplitterUp = 150;
    static constexpr int kSplitterDown = 50;
    static constexpr int kOneObjectSplitterDown = 10;
    static constexpr int kOneObjectPanelPercent = 70;

    CPropertyWndCore() = default;
    CPropertyWndCore(const CPropertyWndCore&) = delete;
    CPropertyWndCore& operator=(const CPropertyWndCore&) = delete;
    ~CPropertyWndCore() override;

    // Not owned; null for none.
    void SetView(CPropertyWndView* view) { m_view = view; }

    // CPropertyWndBase. ClearItems first commits an open editor into the figure the rows show.
    void ClearItems() override;
    void AddItem(std::unique_ptr<CPropItem> row) override;
    void EndUpdate(const CFigure& figure) override;
    void RedrawGrid() override;
    // An editor that is no CDrawingEditor leaves the grid without one.
    void SetGridEditor(CDrawingEditorBase* editor) override;
    const CFigure* GetShownFigure() const override { return m_shownFigure; }
    // What is typed in an open editor goes into the figure the rows show, now.
    void CommitOpenEdit() { CommitToShownFigure(); }
    // The figure is about to be destroyed: when the rows are its own, an open editor closes
    // without writing and the rows go, so neither a posted commit nor the next refill writes
    // through it.
    void ForgetFigure(const CFigure& figure);

    CPropertyPanel& GetPanel() { return m_panel; }
    CPropertyGrid& GetGrid() { return m_panel.GetGrid(); }
    const CPropItemList& GetOwnedRows() const { return m_owned; }

    // The object list.
    void ClearObjectNames();
    void AddObjectName(const std::string& name);
    // Selects the first entry, searching from the second and wrapping to the first, that begins
    // with the name, ignoring case (the combo box's own search); none when nothing matches.
    void SelectObjectName(const std::string& name);
    // The whole list at once, the shown entry selected as SelectObjectName selects it; the
    // window is told once, and only of the selection when the names are the ones it lists.
    // A page lists thousands of frames: refilling the window's list at each click would cost
    // more than the click.
    void SetObjectNames(std::vector<std::string> names, const std::string& shown);
    // The same with no entry selected.
    void SetObjectNames(std::vector<std::string> names, std::nullptr_t);
    const std::vector<std::string>& GetObjectNames() const { return m_objectNames; }
    // -1 for none.
    int GetSelectedObject() const { return m_selectedObject; }
    // The user chose the entry: the named figure, or the surface for another name, becomes the
    // selection and refills the window.
    void OnObjectChosen(int index);
    // Refills the object list from the editor (the surface's name, then every figure's, bottom
    // to top), selects the first selected figure's name or the surface's, and lets that figure
    // or the surface fill the window. Pages' selection tools call it when the selection changed.
    void ShowSelection(CDrawingEditor& editor);

    // The two views (each commits an open editor first): the element refills the window in its own
    // category order; alphabetically, the refilled rows are flattened out of their categories and
    // sorted by label.
    void OnCategorized();
    void OnAlphabetical();
    // The flat, sorted list the alphabetical view shows for rows in categorized order: each
    // category's children (collapsed), the rows of no group, sorted by label with plain byte
    // comparison (upper case before lower case), equal labels in their order.
    static std::vector<CPropItem*> SortAlphabetically(const std::vector<CPropItem*>& rows);

    // Layout. SetLayout takes the controls' first rectangles and places the splitter there with
    // its first reach.
    void SetLayout(const PropertyWndLayout& layout);
    const PropertyWndLayout& GetLayout() const { return m_layout; }
    void SetScrollBarWidth(int width) { m_scrollBarWidth = width; }
    // For hosts that edit one object: no object list; the view buttons move up to its place,
    // the panel takes 70 % of the window under them, the splitter and the description follow,
    // and the splitter reaches 150 up and 10 down.
    void HideObjectSelector();
    bool IsObjectSelectorShown() const { return m_objectSelectorShown; }
    // The splitter was dragged by the offset (down positive): the grid commits an open edit,
    // the panel's bottom and the description's top move by it.
    void OnSplitterMoved(int offset);
    // Widens the object list, the panel, the description and the splitter by dx.
    void Widen(int dx);
    // The window grew by (dx, dy): widened as Widen does, the panel taller, the splitter with
    // its reach and the description lower by dy.
    void Grow(int dx, int dy);
    CDragSourceCtrl& GetSplitter() { return m_splitter; }
    // Sizes the grid to the panel and its rows.
    void LayoutPanel();

private:
    void Refill();
    void CommitToShownFigure();
    void ClearRows();
    int FindObjectName(const std::string& name) const;
    void SelectObject(int index);

    CPropertyWndView* m_view = nullptr;
    // Between a fill's ClearItems and its EndUpdate.
    bool m_filling = false;
    CPropertyPanel m_panel;
    CPropItemList m_owned;
    const CFigure* m_shownFigure = nullptr;
    std::vector<std::string> m_objectNames;
    int m_selectedObject = -1;
    PropertyWndLayout m_layout;
    bool m_objectSelectorShown = true;
    int m_scrollBarWidth = 0;
    CDragSourceCtrl m_splitter;
};
