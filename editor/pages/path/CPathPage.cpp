/*
 * Builds the page's windows, turns their events into calls on the core and carries the core's
 * reports back to the scroll bars, the buttons and the time text. Creation has a fixed order:
 * template controls first, then the panes, whose client sizes give the core its layout, then the
 * core, then the windows attached to it. Until the core exists the outside calls either do nothing
 * or work on the project directly. Each layout starts again from the recorded template rectangles,
 * so repeated resizing adds up no error.
 */
#include "editor/pages/path/CPathPage.h"

#include "core/CViewerBase.h"
#include "editor/common/CBannerStatic.h"
#include "editor/framework/ScrollFunctions.h"
#include "editor/pages/path/CPathPanes.h"
#include "editor/pages/path/PathSceneFrames.h"
#include "editor/properties/CPropertyWnd.h"
#include "platform/ui/Surface.h"
#include "platform/wx/WxGeometry.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "project/CProjectDocument.h"
#include "resources/CommandIds.h"
#include "viewer/CViewerHost.h"
#include "viewer/PathFrames.h"

#include <wx/bmpbuttn.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>

#include <string>

namespace {

namespace gfx = platform::gfx;
using shell::Axes;

struct ButtonFace {
    int id;
    const char* faces;
    unsigned tip;  // 0: none
};
constexpr ButtonFace kButtons[] = {
    {res::kPathPageNewFrameButton, res::kNewFrameFaces, res::kStrNewFrameTip},
    {res::kPathPageDeleteFrameButton, res::kDeleteFrameFaces, res::kStrDeleteFrameTip},
    {res::kPathPageDeletePathButton, res::kDeletePathFaces, res::kStrDeletePathTip},
    {res::kPathPageNewPathButton, res::kNewPathFaces, res::kStrNewPathTip},
    {res::kPathPageDefaultPathButton, res::kDefaultPathFaces, res::kStrDefaultPathTip},
    {res::kPathPagePlayPathButton, res::kPlayPathFaces, res::kStrPlayPathTip},
    {res::kPathPageScaleButton, res::kScalePathFaces, 0},
};

// How each control follows the frame's excess over its design size.
enum class Follow { MoveDown, MoveRight, TallerMoveRight, WiderMoveDown, Both, Wider, Taller };
struct Adaptation {
    int id;
    Follow follow;
};
// The places of the panes, the properties window and the viewer are listed although they are
// hidden: PlaceChildren adapts their rectangles and puts the real windows on them. An id added
// here is also recorded in m_designs, since OnPageCreated fills that from this table.
constexpr Adaptation kAdaptations[] = {
    {res::kPathPageNewFrameButton, Follow::MoveDown},
    {res::kPathPageDeleteFrameButton, Follow::MoveDown},
    {res::kPathPageDeletePathButton, Follow::MoveDown},
    {res::kPathPageNewPathButton, Follow::MoveDown},
    {res::kPathPageDefaultPathButton, Follow::MoveDown},
    {res::kPathPagePlayPathButton, Follow::MoveDown},
    {res::kPathPageTimeLabel, Follow::MoveDown},
    {res::kPathPageMarkerTime, Follow::MoveDown},
    {res::kPathPageScaleButton, Follow::MoveRight},
    {res::kPathPageVScrollBar, Follow::TallerMoveRight},
    {res::kPathPageHScrollBar, Follow::WiderMoveDown},
    {res::kPathPageTimelineBox, Follow::Both},
    {res::kPathPageLowerBanner, Follow::Wider},
    {res::kPathPageGridPlace, Follow::Both},
    {res::kPathPageRulerPlace, Follow::Wider},
    {res::kPathPagePathListPlace, Follow::Taller},
    {res::kPathPagePropertiesPlace, Follow::TallerMoveRight},
    {res::kPathPageViewerArea, Follow::Wider},
};

// Works out where a control belongs from its template rectangle alone. The two combined cases use
// one axis for the size and the other for the position: TallerMoveRight gives the extra height to
// the rectangle and moves it by the extra width, and WiderMoveDown does the reverse.
gfx::Rect Adapt(const gfx::Rect& design, Follow follow, shell::FrameExcess excess) {
    switch (follow) {
        case Follow::MoveDown:
            return shell::OffsetRectByFrameExcess(design, excess, Axes::Down);
        case Follow::MoveRight:
            return shell::OffsetRectByFrameExcess(design, excess, Axes::Across);
        case Follow::TallerMoveRight:
            return shell::OffsetRectByFrameExcess(
                shell::StretchRectByFrameExcess(design, excess, Axes::Down), excess, Axes::Across);
        case Follow::WiderMoveDown:
            return shell::OffsetRectByFrameExcess(
                shell::StretchRectByFrameExcess(design, excess, Axes::Across), excess, Axes::Down);
        case Follow::Both:
            return shell::StretchRectByFrameExcess(design, excess, Axes::Both);
        case Follow::Wider:
            return shell::StretchRectByFrameExcess(design, excess, Axes::Across);
        case Follow::Taller:
            return shell::StretchRectByFrameExcess(design, excess, Axes::Down);
    }
    return design;
}

// Translates a wx event type into the code the core's scroll functions take. The end of a drag
// becomes kThumbPosition and the movement during it kThumbTrack; -1 marks a type with no code,
// which OnScroll drops.
int ScrollCodeOf(const wxScrollEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLL_LINEUP) return scroll::kLineUp;
    if (type == wxEVT_SCROLL_LINEDOWN) return scroll::kLineDown;
    if (type == wxEVT_SCROLL_PAGEUP) return scroll::kPageUp;
    if (type == wxEVT_SCROLL_PAGEDOWN) return scroll::kPageDown;
    if (type == wxEVT_SCROLL_THUMBRELEASE) return scroll::kThumbPosition;
    if (type == wxEVT_SCROLL_THUMBTRACK) return scroll::kThumbTrack;
    return -1;
}

