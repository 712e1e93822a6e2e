/*
 * Keeps the state behind the properties window and reports changes to an optional view, so it also
 * runs with none set. A fill runs ClearItems, AddItem for each row, then EndUpdate; the owned
 * rows, the grid's pointers to them and the shown figure must change together. Choosing an object
 * or a view goes through Refill, which asks the grid's editor to select by name. The layout
 * methods change m_layout first, then the splitter and grid, and notify the view last.
 */
#include "editor/properties/CPropertyWndCore.h"

#include "editor/framework/CDrawingEditor.h"
#include "model/CFigureList.h"
#include "model/figure/CFigure.h"
#include "model/property/CPropItem.h"

#include <algorithm>
#include <cctype>

namespace {

bool BeginsIgnoringCase(const std::string& text, const std::string& prefix) {
    // std::equal gets no end for the text, so a shorter text must be turned away here or it would
    // be read past its end.
    if (prefix.size() > text.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        // tolower is undefined for negative values, which a plain char above 127 can be; hence the
        // casts.
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

// Never commits: the figure the rows belong to may be gone already.
CPropertyWndCore::~CPropertyWndCore() { ClearRows(); }

// The commit has to come first, because ClearRows forgets the figure it writes to.
void CPropertyWndCore::ClearItems() {
    CommitToShownFigure();
    ClearRows();
    // The fill that follows reads the figure as the project stores it; EndUpdate ends it.
    if (!m_filling) {
        // A second ClearItems before EndUpdate does not begin again, so each begin is matched by
        // one end.
        m_filling = true;
        GetGrid().BeginPictureCoordinates();
    }
}

void CPropertyWndCore::CommitToShownFigure() {
    // A click on another figure selects it before it refills the rows: what was typed belongs
    // to the figure the rows came from. The window only reads that figure, but it lets it read
    // its rows back, which is not a read.
    GetGrid().CommitInPlaceEditTo(const_cast<CFigure*>(m_shownFigure));
}

void CPropertyWndCore::ForgetFigure(const CFigure& figure) {
    if (&figure != m_shownFigure) return;
    CPropertyGrid& grid = GetGrid();
    // Nothing is committed here, unlike in ClearItems: the editors close while their rows still
    // exist, then the rows go.
    grid.ResetSelection();
    grid.HideEditBox();
    grid.HideComboBox();
    ClearRows();
    LayoutPanel();
    if (m_view) m_view->OnRowsChanged();
}

// The grid lets go of its figure and row pointers before m_owned drops the rows, so it is not left
// pointing at destroyed ones.
void CPropertyWndCore::ClearRows() {
    GetGrid().SetRowsFigure(nullptr);
    GetGrid().GetRows().clear();
    m_owned.Clear();
    m_shownFigure = nullptr;
}

void CPropertyWndCore::AddItem(std::unique_ptr<CPropItem> row) {
    m_owned.Add(std::move(row));
    GetGrid().GetRows() = m_owned.GetShown();
}

// Closes the editors without a commit; ClearItems has already written what was typed into the
// previous figure.
void CPropertyWndCore::EndUpdate(const CFigure& figure) {
    CPropertyGrid& grid = GetGrid();
    grid.ResetSelection();
    grid.HideEditBox();
    grid.HideComboBox();
    m_panel.ScrollToTop();
    LayoutPanel();
    m_shownFigure = &figure;
    grid.SetRowsFigure(const_cast<CFigure*>(&figure));
    // An EndUpdate with no ClearItems before it has no picture coordinates to end.
    if (m_filling) {
        m_filling = false;
        grid.EndPictureCoordinates();
    }
    if (m_view) m_view->OnRowsChanged();
}

void CPropertyWndCore::RedrawGrid() {
    if (m_view) m_view->InvalidateGrid();
}

void CPropertyWndCore::SetGridEditor(CDrawingEditorBase* editor) {
    GetGrid().SetEditor(dynamic_cast<CDrawingEditor*>(editor));
}

void CPropertyWndCore::ClearObjectNames() {
    m_objectNames.clear();
    m_selectedObject = -1;
    if (m_view) m_view->OnObjectNamesChanged();
}

// Notifies the view for each name; SetObjectNames does so once for a whole list.
void CPropertyWndCore::AddObjectName(const std::string& name) {
    m_objectNames.push_back(name);
    if (m_view) m_view->OnObjectNamesChanged();
}

void CPropertyWndCore::SelectObjectName(const std::string& name) {
    SelectObject(FindObjectName(name));
}

void CPropertyWndCore::SelectObject(int index) {
    if (index == m_selectedObject) return;
    m_selectedObject = index;
    if (m_view) m_view->OnObjectSelectionChanged();
}

void CPropertyWndCore::SetObjectNames(std::vector<std::string> names, const std::string& shown) {
    if (names == m_objectNames) {
        SelectObjectName(shown);
        return;
    }
    m_objectNames = std::move(names);
    // Set directly rather than through SelectObject, so the view hears of names and selection in
    // one call.
    m_selectedObject = FindObjectName(shown);
    if (m_view) m_view->OnObjectNamesChanged();
}

// A separate overload because a null pointer would otherwise convert to std::string, which is
// undefined.
void CPropertyWndCore::SetObjectNames(std::vector<std::string> names, std::nullptr_t) {
    if (names != m_objectNames) {
        m_objectNames = std::move(names);
        m_selectedObject = -1;
        if (m_view) m_view->OnObjectNamesChanged();
        return;
    }
    SelectObject(-1);
}

int CPropertyWndCore::FindObjectName(const std::string& name) const {
    const int count = static_cast<int>(m_objectNames.size());
    // With three names the order is 1, 2, 0; with one, 1 % 1 gives 0. An empty list skips the
    // loop, so there is no division by zero. Since this matches beginnings, "Image 1" finds "Image
    // 10" if that is visited first.
    for (int step = 1; step <= count; ++step) {
        const int index = step % count;
        if (BeginsIgnoringCase(m_objectNames[static_cast<std::size_t>(index)], name)) return index;
    }
    return -1;
}

void CPropertyWndCore::OnObjectChosen(int index) {
    if (index < 0 || index >= static_cast<int>(m_objectNames.size())) return;
    // The view is not told, and choosing the entry already selected still refills.
    m_selectedObject = index;
    Refill();
}

void CPropertyWndCore::ShowSelection(CDrawingEditor& editor) {
    // The list is rebuilt whole and the window told once: a skin may hold many controls.
    std::vector<std::string> names;
    CFigure* surface = editor.GetSurface();
    // The surface, when there is one, is entry 0. The search starts at entry 1, so a figure whose
    // name matches too is found before it.
    if (surface) names.push_back(surface->GetDisplayName());
    if (CFigureList* drawing = editor.GetDrawing()) {
        CFigureIterator it = drawing->CreateIterator();
        for (it.First(); !it.IsDone(); it.Next())
            names.push_back(it.CurrentItem()->GetDisplayName());
    }
    CFigure* first = editor.GetFirstSelected();
    CFigure* shown = first ? first : surface;
    if (shown) {
        SetObjectNames(std::move(names), shown->GetDisplayName());
        shown->FillProperties();
    } else {
        // With neither a selected figure nor a surface, no fill is started.
        SetObjectNames(std::move(names), nullptr);
    }
}

void CPropertyWndCore::Refill() {
    CDrawingEditor* editor = GetGrid().GetEditor();
    if (!editor) return;
    // A copy, since a refill that comes back through SetObjectNames replaces the vector the name
    // is read from.
    const std::string name = m_selectedObject >= 0
                                 ? m_objectNames[static_cast<std::size_t>(m_selectedObject)]
                                 : std::string();
    editor->SelectByName(name);
}

void CPropertyWndCore::OnCategorized() {
    CommitToShownFigure();
    Refill();
}

void CPropertyWndCore::OnAlphabetical() {
    CommitToShownFigure();
    Refill();
    // Relies on Refill having put the rows back in category order by now. Only the grid's list is
    // replaced; m_owned still owns the headers left out of it.
    GetGrid().GetRows() = SortAlphabetically(GetGrid().GetRows());
    LayoutPanel();
    if (m_view) m_view->OnRowsChanged();
}

// A header with children Width and Height, followed by a loose row Name, gives Height, Name,
// Width.
std::vector<CPropItem*> CPropertyWndCore::SortAlphabetically(const std::vector<CPropItem*>& rows) {
    std::vector<CPropItem*> flat;
    for (CPropItem* row : rows) {
        if (row->IsHeader()) {
            // Children are taken from the header, not from the list, so a collapsed category
            // contributes them too.
            for (int i = 0; i < row->GetChildCount(); ++i) {
                CPropItem* child = row->GetChild(i);
                child->SetExpanded(false);
                flat.push_back(child);
            }
            continue;
        }
        // IsVisible marks a row added to a group: those came with their category above.
        if (row->IsVisible()) continue;
        if (const CPropGroupItem* parent = row->GetParent()) {
            // A row nested in a group that is no category header is left out of the flat list.
            if (!parent->IsHeader()) continue;
            if (row->IsExpanded()) row->SetExpanded(false);
        }
        flat.push_back(row);
    }
    std::stable_sort(flat.begin(), flat.end(), [](const CPropItem* a, const CPropItem* b) {
        return a->GetLabel() < b->GetLabel();
    });
    return flat;
}

void CPropertyWndCore::SetLayout(const PropertyWndLayout& layout) {
    m_layout = layout;
    m_splitter.Create(layout.splitter);
    m_splitter.SetRange(kSplitterUp, kSplitterDown);
    // Read back so that the layout holds the place the splitter really has.
    m_layout.splitter = m_splitter.GetRect();
    if (m_view) m_view->OnLayoutChanged();
}

// With the list's top at 10, buttons 20 high, a splitter 5 high and a window of 400, the buttons
// span 12 to 32, the panel 34 to 314, the splitter 315 to 320 and the description 321 to 399.
void CPropertyWndCore::HideObjectSelector() {
    m_objectSelectorShown = false;
    PropertyWndLayout& l = m_layout;
    const int buttonsTop = l.objectList.top + 2;
    const int buttonHeight = l.alphabetical.Height();
    for (platform::gfx::Rect* button : {&l.categorized, &l.alphabetical}) {
        *button = {button->left, buttonsTop, button->right, buttonsTop + buttonHeight};
    }
    l.panel.top = buttonsTop + buttonHeight + 2;
    l.panel.bottom = l.panel.top + l.window.height * kOneObjectPanelPercent / 100;
    // Taken before top changes, as the height follows from top and bottom.
    const int splitterHeight = l.splitter.Height();
    l.splitter.top = l.panel.bottom + 1;
    l.splitter.bottom = l.splitter.top + splitterHeight;
    m_splitter.MoveTo(l.splitter);
    m_splitter.SetRange(kSplitterUp, kOneObjectSplitterDown);
    l.description.top = l.splitter.bottom + 1;
    l.description.bottom = l.window.height - 1;
    LayoutPanel();
    if (m_view) m_view->OnLayoutChanged();
}

// The splitter has already moved, so its rectangle is read, not shifted. An offset of -20 takes a
// panel bottom of 314 to 294 and a description top of 321 to 301.
void CPropertyWndCore::OnSplitterMoved(int offset) {
    GetGrid().CommitInPlaceEdit();
    m_layout.panel.bottom += offset;
    m_layout.splitter = m_splitter.GetRect();
    m_panel.ResetScroll();
    LayoutPanel();
    m_layout.description.top += offset;
    if (m_view) {
        m_view->OnLayoutChanged();
        m_view->OnRowsChanged();
    }
}

void CPropertyWndCore::Widen(int dx) {
    for (platform::gfx::Rect* rect :
         {&m_layout.objectList, &m_layout.panel, &m_layout.description, &m_layout.splitter})
        rect->right += dx;
    m_splitter.MoveTo(m_layout.splitter);
    m_panel.ResetScroll();
    LayoutPanel();
    if (m_view) {
        m_view->OnLayoutChanged();
        m_view->OnRowsChanged();
    }
}

void CPropertyWndCore::Grow(int dx, int dy) {
    m_layout.window.width += dx;
    m_layout.window.height += dy;
    m_layout.panel.bottom += dy;
    m_layout.splitter = m_layout.splitter.Offset(0, dy);
    m_layout.description = m_layout.description.Offset(0, dy);
    // Both limits shift with the splitter, keeping its reach: 165 and 325 become 205 and 365 for a
    // dy of 40.
    m_splitter.SetLimits(m_splitter.GetMinimum() + dy, m_splitter.GetMaximum() + dy);
    // Called even for a dx of 0: it moves the splitter, lays out the panel and notifies the view
    // for both directions.
    Widen(dx);
}

// Must run after a change to the panel's rectangle size or to the rows.
void CPropertyWndCore::LayoutPanel() {
    m_panel.LayoutGrid({m_layout.panel.Width(), m_layout.panel.Height()}, m_scrollBarWidth);
}
