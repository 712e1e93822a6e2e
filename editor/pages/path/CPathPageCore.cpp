/*
 * Keeps the tour paths and their frames in step across the project's two figure lists, the grid,
 * the ruler, the path list and the properties window. A frame belongs to the path whose top equals
 * its own, and its left edge is its place in time. Row 0 is the slide show, which is rebuilt from
 * the scenes and which adding frames and deleting leave alone. The lists own the figures while
 * selections, tools and the properties window only point at them, so those pointers are dropped
 * around each removal. Grid, ruler and path list scroll together by m_hPos and m_vPos.
 */
#include "editor/pages/path/CPathPageCore.h"

#include "core/CViewerBase.h"
#include "editor/framework/ScrollFunctions.h"
#include "editor/pages/path/PathSceneFrames.h"
#include "editor/pages/path/PathTimeline.h"
#include "editor/properties/CPropertyWndCore.h"
#include "model/CFigureList.h"
#include "model/tourpath/CFrameFigure.h"
#include "model/tourpath/CPathIconElement.h"
#include "model/tourpath/CTimeMarker.h"
#include "model/tourpath/GridGeometry.h"
#include "platform/resources/ResourceLibrary.h"
#include "project/CProject.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace gfx = platform::gfx;

namespace {

// Pairs a menu command with the number tourpath::ZoomSetting turns into a column width, a row
// height and the thumbnail flag.
struct ScaleCommand {
    int command;
    int zoomSetting;
};
// The menu runs by size; the zoom settings keep the project file's numbering.
constexpr ScaleCommand kScaleCommands[] = {
    {cmd::kPathScaleSmall, 1},
    {cmd::kPathScaleMedium, 3},
    {cmd::kPathScaleLarge, 2},
    {cmd::kPathScaleThumbnails, 4},
};

// The time marker lives in the same list as the frames and in row 0, so loops that shift, delete
// or measure frames must pass over it. With a null marker every figure counts as a frame.
bool IsFrameOf(const CFigure* figure, const CFigure* marker) { return figure && figure != marker; }

}  // namespace

// Wires the grid and the path list, each from an editor, a canvas, a window and a tool, and sizes
// them from the page's layout. No figure is added yet: that waits for Initialize, when the page
// already holds the core and the properties window is set.
CPathPageCore::CPathPageCore(const CPageContext& context, CPathPagePorts& ports,
                             const PathPaneLayout& layout)
    : m_context(context),
      m_ports(&ports),
      m_layout(layout),
      m_gridCanvas(*this),
      m_gridWnd(&m_gridCanvas, layout.gridPane.width, layout.gridPane.height),
      m_gridEditor(context, *this),
      m_pathTool(*this),
      m_listWnd(&m_listCanvas, layout.pathList.Width(), layout.pathList.Height()),
      m_listEditor(context, *this),
      m_listTool(*this),
      m_ruler(*this) {
    // The frame grid: a white time grid, no cursor read-out, no keys but the tool's, no handles.
    m_gridEditor.SetDrawing(&GetFrames());
    ConnectCanvas(m_gridEditor, m_gridCanvas, m_gridWnd);
    m_gridEditor.SetTool(&m_pathTool);
    m_gridCanvas.SetBackColor(0xFFFFFF);
    m_gridEditor.ShowCursorPos(false);
    m_gridEditor.EnableKeyboard(false);
    m_pathTool.EnableHandles(false);
    m_gridWnd.SetParentClientSize(layout.gridPane);
    // The window starts larger than its pane, and the width beyond the pane is what
    // UpdateHScrollBar later reports as the horizontal range.
    m_gridWnd.SetWidth(pathtime::Add(layout.gridPane.width, kInitialGridGrowth));
    m_gridWnd.SetHeight(pathtime::Add(layout.gridPane.height, kInitialGridGrowthDown));

    // The ruler, on its place in its pane.
    m_ruler.SetParentClientSize(layout.rulerPane);
    gfx::Rect ruler = layout.ruler;
    ruler.right = pathtime::Add(ruler.right, kRulerPaneGrowth + kWidening);
    m_ruler.MoveTo(ruler);
    // The marker is one of the figures the grid draws, so moving it in the ruler has to repaint
    // the grid as well.
    m_ruler.SetMarkerMovedHook([this] { RepaintGrid(); });

    // The path list.
    m_listEditor.SetDrawing(&GetPaths());
    ConnectCanvas(m_listEditor, m_listCanvas, m_listWnd);
    m_listEditor.SetTool(&m_listTool);
    m_listEditor.ShowCursorPos(false);
    // With the delete key off, the keyboard cannot remove a row without DeletePath, which also
    // removes the row's frames and closes the gap below it.
    m_listEditor.EnableDeleteKey(false);
    m_listEditor.EnableKeyboard(false);
    m_listWnd.SetParentClientSize(layout.pathListPane);
    m_listWnd.MoveTo(layout.pathList.left, layout.pathList.top, layout.pathList.Width(),
                     pathtime::Add(layout.pathList.Height(), kRowGrowth));
}