gfx::Size ClientOf(const wxWindow& window) {
    const wxSize size = window.GetClientSize();
    return {size.x, size.y};
}

}  // namespace

CPathPage::CPathPage(const CPageContext& context)
    : CEditorPage(context, res::kPathPageTemplate, res::kPathPageBanner),
      m_listPanel(context.Project(), *this, CSortedListPanel::OwnerMode::Path) {}

CPathPage::~CPathPage() {
    // The shell is detached while the core still exists, because m_core is destroyed only after
    // this body has run. A page that was never created attached nothing and so detaches nothing.
    if (m_core) Context().Shell().AttachPathPage(nullptr);
    // The viewers outlive the page; their windows go with it.
    Context().PathViewer().Destroy();
    Context().ThumbnailViewer().Destroy();
}

void CPathPage::OnSceneSelected(const std::string& imagePath) {
    Context().Shell().ShowSceneInViewer(imagePath, Context().PathViewer());
}

void CPathPage::CreateButtons() {
    // Every button gets its faces from the table, and a tip of 0 leaves it without a tooltip.
    for (const ButtonFace& face : kButtons) {
        auto& button = bvwx::Control<wxBitmapButton>(*this, face.id);
        bvwx::SetButtonFaces(button, face.faces);
        if (face.tip != 0) button.SetToolTip(bvwx::String(face.tip));
    }
    // Four buttons are kept as pointers: three are enabled and disabled on the core's report, and
    // the scale button's rectangle anchors its menu.
    m_newFrame = &bvwx::Control<wxBitmapButton>(*this, res::kPathPageNewFrameButton);
    m_deleteFrame = &bvwx::Control<wxBitmapButton>(*this, res::kPathPageDeleteFrameButton);
    m_deletePath = &bvwx::Control<wxBitmapButton>(*this, res::kPathPageDeletePathButton);
    m_scaleButton = &bvwx::Control<wxBitmapButton>(*this, res::kPathPageScaleButton);
    // Binds on the page by control id, which works because button events are command events and
    // travel up to the parent. The handlers read m_core when they run, not when they are bound, so
    // they can be bound before OnPageCreated makes the core.
    const auto bind = [this](int id, auto handler) {
        Bind(
            wxEVT_BUTTON, [handler](wxCommandEvent&) { handler(); }, id);
    };
    bind(res::kPathPageNewFrameButton, [this] { m_core->NewFrame(); });
    bind(res::kPathPageDeleteFrameButton, [this] { m_core->DeleteFrame(); });
    bind(res::kPathPageNewPathButton, [this] { m_core->NewPath(); });
    bind(res::kPathPageDeletePathButton, [this] { m_core->DeletePath(); });
    bind(res::kPathPageDefaultPathButton, [this] { m_core->SetDefaultPath(); });
    bind(res::kPathPagePlayPathButton, [this] { PlayCurrentPath(); });
    bind(res::kPathPageScaleButton, [this] { OnScaleMenu(); });
}

