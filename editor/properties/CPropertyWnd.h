#pragma once
// The properties window of the editor pages (template 1136): a heading, the list of the
// objects on the page's canvas, the categorized and alphabetical view buttons, the scrolling
// panel (template 1135) with the property grid, the splitter between grid and description, and
// the description of the row clicked. Elements fill it through CPropertyWndBase; the grid edits
// the rows in place and its drawing editor applies them back to the element. The rules live in
// CPropertyWndCore; this class places the controls where they say and turns events into calls.
// Command 32835 (cmd::kPropertyWndIgnored) ends at the window, doing nothing.
//
// A child window the toolkit deletes. Whoever registered it with an element kind must take it
// back before it is destroyed. UI thread only.

#include "editor/properties/CPropertyWndCore.h"

#include <wx/panel.h>

#include <string>

class CDrawingEditor;
class CDragSourceWnd;
class CPropertyGridWnd;
class wxButton;
class wxOwnerDrawnComboBox;
class wxScrollBar;
class wxStaticText;

class CPropertyWnd : public wxPanel, public CPropertyWndBase, private CPropertyWndView {
public:
    CPropertyWnd();
    ~CPropertyWnd() override;

    // Creates the window from its template as a child of the parent over the rectangle (parent
    // client coordinates), as Place lays it out. Throws bvwx::MissingResource when
    // the library lacks the template or a control of it.
    void Create(wxWindow* parent, const wxRect& rect);

    // Moves the window onto the rectangle; the panel takes a change of height, every control
    // but the buttons a change of width.
    void Place(const wxRect& rect);

    // CPropertyWndBase.
    void ClearItems() override { m_core.ClearItems(); }
    void AddItem(std::unique_ptr<CPropItem> row) override { m_core.AddItem(std::move(row)); }
    void EndUpdate(const CFigure& figure) override { m_core.EndUpdate(figure); }
    void RedrawGrid() override { m_core.RedrawGrid(); }
    void SetGridEditor(CDrawingEditorBase* editor) override { m_core.SetGridEditor(editor); }
    const CFigure* GetShownFigure() const override { return m_core.GetShownFigure(); }

    // The object list, as the pages' selection tools fill it.
    void ClearObjectNames() { m_core.ClearObjectNames(); }
    void AddObjectName(const std::string& name) { m_core.AddObjectName(name); }
    void SelectObjectName(const std::string& name) { m_core.SelectObjectName(name); }
    // Lists the editor's surface and figures and shows the selection's (or the surface's) rows.
    void ShowSelection(CDrawingEditor& editor) { m_core.ShowSelection(editor); }

    void HideObjectSelector() { m_core.HideObjectSelector(); }
    void Widen(int dx) { m_core.Widen(dx); }
    void SetDescription(const std::string& text);

    CPropertyWndCore& GetCore() { return m_core; }
    CPropertyPanel& GetPanel() { return m_core.GetPanel(); }
    CPropertyGridWnd& GetGridWindow() { return *m_gridWindow; }
    wxOwnerDrawnComboBox& GetObjectList() { return *m_objectList; }

private:
    // CPropertyWndView.
    void OnRowsChanged() override;
    void InvalidateGrid() override;
    void OnLayoutChanged() override;
    void OnObjectNamesChanged() override;
    void OnObjectSelectionChanged() override;

    void LoadButtonBitmaps(wxButton& button, const char* up, const char* down, const char* focus,
                           const char* disabled);
    void OnPanelScroll(int code, int thumbPosition);

    CPropertyWndCore m_core;
    wxWindow* m_heading = nullptr;
    wxOwnerDrawnComboBox* m_objectList = nullptr;
    wxButton* m_categorized = nullptr;
    wxButton* m_alphabetical = nullptr;
    wxPanel* m_panel = nullptr;
    CPropertyGridWnd* m_gridWindow = nullptr;
    wxScrollBar* m_scrollBar = nullptr;
    CDragSourceWnd* m_splitter = nullptr;
    wxStaticText* m_description = nullptr;
};