CPathPageCore::~CPathPageCore() {
    // The window pointer is static in both figure classes and so shared by all cores. It is
    // cleared only where it is still this core's, so a window set later by another one stays.
    if (CFrameFigure::GetPropertyWnd() == m_propertyWnd) CFrameFigure::SetPropertyWnd(nullptr);
    if (CPathIconElement::GetPropertyWnd() == m_propertyWnd)
        CPathIconElement::SetPropertyWnd(nullptr);
}

// Adds the marker and the slide-show row to lists that should still be empty: searches in the grid
// start at index 1 because the marker is figure 0, and the slide show has to be the row at top 0.
void CPathPageCore::Initialize() {
    CreateTimeMarker();
    CreateSlideshowRow();
    m_listTool.TrySelect(m_slideshow);
    m_listTool.OnSelectionChanged();
    m_hPos = 0;
    m_vPos = 0;
    UpdateVScrollBar();
    UpdateHScrollBar();
}

void CPathPageCore::SetPropertyWnd(CPropertyWndCore* window) {
    m_propertyWnd = window;
    CPathIconElement::SetPropertyWnd(window);
    CFrameFigure::SetPropertyWnd(window);
}

CFigureList& CPathPageCore::GetFrames() const { return m_context.Project().GetFrames(); }

CFigureList& CPathPageCore::GetPaths() const { return m_context.Project().GetPaths(); }

// Null when no row is selected, which the callers test before using the path.
CPathIconElement* CPathPageCore::GetSelectedPath() const {
    return dynamic_cast<CPathIconElement*>(m_listEditor.GetFirstSelected());
}

void CPathPageCore::CreateTimeMarker() {
    CTimeMarker prototype;
    std::unique_ptr<CFigure> marker = prototype.CreateAt(0, 0);
    // The list takes ownership and hands back a reference, so m_marker only points into it and
    // must be reset whenever the list's content is replaced.
    m_marker = static_cast<CTimeMarker*>(&GetFrames().Add(std::move(marker)));
    m_ruler.SetMarkerFigure(m_marker);
}

void CPathPageCore::CreateSlideshowRow() {
    auto row = std::make_unique<CPathIconElement>();
    row->SetRect(0, 0, GetPathRowWidth(), g_RowHeight);
    // The slide show starts as the default path; SetDefaultPath can move the mark, and DeletePath
    // gives it back when the marked path goes.
    row->SetDefault(true);
    row->SetName(platform::resources::LoadString(res::kStrSlideshowPathName));
    row->ToggleLock();
    m_slideshow = static_cast<CPathIconElement*>(&GetPaths().Add(std::move(row)));
}

int CPathPageCore::GetPathRowWidth() const { return m_layout.pathListPane.width - 1; }

// The new sizes are stored first because both bar updates read them from m_layout. A wider grid
// pane shrinks the horizontal range and can pull the position back with it.
void CPathPageCore::SetPaneSizes(gfx::Size gridPane, gfx::Size rulerPane, gfx::Size pathListPane) {
    m_layout.gridPane = gridPane;
    m_layout.rulerPane = rulerPane;
    m_layout.pathListPane = pathListPane;
    m_gridWnd.SetParentClientSize(gridPane);
    m_ruler.SetParentClientSize(rulerPane);
    m_listWnd.SetParentClientSize(pathListPane);
    UpdateHScrollBar();
    UpdateVScrollBar();
}

// Paths and frames.