void CPathPage::CreateScrollBars() {
    m_hBar = &bvwx::Control<wxScrollBar>(*this, res::kPathPageHScrollBar);
    m_vBar = &bvwx::Control<wxScrollBar>(*this, res::kPathPageVScrollBar);
    // These are the six event types ScrollCodeOf knows. A type added here needs a code there too,
    // or OnScroll ignores it.
    for (const wxEventType type :
         {wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN,
          wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE}) {
        m_hBar->Bind(wxEventTypeTag<wxScrollEvent>(type),
                     [this](wxScrollEvent& event) { OnScroll(event, wxHORIZONTAL); });
        m_vBar->Bind(wxEventTypeTag<wxScrollEvent>(type),
                     [this](wxScrollEvent& event) { OnScroll(event, wxVERTICAL); });
    }
}

void CPathPage::OnPageCreated() {
    CBannerStatic::Subclass(*this, res::kPathPageLowerBanner);
    CreateButtons();
    CreateScrollBars();
    m_markerTime = &bvwx::Control<wxStaticText>(*this, res::kPathPageMarkerTime);
    // The rectangles are taken before this class moves anything, since LayoutPage leaves the
    // children alone until m_core is set. They are never updated afterwards.
    for (const Adaptation& adaptation : kAdaptations) {
        wxWindow& control = bvwx::Control(*this, adaptation.id);
        m_designs.emplace_back(&control, control.GetRect());
    }

    // The panes stand on their places, which only mark them.
    wxWindow& gridPlace = bvwx::Control(*this, res::kPathPageGridPlace);
    wxWindow& rulerPlace = bvwx::Control(*this, res::kPathPageRulerPlace);
    wxWindow& listPlace = bvwx::Control(*this, res::kPathPagePathListPlace);
    // The panes are child windows of the page, and wx destroys children with their parent, so the
    // pointers kept here own nothing.
    m_gridPane = new CFrameGridPane();
    m_gridPane->Create(this, gridPlace.GetRect());
    m_rulerPane = new CTimelineRulerPane();
    m_rulerPane->Create(this, rulerPlace.GetRect());
    m_pathListPane = new CPathListPane();
    m_pathListPane->Create(this, listPlace.GetRect());
    for (wxWindow* place : {&gridPlace, &rulerPlace, &listPlace}) place->Hide();

    // The core wants the panes' client sizes in its constructor, so the panes must already exist.
    // Attaching them comes afterwards, because the windows they show belong to the core.
    PathPaneLayout layout;
    layout.gridPane = ClientOf(*m_gridPane);
    layout.rulerPane = ClientOf(*m_rulerPane);
    layout.ruler = gfx::FromWxRect(m_rulerPane->GetRulerPlace());
    layout.pathListPane = ClientOf(*m_pathListPane);
    layout.pathList = gfx::FromWxRect(m_pathListPane->GetListPlace());
    // The ports are a private base, so the conversion has to be made here, inside the class;
    // make_unique could not make it from outside.
    CPathPagePorts& ports = *this;
    m_core = std::make_unique<CPathPageCore>(Context(), ports, layout);
    m_gridPane->Attach(m_core->GetGridWindow());
    m_rulerPane->Attach(m_core->GetRuler());
    m_pathListPane->Attach(m_core->GetPathListWindow());

    m_listPanel.CreateOver(*this, res::kPathListPlaceholder);

    wxWindow& propertiesPlace = bvwx::Control(*this, res::kPathPagePropertiesPlace);
    propertiesPlace.Hide();
    m_propertyWnd = new CPropertyWnd();
    m_propertyWnd->Create(this, propertiesPlace.GetRect());
    // The core must know the properties window before Initialize, whose first selection already
    // works with figures that fill it.
    m_core->SetPropertyWnd(&m_propertyWnd->GetCore());

    wxWindow& area = bvwx::Control(*this, res::kPathPageViewerArea);
    // The area only marks the place; the viewer's window covers it.
    area.Hide();
    Context().PathViewer().Create(this, gfx::FromWxRect(area.GetRect()));
    // The thumbnail viewer renders off screen: created hidden, as the viewer host does.
    CViewerBase& thumbnails = Context().ThumbnailViewer();
    thumbnails.Create(this, {0, 0, CViewerHost::kSize, CViewerHost::kSize});
    if (auto* window = static_cast<wxWindow*>(thumbnails.GetHwnd())) window->Hide();

    // The figures the core makes reach it through the shell's services from here on.
    Context().Shell().AttachPathPage(m_core.get());
    // Adds the time marker and the slide-show row and reports the first scroll ranges to the bars,
    // so it needs the bars, the properties window and m_core in place.
    m_core->Initialize();
    SetFocus();
}

