/*
 * Turns clicks, keys, menus and clipboard commands on the tour-path page into edits, with one tool
 * for the frame grid and one for the path list. Neither tool keeps the timeline itself: both work
 * on the page core's lists and leave adding and deleting to its operations. Rows and frames are
 * tied together by their top alone, so a frame belongs to the path whose top equals its own. A
 * click in the grid therefore also selects the matching path row, and a selection change in either
 * tool refills the properties window and updates the buttons.
 */
#include "editor/pages/path/CPathTools.h"

#include "core/CViewerBase.h"
#include "editor/framework/CDrawingEditor.h"
#include "editor/pages/path/CPathPageCore.h"
#include "editor/pages/path/PathTimeline.h"
#include "editor/properties/CPropertyWndCore.h"
#include "model/CFigureList.h"
#include "model/tourpath/CFrameFigure.h"
#include "model/tourpath/CPathIconElement.h"
#include "model/tourpath/CTimeMarker.h"
#include "model/tourpath/GridGeometry.h"
#include "platform/ui/ModalServices.h"
#include "platform/ui/Surface.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

constexpr int kEnterKey = 13;

void Enable(std::vector<platform::ui::MenuItem>& items, int id, bool enabled) {
    for (platform::ui::MenuItem& item : items) {
        if (item.id == id) item.enabled = enabled;
    }
}

// Pops the items up at the window's client point and hands the chosen command to the window.
void PopUp(CPathPageCore& page, CCanvasWnd& window, int x, int y,
           const std::vector<platform::ui::MenuItem>& items) {
    if (items.empty()) return;
    // Only the visible part of the canvas window exists as a window.
    const platform::gfx::Rect logical = window.GetLogicalRect();
    const platform::gfx::Rect visible = window.GetVisibleRect();
    platform::ui::Surface* surface = window.GetSurface();
    // The menu wants a point relative to the surface, which starts at the visible part. With the
    // logical left at -300 and the visible left at 0, x 350 becomes 50.
    const int chosen = page.Context().Modal().ShowPopupMenu(
        surface ? surface->GetHandle() : nullptr, x - (visible.left - logical.left),
        y - (visible.top - logical.top), items);
    // A result of 0 means that nothing was chosen, so no command is sent.
    if (chosen != 0) window.OnCommand(static_cast<unsigned>(chosen));
}

// The row of the path list below which no menu is offered: the last row's bottom less 2.
bool IsBelowLastRow(CPathPageCore& page, int y) {
    CFigureList& paths = page.GetPaths();
    if (paths.IsEmpty()) return true;
    const CFigure* last = paths.GetAt(paths.GetCount() - 1);
    // The sum is made in 64 bits so that a row near the int limit cannot overflow. For a last row
    // with top 60 and height 30, y 88 still gets a menu and y 89 does not.
    return static_cast<std::int64_t>(y) >
           static_cast<std::int64_t>(last->GetTop()) + last->GetHeight() - 2;
}

// Finds a path by its exact top, so callers must pass a row boundary; null when no row starts
// there.
CPathIconElement* RowWithTop(CPathPageCore& page, int top) {
    CFigureList& paths = page.GetPaths();
    for (int i = 0; i < paths.GetCount(); ++i) {
        if (paths.GetAt(i)->GetTop() == top) return dynamic_cast<CPathIconElement*>(paths.GetAt(i));
    }
    return nullptr;
}

}  // namespace

// The frame tool.

CPathTool::CPathTool(CPathPageCore& page) : m_page(&page) {}

CPathTool::~CPathTool() = default;

void CPathTool::OnKeyUp(int key) {
    if (key == kEnterKey) m_page->PlayCurrentPath();
}

void CPathTool::OnCut() {
    CDrawingEditor& editor = Editor();
    if (editor.GetSelectionCount() == 0) return;
    // What is typed in the properties window belongs to the copy; the delete then lets the
    // window forget every frame it destroys.
    if (CPropertyWndCore* properties = m_page->GetPropertyWnd()) properties->CommitOpenEdit();
    // The copies are made before the delete destroys the originals, and they keep their left and
    // top so that a paste can measure the distances between them. The clipboard holds bare
    // pointers; m_cut owns what they point to.
    m_cut.clear();
    for (CFigure* figure : editor.GetSelection()) {
        if (std::unique_ptr<CFigure> copy = figure->CloneAt(figure->GetLeft(), figure->GetTop()))
            m_cut.push_back(std::move(copy));
    }
    OnDelete();
    std::vector<CFigure*> clipboard;
    for (const auto& copy : m_cut) clipboard.push_back(copy.get());
    SetClipboard(std::move(clipboard));
}