void CPathPageCore::NewFrame() {
    CPathIconElement* path = GetSelectedPath();
    if (!path || path->GetTop() == 0 || !m_marker) return;
    const int x = m_marker->GetLeft();
    const int y = path->GetTop();
    CFigureList& frames = GetFrames();
    if (!IsCellFree(nullptr, x, y)) {
        for (int i = 0; i < frames.GetCount(); ++i) {
            CFigure* frame = frames.GetAt(i);
            if (IsFrameOf(frame, m_marker) && frame->GetTop() == y && frame->GetLeft() >= x)
                frame->SetLeft(pathtime::Add(frame->GetLeft(), g_TimeStep));
        }
    }
    // The frame records the scene, zoom and direction the path viewer has at this moment, so what
    // the user sees there is what the frame will show.
    CViewerBase& viewer = m_context.PathViewer();
    auto frame = std::make_unique<CFrameFigure>(x, y, g_TimeStep, g_RowHeight);
    frame->SetSceneFile(viewer.GetScenePath());
    frame->SetFov(static_cast<float>(viewer.GetFov()));
    frame->SetPan(static_cast<float>(viewer.GetPan()));
    frame->SetTilt(static_cast<float>(viewer.GetTilt()));
    frame->SetDirection(true);
    CFigure& added = frames.Add(std::move(frame));
    EnsureTimelineWidth(m_marker->GetLeft());
    // The new frame becomes the only selection. It is made on the editor directly, so the tool is
    // told of the change afterwards.
    m_gridEditor.ClearSelection();
    m_gridEditor.Select(&added);
    added.FillProperties();
    m_pathTool.OnSelectionChanged();
    RepaintGrid();
}

// Removes the selected frames and keeps the marker and the frames of row 0, even when they are
// selected.
void CPathPageCore::DeleteFrame() {
    CPathIconElement* path = GetSelectedPath();
    if (!path || path->GetTop() == 0) return;
    CFigureList& frames = GetFrames();
    int index = 0;
    // The index moves on only past figures that stay, since a removal brings the next one to the
    // same index. With the marker and two frames selected, index 0 is passed over and both frames
    // go from index 1.
    while (index < m_gridEditor.GetSelectionCount()) {
        CFigure* figure = m_gridEditor.GetSelectedAt(index);
        if (figure == m_marker || figure->GetTop() == 0) {
            ++index;
            continue;
        }
        // Selection and properties window let go before the list removes the figure; in the other
        // order they would hold a pointer to a destroyed one.
        m_gridEditor.RemoveSelectedAt(index);
        ForgetFigure(*figure);
        frames.Remove(*figure);
    }
    m_pathTool.Reset();
    m_listTool.OnSelectionChanged();
    RepaintGrid();
}

CPathIconElement& CPathPageCore::NewPath() {
    // Rows stand without gaps, so the count gives the next free top: three rows of height 20 put
    // the new one at 60. The product is formed in 64 bits and then brought into int range.
    const int top =
        pathtime::Saturate(static_cast<std::int64_t>(GetPaths().GetCount()) * g_RowHeight);
    auto row = std::make_unique<CPathIconElement>();
    row->SetRect(0, top, GetPathRowWidth(), g_RowHeight);
    row->InitNew();
    row->ToggleLock();
    auto& added = static_cast<CPathIconElement&>(GetPaths().Add(std::move(row)));
    m_listTool.Select(&added);
    m_listTool.OnSelectionChanged();
    // Adding the row raised the count, so the vertical range is computed again here, and the
    // windows grow if the row comes close to their lower end.
    EnsurePathRows(top);
    RepaintPathList();
    RepaintGrid();
    UpdateButtons();
    return added;
}