void CPathPage::LayoutPage(const wxRect& rect, shell::FrameExcess excess) {
    CEditorPage::LayoutPage(rect, excess);
    m_listPanel.Layout(excess);
    // Before creation there are no panes and no core, and PlaceChildren uses them unchecked; the
    // base and the list panel are laid out in either case.
    if (m_core) PlaceChildren(excess);
}

// Computes each control's rectangle from its template one, and where the control is a place, gives
// the same rectangle to the window standing on it. The hidden places are moved along with the
// rest.
void CPathPage::PlaceChildren(shell::FrameExcess excess) {
    for (const auto& [control, design] : m_designs) {
        // m_designs is filled from the same table, so the inner loop finds an entry for each
        // control and replaces this starting value.
        Follow follow = Follow::MoveDown;
        for (const Adaptation& adaptation : kAdaptations) {
            if (adaptation.id == control->GetId()) follow = adaptation.follow;
        }
        const wxRect placed = gfx::ToWxRect(Adapt(gfx::FromWxRect(design), follow, excess));
        control->SetSize(placed);
        if (control->GetId() == res::kPathPageGridPlace) m_gridPane->SetSize(placed);
        if (control->GetId() == res::kPathPageRulerPlace) m_rulerPane->SetSize(placed);
        if (control->GetId() == res::kPathPagePathListPlace) m_pathListPane->SetSize(placed);
        if (control->GetId() == res::kPathPagePropertiesPlace) m_propertyWnd->Place(placed);
        if (control->GetId() == res::kPathPageViewerArea) PlacePathViewer(placed);
    }
    // This has to follow the loop: the core derives its scroll ranges from the client sizes, which
    // are current only once the panes have been resized.
    m_core->SetPaneSizes(ClientOf(*m_gridPane), ClientOf(*m_rulerPane), ClientOf(*m_pathListPane));
}

void CPathPage::PlacePathViewer(const wxRect& rect) {
    // The viewer covers its area, which widens with the frame; its picture is drawn at the
    // window's new size.
    CViewerBase& viewer = Context().PathViewer();
    auto* window = static_cast<wxWindow*>(viewer.GetHwnd());
    // The viewer comes from the context and can outlive a page, so its window is left alone unless
    // it is a child of this one. An unchanged rectangle is skipped too, which spares rebuilding
    // the back buffer on each layout.
    if (!window || window->GetParent() != this || window->GetRect() == rect) return;
    window->SetSize(rect);
    viewer.RebuildBackBuffer();
}

// The surface offers its window only as an untyped handle, so the two are compared by address.
// Without a core, a window or an attached surface the answer is no.
bool CPathPage::IsFrameGridWindow(const wxWindow* window) const {
    if (!m_core || !window) return false;
    const platform::ui::Surface* surface = m_core->GetGridWindow().GetSurface();
    return surface && surface->GetHandle() == static_cast<const void*>(window);
}

// Ports.

void CPathPage::SetHScrollBar(int range, int position) {
    // wx lets the position run up to the range less the thumb size, so a thumb of 1 and a range
    // one larger make the last position equal the core's range: 300 is passed as 301 and the bar
    // stops at 300. A negative range counts as 0, leaving position 0 alone.
    if (m_hBar) m_hBar->SetScrollbar(position, 1, std::max(range, 0) + 1, 1);
}

void CPathPage::SetVScrollBar(int range, bool enabled) {
    if (!m_vBar) return;
    // The port passes no vertical position, so it is read back from the core, which must have
    // updated it before reporting. While m_core is unset, 0 stands for it.
    m_vBar->SetScrollbar(m_core ? m_core->GetVerticalPosition() : 0, 1, std::max(range, 0) + 1, 1);
    m_vBar->Enable(enabled);
}

void CPathPage::SetMarkerTimeText(const std::string& text) {
    if (m_markerTime) m_markerTime->SetLabel(wxString::FromUTF8(text));
}

void CPathPage::EnableButtons(const PathButtonStates& states) {
    // One test covers all three pointers, since CreateButtons sets them together.
    if (!m_newFrame) return;
    m_newFrame->Enable(states.newFrame);
    m_deleteFrame->Enable(states.deleteFrame);
    m_deletePath->Enable(states.deletePath);
}

