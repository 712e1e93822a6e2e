#pragma once
// The tour-path page without its windows: the frame grid (the time marker and the keyframes of
// every path on a column-per-second, row-per-path grid), the path list (one row element per
// path, the slide show in row 0), the timeline ruler, their editors and tools, the timeline
// scale, the scrolling of the three timeline panes and the page's operations on paths and
// frames. The wx page (CPathPage) turns its events into these calls and shows what the ports
// are told; the panes host the canvas windows and the ruler this core owns.
//
// The figure lists are the project's: the frame list holds the time marker first and the
// frames of all paths after it; the path list holds the rows in row order. Row r has top
// r x row height; a frame's column is left / column width, its second column + 1. Exactly one
// path row is selected at all times, from Initialize on.
//
// Element services must forward the tour-path calls to this core (time marker, editors,
// visible range, widening, marker time, ruler position) before Initialize: the figures ask
// them. UI thread only.

#include "editor/common/CPageContext.h"
#include "editor/framework/CCanvasWnd.h"
#include "editor/framework/CGridCanvas.h"
#include "editor/pages/path/CPathEditors.h"
#include "editor/pages/path/CPathTools.h"
#include "editor/pages/path/CTimelineRuler.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/ModalServices.h"

#include <string>
#include <vector>

class CPathIconElement;
class CPropertyWndCore;
class CScene;
class CTimeMarker;
class CViewerBase;

// The rectangles of the three panes' scrolled children at creation, in their panes' client
// coordinates, and the panes' client sizes.
struct PathPaneLayout {
    platform::gfx::Size gridPane;
    platform::gfx::Size rulerPane;
    platform::gfx::Rect ruler;
    platform::gfx::Size pathListPane;
    platform::gfx::Rect pathList;
};

// The buttons whose state follows the selection; the others stay enabled.
struct PathButtonStates {
    bool newFrame = false;
    bool deleteFrame = false;
    bool deletePath = false;
    friend bool operator==(const PathButtonStates&, const PathButtonStates&) = default;
};

// What the core asks of the page's windows and of the viewer side.
class CPathPagePorts {
public:
    virtual ~CPathPagePorts() = default;
    // Bar 1126: range 1 .. range, at the position.
    virtual void SetHScrollBar(int range, int position) = 0;
    // Bar 1129: range 1 .. range, enabled or not.
    virtual void SetVScrollBar(int range, bool enabled) = 0;
    // Control 1244.
    virtual void SetMarkerTimeText(const std::string& text) = 0;
    virtual void EnableButtons(const PathButtonStates& states) = 0;
    // The first submenu of the menu resource (192, 294, 390) as a popup shows it; empty when
    // the library lacks it.
    virtual std::vector<platform::ui::MenuItem> LoadMenu(unsigned menuId) = 0;
    // The frames of the row with that top as the viewer's tour path.
    virtual void LoadPathIntoViewer(int rowTop, CViewerBase& viewer) = 0;
};

class CPathPageCore : public CGridSource {
public:
    // The grid starts 1000 x 100 pixels larger than its pane, the ruler 2200 wider than its
    // place (1200 from its pane, 1000 from the page), the path list 100 taller.
    static constexpr int kInitialGridGrowth = 1000;
    static constexpr int kInitialGridGrowthDown = 100;
    static constexpr int kRulerPaneGrowth = 1200;
    static constexpr int kWidening = 1000;
    static constexpr int kWideningMargin = 100;
    static constexpr int kRowGrowth = 100;
    static constexpr int kRowGrowthMargin = 200;
    static constexpr int kScrollLine = 4;
    static constexpr int kVisibleMargin = 50;
    // The message box flags of the delete question: OK and Cancel, question icon, Cancel the
    // default.
    static constexpr unsigned kDeletePathQuestion = 0x121;

    CPathPageCore(const CPageContext& context, CPathPagePorts& ports, const PathPaneLayout& layout);
    CPathPageCore(const CPathPageCore&) = delete;
    CPathPageCore& operator=(const CPathPageCore&) = delete;
    ~CPathPageCore() override;

    // The page's creation once the element services reach this core: the time marker, the
    // slide-show row (text 62553, default, locked), that row selected and shown, bars at 0.
    void Initialize();
    // The page's properties window (not owned; null for none): the frames and the rows fill
    // it, the tools refill its object list.
    void SetPropertyWnd(CPropertyWndCore* window);
    CPropertyWndCore* GetPropertyWnd() const { return m_propertyWnd; }

    // Parts.
    CCanvasWnd& GetGridWindow() { return m_gridWnd; }
    CGridCanvas& GetGridCanvas() { return m_gridCanvas; }
    CFrameGridEditor& GetFrameGridEditor() { return m_gridEditor; }
    CPathTool& GetPathTool() { return m_pathTool; }
    CCanvasWnd& GetPathListWindow() { return m_listWnd; }
    CPathListEditor& GetPathListEditor() { return m_listEditor; }
    CPathListTool& GetPathListTool() { return m_listTool; }
    CTimelineRuler& GetRuler() { return m_ruler; }
    CTimeMarker* GetTimeMarker() const { return m_marker; }
    CPathIconElement* GetSlideshowPath() const { return m_slideshow; }
    void SetSlideshowPath(CPathIconElement* row) { m_slideshow = row; }
    // The selected row of the path list; null only before Initialize.
    CPathIconElement* GetSelectedPath() const;
    CFigureList& GetFrames() const;
    CFigureList& GetPaths() const;
    const CPageContext& Context() const { return m_context; }
    CPathPagePorts& Ports() const { return *m_ports; }