// Removes the selected path and its frames once the user agrees, then moves the rows below up so
// that tops stay multiples of the row height. Any answer but OK changes nothing, and the slide
// show is never removed.
void CPathPageCore::DeletePath() {
    using platform::resources::LoadString;
    const int answer = m_context.Modal().ShowMessageBox(
        nullptr, LoadString(res::kStrDeletePathText), LoadString(res::kStrDeletePathCaption),
        kDeletePathQuestion);
    if (answer != platform::ui::kIdOk) return;
    CPathIconElement* path = GetSelectedPath();
    if (!path || path->GetTop() == 0) return;
    // The mark goes to the slide show before the row disappears, so there is still a default path
    // afterwards.
    if (path->IsDefault() && m_slideshow) m_slideshow->SetDefault(true);
    // Both values are copied because the path no longer exists after Remove, while the steps below
    // still need its place.
    const int top = path->GetTop();
    const int height = path->GetHeight();
    m_listEditor.ClearSelection();
    ForgetFigure(*path);
    GetPaths().Remove(*path);
    m_listTool.Select(m_slideshow);

    CFigureList& frames = GetFrames();
    // The frames are collected first, since removing them inside the index loop would shift the
    // entries behind and skip some.
    std::vector<CFigure*> doomed;
    for (int i = 0; i < frames.GetCount(); ++i) {
        CFigure* frame = frames.GetAt(i);
        if (IsFrameOf(frame, m_marker) && frame->GetTop() == top) doomed.push_back(frame);
    }
    for (CFigure* frame : doomed) {
        m_gridEditor.Deselect(frame);
        ForgetFigure(*frame);
        frames.Remove(*frame);
    }
    // Rows and frames must move by the same amount, as equal tops are all that ties a frame to its
    // path. Deleting the row at 40 with height 20 brings the row at 60 and its frames to 40, while
    // those at 20 stay.
    CFigureList& paths = GetPaths();
    for (int i = 0; i < paths.GetCount(); ++i) {
        CFigure* row = paths.GetAt(i);
        if (row->GetTop() > top) row->SetTop(row->GetTop() - height);
    }
    for (int i = 0; i < frames.GetCount(); ++i) {
        CFigure* frame = frames.GetAt(i);
        if (IsFrameOf(frame, m_marker) && frame->GetTop() > top)
            frame->SetTop(frame->GetTop() - height);
    }
    SelectSlideshowPath();
    m_pathTool.Reset();
    m_listTool.Reset();
    RepaintPathList();
    RepaintGrid();
    UpdateVScrollBar();
    UpdateButtons();
}

void CPathPageCore::SetDefaultPath() {
    CPathIconElement* selected = GetSelectedPath();
    if (!selected) return;
    CFigureList& paths = GetPaths();
    // Each row's mark is cleared before one is set, so no two paths are the default at once. The
    // slide show may be chosen too.
    for (int i = 0; i < paths.GetCount(); ++i) {
        if (auto* row = dynamic_cast<CPathIconElement*>(paths.GetAt(i))) row->SetDefault(false);
    }
    selected->SetDefault(true);
    RepaintPathList();
}

void CPathPageCore::SelectSlideshowPath() {
    // Between ReleaseContent and AfterLoad there is no slide-show row to select.
    if (!m_slideshow) return;
    m_listTool.ClearSelection();
    m_listTool.Select(m_slideshow);
    m_listTool.OnSelectionChanged();
}

// The commands need a second row besides the slide show and a selected path other than it.
// Deleting a frame also needs a first selected figure outside row 0, which rules out the marker at
// top 0.
PathButtonStates CPathPageCore::GetButtonStates() const {
    const CPathIconElement* path = GetSelectedPath();
    const bool enabled = GetPaths().GetCount() > 1 && path && path->GetTop() != 0;
    const CFigure* first = m_gridEditor.GetFirstSelected();
    return {enabled, enabled && first && first->GetTop() != 0, enabled};
}

void CPathPageCore::UpdateButtons() { m_ports->EnableButtons(GetButtonStates()); }

// Snaps x to a column but compares y as given, so y has to be an exact row top. A frame passed as
// except does not block its own cell; null excepts none.
bool CPathPageCore::IsCellFree(const CFigure* except, int x, int y) const {
    const int column = CFrameFigure::SnapToTimeStep(x);
    CFigureList& frames = GetFrames();
    for (int i = 0; i < frames.GetCount(); ++i) {
        const CFigure* frame = frames.GetAt(i);
        if (frame == except || frame == m_marker) continue;
        if (frame->GetLeft() == column && frame->GetTop() == y) return false;
    }
    return true;
}

// Scale.