bool CPathTool::OwnsFigure(const CFigure* figure) const {
    return std::any_of(m_cut.begin(), m_cut.end(),
                       [figure](const auto& copy) { return copy.get() == figure; });
}

void CPathTool::BeforeRemove(CFigure& figure) { m_page->ForgetFigure(figure); }

void CPathTool::OnDeleteItem() { m_page->DeleteFrame(); }

void CPathTool::OnNewItem() { m_page->NewFrame(); }

// Enables all five commands first and then only switches off, so the order of the later steps does
// not matter. Paste is offered only without a selection, while delete, cut and copy need one.
std::vector<platform::ui::MenuItem> CPathTool::MenuItemsAt(int, int y) const {
    if (IsBelowLastRow(*m_page, y)) return {};
    std::vector<platform::ui::MenuItem> items = m_page->Ports().LoadMenu(res::kFrameMenuTemplate);
    const bool selected = Editor().GetSelectionCount() > 0;
    for (int id : {cmd::kCanvasNewItem, cmd::kCanvasDeleteItem, cmd::kCanvasCut, cmd::kCanvasCopy,
                   cmd::kCanvasPaste})
        Enable(items, id, true);
    if (selected) Enable(items, cmd::kCanvasPaste, false);
    if (!selected) {
        Enable(items, cmd::kCanvasDeleteItem, false);
        Enable(items, cmd::kCanvasCut, false);
        Enable(items, cmd::kCanvasCopy, false);
    }
    // Row 0 is the slide show, whose frames are not edited by hand; only copy can remain enabled
    // there.
    if (y < g_RowHeight) {
        for (int id :
             {cmd::kCanvasNewItem, cmd::kCanvasDeleteItem, cmd::kCanvasCut, cmd::kCanvasPaste})
            Enable(items, id, false);
    }
    return items;
}

// The press is handled like a left click, but with the flag cleared so that AfterLButtonDown does
// not load the path into the viewer. The menu items are worked out afterwards because they depend
// on the selection the click leaves.
void CPathTool::OnRButtonDown(int x, int y) {
    m_loadOnClick = false;
    OnLButtonDown(x, y);
    m_page->UpdateButtons();
    PopUp(*m_page, m_page->GetGridWindow(), x, y, MenuItemsAt(x, y));
}

void CPathTool::PlaceMarker(int x) {
    CTimeMarker* marker = m_page->GetTimeMarker();
    if (!marker) return;
    marker->MoveBy(x, 0);
    // The marker reports only a position above 0; at 0 the ruler and the text follow as well.
    if (x <= 0) marker->OnMoveEnd();
}

void CPathTool::AfterLButtonDown(int x, int y) {
    PlaceMarker(x);
    // Rounds down to the top of the clicked row: with a row height of 30, y 75 gives 60.
    const int rowTop = pathtime::Saturate(static_cast<std::int64_t>(y / g_RowHeight) * g_RowHeight);
    if (m_loadOnClick) {
        m_page->LoadPathIntoViewer(rowTop);
        // Path time counts from second 1. With 60 pixels per second, x 130 lies in the third
        // column and gives 3; an x left of the grid counts as 0.
        m_page->Context().PathViewer().GoToPathTime(std::max(0, x) / g_TimeStep + 1);
    }
    // The flag holds for one click only, so the next left click loads the path again.
    m_loadOnClick = true;
    // A click below the last row finds no row and leaves the path selection as it is.
    if (CPathIconElement* row = RowWithTop(*m_page, rowTop)) {
        m_page->GetPathListTool().TrySelect(row);
        m_page->RepaintPathList();
    }
}

void CPathTool::AfterLButtonUp(int x, int) { PlaceMarker(x); }

// The time marker is never selectable, and a frame can join a selection only if it lies in the row
// of the first selected frame. With nothing selected, a frame of any row is accepted.
bool CPathTool::CanSelect(const CFigure& figure) {
    if (&figure == m_page->GetTimeMarker()) return false;
    const CFigure* first = Editor().GetFirstSelected();
    return !first || first->GetTop() == figure.GetTop();
}