    // Paths and frames.
    void NewFrame();
    void DeleteFrame();
    CPathIconElement& NewPath();
    void DeletePath();
    void SetDefaultPath();
    void SelectSlideshowPath();
    void UpdateButtons();
    PathButtonStates GetButtonStates() const;
    // False when a frame other than `except` (and the marker) stands at the column of x in the
    // row with top y.
    bool IsCellFree(const CFigure* except, int x, int y) const;

    // Scale: the frames keep their columns and rows, the panes go back to the start.
    void SetTimelineScale(int columnWidth, int rowHeight, bool thumbnails);
    // Menu 390: the four items with the current scale checked, and a chosen command.
    std::vector<platform::ui::MenuItem> GetScaleMenuItems() const;
    // False for another id.
    bool OnScaleCommand(int commandId);

    // Scrolling, all in grid pixels.
    void OnHScroll(int code, int thumbPosition);
    void OnVScroll(int code, int thumbPosition);
    void EnsureTimelineWidth(int x);
    void EnsurePathRows(int y);
    void UpdateHScrollBar();
    void UpdateVScrollBar();
    void ScrollToStart();
    void ResetVerticalScroll();
    bool IsMarkerVisible(int x) const;
    void ScrollToMarker();
    int GetHorizontalPosition() const { return m_hPos; }
    int GetVerticalPosition() const { return m_vPos; }
    int GetHorizontalRange() const { return m_hRange; }
    int GetVerticalRange() const { return m_vRange; }
    // The marker's time at x into control 1244 ("%ds", x 0 is second 1), and the ruler's mark.
    void ShowMarkerTime(int x);
    void SetRulerMarkerPos(int x);
    int GetPathRowWidth() const;
    int GetGridPaneWidth() const { return m_layout.gridPane.width; }
    // The page was laid out again: the panes' client sizes.
    void SetPaneSizes(platform::gfx::Size gridPane, platform::gfx::Size rulerPane,
                      platform::gfx::Size pathListPane);

    // CGridSource.
    int GetVisibleLeft() const override;
    int GetVisibleRight() const override;
    int GetColumnWidth() const override;
    int GetRowHeight() const override;
    int GetPathCount() const override;
    // The frames' connectors come from a table of every row's order made once per repaint.
    void DrawFigurePass(const std::function<void()>& draw) const override;

    // Slide show and viewers.
    void RebuildSlideshow();
    // Rebuilds the slide show when it no longer agrees with the scenes, and leaves it (with
    // the frame tool's selection) alone when it does.
    void FollowScenes();
    void InvalidateThumbnails();
    // Null viewer: the path viewer.
    void LoadPathIntoViewer(int rowTop, CViewerBase* viewer = nullptr);
    // Scrolls to the start and plays the selected path in the path viewer.
    void PlayCurrentPath();
    // How many playbacks were started.
    int GetPlaybackCount() const { return m_playbacks; }
    void RemoveFramesOfScene(const std::string& imagePath);
    // Before a figure of the two lists is destroyed: the properties window lets go of it.
    void ForgetFigure(const CFigure& figure);

    // Project loads: before the swap nothing may keep a figure of the old lists; after it the
    // page takes the loaded marker and rows.
    void ReleaseContent();
    void AfterLoad(CPathIconElement* slideshow);

    // Repaints.
    void RepaintGrid() { m_gridEditor.Invalidate(); }
    void RepaintPathList() { m_listEditor.Invalidate(); }
    // The object list of the properties window: the selected path's name, then its frames'
    // in time order (equal lefts in list order); then the named entry is selected.
    void RefillObjectList(const std::string& shown);
    void RefreshPathListNames();

private:
    void CreateTimeMarker();
    void CreateSlideshowRow();
    void ScrollGrid(int dx, int dy);
    const CFigure* ShownFigure() const;

    CPageContext m_context;
    CPathPagePorts* m_ports;
    PathPaneLayout m_layout;
    CPropertyWndCore* m_propertyWnd = nullptr;
    CGridCanvas m_gridCanvas;
    CCanvasWnd m_gridWnd;
    CFrameGridEditor m_gridEditor;
    CPathTool m_pathTool;
    CPathListCanvas m_listCanvas;
    CCanvasWnd m_listWnd;
    CPathListEditor m_listEditor;
    CPathListTool m_listTool;
    CTimelineRuler m_ruler;
    CPathIconElement* m_slideshow = nullptr;
    CTimeMarker* m_marker = nullptr;
    int m_hRange = 0;
    int m_vRange = 0;
    int m_hPos = 0;
    int m_vPos = 0;
    int m_playbacks = 0;
};