void CPathPageCore::SetTimelineScale(int columnWidth, int rowHeight, bool thumbnails) {
    CFrameFigure::SetShowThumbnails(thumbnails);
    // The old units are saved before the shared globals change, because the existing positions are
    // still expressed in them.
    const int oldColumn = g_TimeStep;
    const int oldRow = g_RowHeight;
    g_TimeStep = columnWidth;
    g_RowHeight = rowHeight;
    CFigureList& frames = GetFrames();
    // The marker is not left out here: it is as wide as a column and has to be converted like the
    // frames.
    for (int i = 0; i < frames.GetCount(); ++i) {
        CFigure* figure = frames.GetAt(i);
        figure->SetLeft(pathtime::Rescale(figure->GetLeft(), oldColumn, columnWidth));
        figure->SetTop(pathtime::Rescale(figure->GetTop(), oldRow, rowHeight));
        figure->SetWidth(columnWidth);
        figure->SetHeight(rowHeight);
    }
    CFigureList& paths = GetPaths();
    for (int i = 0; i < paths.GetCount(); ++i) {
        CFigure* row = paths.GetAt(i);
        row->SetTop(pathtime::Rescale(row->GetTop(), oldRow, rowHeight));
        row->SetHeight(rowHeight);
    }
    const int width = pathtime::Rescale(m_gridWnd.GetWidth(), oldColumn, columnWidth);
    const int height = pathtime::Rescale(m_gridWnd.GetHeight(), oldRow, rowHeight);
    // Back at the start before the panes move, which paint the range the position gives.
    const int across = m_hPos;
    const int down = m_vPos;
    m_hPos = 0;
    m_vPos = 0;
    ScrollGrid(across, down);
    m_ruler.ScrollBy(across);
    m_listWnd.ScrollBy(0, down);
    m_gridWnd.SetWidth(width);
    m_gridWnd.SetHeight(height);
    m_ruler.SetWidth(width);
    m_listWnd.SetHeight(height);
    UpdateHScrollBar();
    UpdateVScrollBar();
    m_ruler.MoveMarkerTo(0);
    RepaintGrid();
    RepaintPathList();
}

std::vector<platform::ui::MenuItem> CPathPageCore::GetScaleMenuItems() const {
    std::vector<platform::ui::MenuItem> items = m_ports->LoadMenu(res::kScaleMenuTemplate);
    // Small stays checked when nothing below matches. The thumbnail flag is tested first, so the
    // step does not matter while thumbnails are on.
    int current = cmd::kPathScaleSmall;
    if (CFrameFigure::GetShowThumbnails()) {
        current = cmd::kPathScaleThumbnails;
    } else if (g_TimeStep == 20) {
        current = cmd::kPathScaleMedium;
    } else if (g_TimeStep == 40) {
        current = cmd::kPathScaleLarge;
    }
    for (platform::ui::MenuItem& item : items) item.checked = item.id == current;
    return items;
}

// An id that is no scale command returns false and leaves the grid as it is.
bool CPathPageCore::OnScaleCommand(int commandId) {
    for (const ScaleCommand& scale : kScaleCommands) {
        if (scale.command != commandId) continue;
        const tourpath::GridZoom zoom = tourpath::ZoomSetting(scale.zoomSetting);
        SetTimelineScale(zoom.timeStep, zoom.rowHeight, zoom.showThumbnails);
        return true;
    }
    return false;
}

// Scrolling.

void CPathPageCore::ScrollGrid(int dx, int dy) { m_gridWnd.ScrollBy(dx, dy); }

void CPathPageCore::OnHScroll(int code, int thumbPosition) {
    // The position is updated by this call, and the result is how far the windows have to follow.
    // The ruler goes along only sideways and the path list only up and down; 0 means that nothing
    // moved.
    const int delta = HandleHScroll(code, thumbPosition, kScrollLine, m_hPos, m_hRange);
    if (delta == 0) return;
    ScrollGrid(delta, 0);
    m_ruler.ScrollBy(delta);
    m_ports->SetHScrollBar(m_hRange, m_hPos);
}

void CPathPageCore::OnVScroll(int code, int thumbPosition) {
    const int delta = HandleVScroll(code, thumbPosition, kScrollLine, m_vPos, m_vRange);
    if (delta == 0) return;
    ScrollGrid(0, delta);
    m_listWnd.ScrollBy(0, delta);
    m_ports->SetVScrollBar(m_vRange, m_vRange > 0);
}