bool CPathTool::IsNotPasted(const CFigure* figure) const {
    const std::vector<CFigure*>& pasted = GetPastedFigures();
    return std::find(pasted.begin(), pasted.end(), figure) == pasted.end();
}

// Shifts the later frames of the selected path by the width of the clipboard's contents. Copied
// lefts of 120 and 300 give a span of 180, so with the paste starting at 120 an existing frame at
// 240 moves to 420. The frames just pasted are left out of the shift, or they would be pushed away
// from their own place.
void CPathTool::EndPaste(int x) {
    const std::vector<CFigure*>& clipboard = GetClipboard();
    if (clipboard.empty()) return;
    int lowest = INT_MAX;
    int highest = INT_MIN;
    for (const CFigure* figure : clipboard) {
        lowest = std::min(lowest, figure->GetLeft());
        highest = std::max(highest, figure->GetLeft());
    }
    const std::int64_t span = static_cast<std::int64_t>(highest) - lowest;
    CPathIconElement* path = m_page->GetSelectedPath();
    CFigureList& frames = m_page->GetFrames();
    const CFigure* marker = m_page->GetTimeMarker();
    const int from = CFrameFigure::SnapToTimeStep(std::max(0, x));
    int largest = 0;
    for (int i = 0; i < frames.GetCount(); ++i) {
        CFigure* figure = frames.GetAt(i);
        if (figure == marker) continue;
        if (path && figure->GetTop() == path->GetTop() && figure->GetLeft() >= from &&
            IsNotPasted(figure)) {
            figure->SetLeft(pathtime::Add(figure->GetLeft(), span));
        }
        // Taken over the frames of every row, after any shift, so that the timeline is widened far
        // enough for the rightmost one.
        largest = std::max(largest, figure->GetLeft());
    }
    m_page->EnsureTimelineWidth(largest);
}

// Walks right one column at a time from the frame's own left, ignoring the frame itself. With
// columns of 60, a frame dropped at 120 while others stand at 120 and 180 ends at 240. If the next
// step would exceed the int range, the frame keeps its left.
int CPathTool::FindFreeColumn(const CFigure& frame) const {
    std::int64_t x = frame.GetLeft();
    // Every step passes an occupied cell, so the walk ends after the row's frames at the latest.
    while (!m_page->IsCellFree(&frame, static_cast<int>(x), frame.GetTop())) {
        x += g_TimeStep;
        if (x > INT_MAX - g_TimeStep) return frame.GetLeft();
    }
    return static_cast<int>(x);
}

void CPathTool::OnFiguresMoved() {
    // Frames are settled one after another, so each search already sees the final columns of those
    // before it.
    for (CFigure* figure : GetMovedFigures()) {
        if (figure == m_page->GetTimeMarker()) continue;
        figure->SetLeft(FindFreeColumn(*figure));
    }
}

void CPathTool::OnSelectionChanged() {
    CDrawingEditor& editor = Editor();
    CPathIconElement* path = m_page->GetSelectedPath();
    CFigure* first = editor.GetFirstSelected();
    // With no frame selected the window falls back to the selected path, so deselecting does not
    // leave old frame values on show.
    if (first) {
        m_page->RefillObjectList(first->GetDisplayName());
        editor.ShowSelectionProperties();
    } else if (path) {
        m_page->RefillObjectList(path->GetDisplayName());
        path->FillProperties();
    }
    m_page->UpdateButtons();
}

// The path list tool.

void CPathListTool::OnDeleteItem() { m_page->DeletePath(); }

void CPathListTool::OnNewItem() { m_page->NewPath(); }