// The core gets its scale menu through this port. A missing template yields an empty list, so the
// exception does not reach the core.
std::vector<platform::ui::MenuItem> CPathPage::LoadMenu(unsigned menuId) {
    try {
        return bvwx::LoadPopupMenu(menuId);
    } catch (const bvwx::MissingResource&) {
        return {};
    }
}

// The leading colons pick the free function of the same name; without them the call would look
// only among the members. The port's rowTop names the path by the top of its row.
void CPathPage::LoadPathIntoViewer(int rowTop, CViewerBase& viewer) {
    ::LoadPathIntoViewer(Context().Project(), rowTop, viewer);
}

// The overload for callers outside the core, where null stands for the path viewer; it ends in the
// port's version above.
void CPathPage::LoadPathIntoViewer(int rowTop, CViewerBase* viewer) {
    LoadPathIntoViewer(rowTop, viewer ? *viewer : Context().PathViewer());
}

void CPathPage::OnScaleMenu() {
    if (!m_core || !m_scaleButton) return;
    const wxRect button = m_scaleButton->GetRect();
    // GetBottom is the last row inside the rectangle, so adding 1 opens the menu directly below
    // the button: a button at y 100 with height 20 has its bottom at 119 and the menu at 120. A
    // result that is no scale command changes nothing in OnScaleCommand.
    const int chosen =
        Context().Modal().ShowPopupMenu(static_cast<wxWindow*>(this), button.x,
                                        button.GetBottom() + 1, m_core->GetScaleMenuItems());
    m_core->OnScaleCommand(chosen);
}

void CPathPage::OnScroll(wxScrollEvent& event, wxOrientation bar) {
    const int code = ScrollCodeOf(event);
    if (!m_core || code < 0) return;
    if (bar == wxHORIZONTAL) {
        // The event's position matters for the thumb codes; the core keeps its own position and
        // works out the movement from both.
        m_core->OnHScroll(code, event.GetPosition());
    } else {
        m_core->OnVScroll(code, event.GetPosition());
    }
}

// What the page host and the application call.

void CPathPage::SelectSlideshowPath() {
    if (m_core) m_core->SelectSlideshowPath();
}

void CPathPage::RebuildSlideshow() {
    if (m_core) {
        m_core->RebuildSlideshow();
        return;
    }
    // A page never created still hands the current slide show to a publish or preview.
    RebuildSlideshowFrames(Context().Project(), nullptr);
}

// Without a core only the frames have to be replaced, as there is no selection, properties window
// or grid to bring along. The null argument says that the frame list has no time marker to spare.
void CPathPage::FollowScenes() {
    if (m_core) {
        m_core->FollowScenes();
        return;
    }
    if (!SlideshowAgreesWithScenes(Context().Project(), nullptr))
        RebuildSlideshowFrames(Context().Project(), nullptr);
}

void CPathPage::InvalidateThumbnails() {
    if (m_core) m_core->InvalidateThumbnails();
}

void CPathPage::UpdateButtons() {
    if (m_core) m_core->UpdateButtons();
}

bool CPathPage::IsSceneUsedInPaths(const std::string& imagePath) const {
    return IsSceneInPathFrames(Context().Project().GetFrames(), imagePath);
}

void CPathPage::RemoveFramesOfScene(const std::string& imagePath) {
    if (m_core) {
        m_core->RemoveFramesOfScene(imagePath);
        return;
    }
    // No core means no selection or clipboard that could still name these frames, so they can
    // leave the project's list at once.
    RemovePathFramesOfScene(Context().Project().GetFrames(), imagePath);
}

void CPathPage::LoadScenesIntoViewers() {
    Context().Shell().LoadScenesIntoViewer(Context().PathViewer());
    Context().Shell().LoadScenesIntoViewer(Context().ThumbnailViewer());
}

void CPathPage::PlayCurrentPath() {
    if (m_core) {
        m_core->PlayCurrentPath();
        return;
    }
    // This counter is read only while there is no core; once there is one, PlaybackCount asks the
    // core instead.
    ++m_playbacks;
    // With a single argument the overload with the default null is chosen, so row 0, the slide
    // show's, goes into the path viewer that plays it on the next line.
    LoadPathIntoViewer(0);
    Context().PathViewer().PlayPath();
}

int CPathPage::GetPathRowWidth() const {
    return m_core ? m_core->GetPathRowWidth() : CProjectDocument::kDefaultPathRowWidth;
}