// Keeps room to the right of x. With a grid 1000 wide and x at 1200 the distance is -200, so the
// grid grows by 200 plus kWidening and ends kWidening beyond x. The absolute value lets one
// formula serve an x on either side of the edge.
void CPathPageCore::EnsureTimelineWidth(int x) {
    const std::int64_t distance = static_cast<std::int64_t>(m_gridWnd.GetWidth()) - x;
    if (distance < kWideningMargin) {
        const std::int64_t growth = std::llabs(distance) + kWidening;
        m_gridWnd.SetWidth(pathtime::Add(m_gridWnd.GetWidth(), growth));
        // The ruler grows by the same amount as the grid, so the two keep the same end when
        // scrolled.
        m_ruler.Widen(pathtime::Saturate(growth));
    }
    UpdateHScrollBar();
}

// Takes the top of a row and adds height to the grid and the path list together when it comes near
// the lower end. The bar can be updated first because its range depends on the row count, not on
// these heights.
void CPathPageCore::EnsurePathRows(int y) {
    UpdateVScrollBar();
    if (static_cast<std::int64_t>(y) >
        static_cast<std::int64_t>(m_gridWnd.GetHeight()) - kRowGrowthMargin) {
        m_gridWnd.SetHeight(pathtime::Add(m_gridWnd.GetHeight(), kRowGrowth));
        m_listWnd.SetHeight(pathtime::Add(m_listWnd.GetHeight(), kRowGrowth));
    }
}

void CPathPageCore::UpdateHScrollBar() {
    // The range is the part of the window beyond the pane: 1000 in a pane of 400 gives 600. A pane
    // wider than the window gives 0, and the position is then pulled into the range.
    m_hRange = std::max(0, m_gridWnd.GetWidth() - m_layout.gridPane.width);
    m_hPos = std::min(m_hPos, m_hRange);
    m_ports->SetHScrollBar(m_hRange, m_hPos);
}

void CPathPageCore::UpdateVScrollBar() {
    const std::int64_t rows = static_cast<std::int64_t>(GetPaths().GetCount()) * g_RowHeight;
    // Twenty rows of 20 in a pane 240 high give a range of 160. Five rows give -140: everything
    // fits, so the bar is disabled.
    m_vRange = pathtime::Saturate(rows - m_layout.pathListPane.height);
    m_ports->SetVScrollBar(m_vRange, m_vRange > 0);
}

void CPathPageCore::ScrollToStart() {
    // The position goes back first: the grid and the ruler paint the visible range it gives as
    // they move, and a range still at the old position left the start's columns unpainted, the
    // scrolled picture showing through until the marker next moved.
    const int position = m_hPos;
    m_hPos = 0;
    ScrollGrid(position, 0);
    m_ruler.ScrollBy(position);
    m_ports->SetHScrollBar(m_hRange, 0);
}

void CPathPageCore::ResetVerticalScroll() {
    const int position = m_vPos;
    // The position must be 0 before the update below, because the page reads it back from the core
    // when it sets the bar.
    m_vPos = 0;
    ScrollGrid(0, position);
    m_listWnd.ScrollBy(0, position);
    UpdateVScrollBar();
}

// The marker's whole column has to fit at the right: in a pane of 400 with a step of 20 and no
// scrolling, x may be at most 380. The left side is not tested.
bool CPathPageCore::IsMarkerVisible(int x) const {
    return static_cast<std::int64_t>(x) <=
           static_cast<std::int64_t>(m_hPos) + m_layout.gridPane.width - g_TimeStep;
}

void CPathPageCore::ScrollToMarker() {
    // Moves on by a pane less one column, so the last column in view becomes the first: 380 for a
    // pane of 400 and a step of 20. Near the end of the grid it advances a single column instead.
    int step = m_layout.gridPane.width - g_TimeStep;
    if (m_marker && static_cast<std::int64_t>(m_marker->GetLeft()) + step > m_gridWnd.GetWidth())
        step = g_TimeStep;
    const int delta = HandleHScroll(scroll::kLineDown, 0, step, m_hPos, m_hRange);
    ScrollGrid(delta, 0);
    m_ruler.ScrollBy(delta);
    m_ports->SetHScrollBar(m_hRange, m_hPos);
}

void CPathPageCore::ShowMarkerTime(int x) {
    m_ports->SetMarkerTimeText(std::to_string(tourpath::TimeAt(x)) + "s");
}