std::vector<platform::ui::MenuItem> CPathListTool::MenuItemsAt(int x, int y) const {
    std::vector<platform::ui::MenuItem> items = m_page->Ports().LoadMenu(res::kPathMenuTemplate);
    for (int id :
         {cmd::kCanvasNewItem, cmd::kCanvasDeleteItem, cmd::kCanvasCopy, cmd::kCanvasPaste})
        Enable(items, id, true);
    const CFigure* under = FindFigureAt(x, y);
    const CPathIconElement* selected = m_page->GetSelectedPath();
    // The slide-show row has top 0 and must stay, so delete is disabled when that row is either
    // under the pointer or selected.
    if ((under && under->GetTop() == 0) || (selected && selected->GetTop() == 0))
        Enable(items, cmd::kCanvasDeleteItem, false);
    // Over a row the menu acts on that row, with delete and copy; over empty space it offers new
    // and paste instead.
    if (under) {
        Enable(items, cmd::kCanvasNewItem, false);
        Enable(items, cmd::kCanvasPaste, false);
    } else {
        Enable(items, cmd::kCanvasDeleteItem, false);
        Enable(items, cmd::kCanvasCopy, false);
    }
    return items;
}

// Unlike the frame tool, a right click here does not change the selection.
void CPathListTool::OnRButtonDown(int x, int y) {
    PopUp(*m_page, m_page->GetPathListWindow(), x, y, MenuItemsAt(x, y));
}

void CPathListTool::Select(CFigure* figure) {
    CDrawingEditor& editor = Editor();
    if (editor.GetSelectionCount() == 0) {
        editor.Select(figure);
    } else {
        // Replacing the entry instead of clearing and selecting again avoids a moment with no path
        // selected, since the page relies on exactly one.
        editor.ReplaceFirstSelected(figure);
    }
}

// Selects all frames of the selected path in the grid. The old frame selection is cleared first,
// so that frames of two rows are never selected together.
void CPathListTool::OnFigureDblClk(int, int, CFigure*) {
    CPathIconElement* path = m_page->GetSelectedPath();
    if (!path) return;
    CPathTool& frameTool = m_page->GetPathTool();
    frameTool.ClearSelection();
    CFrameGridEditor& grid = m_page->GetFrameGridEditor();
    for (CFrameFigure* frame : CollectRowFrames(path->GetTop())) grid.Select(frame);
    m_page->RepaintGrid();
}

void CPathListTool::OnSelectionChanged() {
    CPathIconElement* path = m_page->GetSelectedPath();
    if (path) {
        m_page->RefillObjectList(path->GetDisplayName());
        path->FillProperties();
    }
    m_page->UpdateButtons();
    m_page->RepaintGrid();
}

void CPathListTool::PasteAt(int, int) {
    // Clipboard entries are bare pointers to rows that may have been deleted since the copy, so
    // stale ones must go before the first entry is read.
    DropClipboardEntriesNotInDrawing();
    const std::vector<CFigure*>& clipboard = GetClipboard();
    if (clipboard.empty()) return;
    const auto* copied = dynamic_cast<const CPathIconElement*>(clipboard.front());
    if (!copied) return;
    // NewPath moves the selection and may refill the clipboard's tool state: read first.
    const int copiedTop = copied->GetTop();
    const bool autoPlay = copied->IsAutoPlay();
    const bool loop = copied->IsLoop();
    const std::string sound = copied->GetSoundFile();
    const std::vector<CFrameFigure*> sources = CollectRowFrames(copiedTop);
    CPathIconElement& row = m_page->NewPath();
    row.SetAutoPlay(autoPlay);
    row.SetLoop(loop);
    row.SetSoundFile(sound);
    CFigureList& frames = m_page->GetFrames();
    for (const CFrameFigure* frame : sources) {
        // Each copy keeps its column and takes the new row's top, which is what makes it part of
        // the new path.
        if (std::unique_ptr<CFigure> copy = frame->CloneAt(frame->GetLeft(), row.GetTop()))
            frames.Add(std::move(copy));
    }
    // Run again after NewPath because the object list has to include the frames added since.
    OnSelectionChanged();
    m_page->RepaintPathList();
    m_page->RepaintGrid();
}

// Returns the frames in list order, not in time order. The pointers stay owned by the frame list,
// so they must not be kept beyond a deletion.
std::vector<CFrameFigure*> CPathListTool::CollectRowFrames(int rowTop) const {
    std::vector<CFrameFigure*> row;
    CFigureList& frames = m_page->GetFrames();
    const CFigure* marker = m_page->GetTimeMarker();
    for (int i = 0; i < frames.GetCount(); ++i) {
        CFigure* figure = frames.GetAt(i);
        if (figure == marker || figure->GetTop() != rowTop) continue;
        if (auto* frame = dynamic_cast<CFrameFigure*>(figure)) row.push_back(frame);
    }
    return row;
}