void CPathPageCore::SetRulerMarkerPos(int x) { m_ruler.SetMarkerPos(x); }

int CPathPageCore::GetVisibleLeft() const { return m_hPos == 0 ? 0 : m_hPos - kVisibleMargin; }

// Once scrolled, the margin taken off at the left is added again here, so the range ends at the
// pane's right edge: position 100 and a pane of 400 give 500. At the start nothing was taken off
// and the range reaches one margin past the pane.
int CPathPageCore::GetVisibleRight() const {
    return pathtime::Add(GetVisibleLeft(),
                         static_cast<std::int64_t>(m_layout.gridPane.width) + kVisibleMargin);
}

int CPathPageCore::GetColumnWidth() const { return g_TimeStep; }

int CPathPageCore::GetRowHeight() const { return g_RowHeight; }

int CPathPageCore::GetPathCount() const { return GetPaths().GetCount(); }

void CPathPageCore::DrawFigurePass(const std::function<void()>& draw) const {
    // A named local lives until draw has returned, so the table serves the whole pass and does not
    // outlast it.
    CFrameFigure::NextFrameTable nextFrames;
    draw();
}

// Slide show and viewers.

void CPathPageCore::RebuildSlideshow() {
    // The properties window may show the slide show's row or one of its frames, which the
    // rebuild replaces: a frame's rows give way to the row's first, while the frame lives to
    // take an open edit.
    const CFigure* shown = m_propertyWnd ? m_propertyWnd->GetShownFigure() : nullptr;
    // The marker is in row 0 as well, so a top of 0 alone does not make the shown figure a
    // slide-show frame.
    const bool showsSlideshow =
        m_slideshow && shown &&
        (shown == m_slideshow ||
         (shown != m_marker && shown->GetTop() == 0 && dynamic_cast<const CFrameFigure*>(shown)));
    if (showsSlideshow && shown != m_slideshow) m_slideshow->FillProperties();
    // The rebuild answers with how far its frames reach, or with nothing, in which case the grid
    // keeps its width.
    if (const std::optional<int> reach = RebuildSlideshowFrames(m_context.Project(), m_marker))
        EnsureTimelineWidth(*reach);
    m_pathTool.ClearSelection();
    m_pathTool.Reset();
    // The row's length and its frames' names follow the scene list.
    if (GetSelectedPath() == m_slideshow && m_slideshow)
        RefillObjectList(m_slideshow->GetDisplayName());
    // This second fill shows the row as the rebuild left it; the first one only moved the window
    // off a frame about to go.
    if (showsSlideshow) m_slideshow->FillProperties();
    RepaintGrid();
}

void CPathPageCore::FollowScenes() {
    if (!SlideshowAgreesWithScenes(m_context.Project(), m_marker)) RebuildSlideshow();
}

void CPathPageCore::InvalidateThumbnails() {
    CFigureList& frames = GetFrames();
    for (int i = 0; i < frames.GetCount(); ++i) {
        if (auto* frame = dynamic_cast<CFrameFigure*>(frames.GetAt(i)))
            frame->InvalidateThumbnail();
    }
}

void CPathPageCore::LoadPathIntoViewer(int rowTop, CViewerBase* viewer) {
    m_ports->LoadPathIntoViewer(rowTop, viewer ? *viewer : m_context.PathViewer());
}

void CPathPageCore::PlayCurrentPath() {
    ++m_playbacks;
    // Playback runs from the start of the timeline, so the grid is brought there first. Without a
    // selected path, row 0 is played.
    ScrollToStart();
    const CPathIconElement* path = GetSelectedPath();
    LoadPathIntoViewer(path ? path->GetTop() : 0);
    m_context.PathViewer().PlayPath();
}

void CPathPageCore::RemoveFramesOfScene(const std::string& imagePath) {
    // The selection and the clipboard may name the frames about to go.
    m_gridEditor.ClearSelection();
    m_pathTool.Reset();
    // The shown figure is examined before the removal, while it still exists, and given up only if
    // it is one of the frames of this scene.
    if (const CFigure* shown = ShownFigure(); shown && IsPathFrameOfScene(*shown, imagePath))
        ForgetFigure(*shown);
    RemovePathFramesOfScene(GetFrames(), imagePath);
    m_pathTool.OnSelectionChanged();
    RepaintGrid();
}

// Project loads.

void CPathPageCore::ForgetFigure(const CFigure& figure) {
    if (m_propertyWnd) m_propertyWnd->ForgetFigure(figure);
}

const CFigure* CPathPageCore::ShownFigure() const {
    return m_propertyWnd ? m_propertyWnd->GetShownFigure() : nullptr;
}

// Must run while the old figures still exist, before a load replaces the lists, because
// ForgetFigure is handed the figure itself. From here until AfterLoad the marker and the
// slide-show row are null.
void CPathPageCore::ReleaseContent() {
    // Every figure the window can show is one of the lists about to be replaced.
    if (const CFigure* shown = ShownFigure()) ForgetFigure(*shown);
    m_gridEditor.ClearSelection();
    m_listEditor.ClearSelection();
    m_pathTool.Reset();
    m_listTool.Reset();
    m_marker = nullptr;
    m_slideshow = nullptr;
    m_ruler.SetMarkerFigure(nullptr);
}

// Finds the marker and the slide-show row again in the loaded lists, scrolls to the start and
// makes the grid large enough for the last row and the latest frame. Selecting the slide show
// comes late because it needs m_slideshow set.
void CPathPageCore::AfterLoad(CPathIconElement* slideshow) {
    CFigureList& frames = GetFrames();
    // A list whose first figure is no marker gives null here and gets a new one.
    m_marker = dynamic_cast<CTimeMarker*>(frames.GetFirst());
    if (!m_marker) CreateTimeMarker();
    m_ruler.SetMarkerFigure(m_marker);
    m_ruler.SetMarkerPos(0);
    ScrollToStart();
    ResetVerticalScroll();
    CFigureList& paths = GetPaths();
    if (!paths.IsEmpty()) EnsurePathRows(paths.GetAt(paths.GetCount() - 1)->GetTop());
    // The greatest left edge among the frames; without frames it stays 0.
    int reach = 0;
    for (int i = 0; i < frames.GetCount(); ++i) {
        if (IsFrameOf(frames.GetAt(i), m_marker))
            reach = std::max(reach, frames.GetAt(i)->GetLeft());
    }
    EnsureTimelineWidth(reach);
    // The loader puts the slide-show row in row 0: a document naming none still has it there.
    m_slideshow = slideshow ? slideshow : dynamic_cast<CPathIconElement*>(paths.GetFirst());
    ShowMarkerTime(0);
    SelectSlideshowPath();
    RepaintPathList();
    RepaintGrid();
}

// Fills the object list with the selected path's name followed by its frames in order of time.
// Without a path the list is emptied, not left as it was.
void CPathPageCore::RefillObjectList(const std::string& shown) {
    if (!m_propertyWnd) return;
    std::vector<std::string> names;
    if (CPathIconElement* path = GetSelectedPath()) {
        std::vector<CFrameFigure*> row = m_listTool.CollectRowFrames(path->GetTop());
        // The sort puts equal left edges side by side, which the numbering below relies on.
        std::stable_sort(row.begin(), row.end(), [](const CFrameFigure* a, const CFrameFigure* b) {
            return a->GetLeft() < b->GetLeft();
        });
        names.reserve(row.size() + 1);
        names.push_back(path->GetDisplayName());
        // A frame's number is its place in time, frames of one edge sharing the first's: the
        // names come from the sorted row at once, where each frame's own GetDisplayName would
        // walk the whole frame list again.
        int number = 0;
        // Left edges of 0, 20, 20 and 60 give the numbers 1, 2, 2 and 4: a shared edge repeats a
        // number, and the next frame counts all those before it.
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i == 0 || row[i]->GetLeft() != row[i - 1]->GetLeft())
                number = static_cast<int>(i) + 1;
            names.push_back(CFrameFigure::DisplayNameOf(number));
        }
    }
    m_propertyWnd->SetObjectNames(std::move(names), shown);
}

void CPathPageCore::RefreshPathListNames() {
    const CFigure* first = m_gridEditor.GetFirstSelected();
    const CPathIconElement* path = GetSelectedPath();
    // A selected frame's name goes before the path's, and with neither selected the shown name is
    // empty.
    RefillObjectList(first ? first->GetDisplayName() : path ? path->GetDisplayName() : "");
}
