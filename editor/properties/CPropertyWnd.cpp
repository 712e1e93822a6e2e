/*
 * Builds the properties window from its resource templates and connects its controls to m_core,
 * which holds the rows, the layout and the object names. Button, list and splitter events go into
 * the core; the view methods then copy the core's state back onto the controls, so the controls
 * hold no state of their own that the core depends on. Create makes the controls, and until it has
 * run the view methods return early on their null pointers. Scrolling takes a shorter path: it
 * moves the panel's position and places the grid again from it.
 */
#include "editor/properties/CPropertyWnd.h"

#include "editor/common/CBannerStatic.h"
#include "editor/framework/ScrollFunctions.h"
#include "editor/properties/CDragSourceWnd.h"
#include "editor/properties/CPropertyGridWnd.h"
#include "platform/wx/WxGeometry.h"
#include "platform/wx/WxResources.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/odcombo.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/stattext.h>

namespace {

using platform::gfx::FromWxRect;
using platform::gfx::ToWxRect;

// The final return covers every other event type, so a newly bound scroll event counts as a thumb
// position until it gets its own case.
int ScrollCode(const wxScrollEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLL_LINEUP) return scroll::kLineUp;
    if (type == wxEVT_SCROLL_LINEDOWN) return scroll::kLineDown;
    if (type == wxEVT_SCROLL_PAGEUP) return scroll::kPageUp;
    if (type == wxEVT_SCROLL_PAGEDOWN) return scroll::kPageDown;
    if (type == wxEVT_SCROLL_THUMBTRACK) return scroll::kThumbTrack;
    return scroll::kThumbPosition;
}

}  // namespace

CPropertyWnd::CPropertyWnd() { m_core.SetView(this); }

CPropertyWnd::~CPropertyWnd() {
    // The grid's window borrows the grid: it goes before the rules that own the grid.
    DestroyChildren();
    // Last, because the grid window's destructor still reaches into the grid, and the core must
    // not keep a pointer to a window that is going away.
    m_core.SetView(nullptr);
}

void CPropertyWnd::Create(wxWindow* parent, const wxRect& rect) {
    bvwx::CreatePanel(*this, parent, res::kPropertyWndTemplate);
    // Read before anything is resized: the rectangles collected below belong to this size, and
    // Place measures its growth from it.
    const wxSize design = GetSize();
    m_heading = &CBannerStatic::Subclass(*this, res::kPropertyWndHeading);
    m_objectList = &bvwx::Control<wxOwnerDrawnComboBox>(*this, res::kPropertyWndObjectList);
    m_categorized = &bvwx::Control<wxButton>(*this, res::kPropertyWndCategorizedButton);
    m_alphabetical = &bvwx::Control<wxButton>(*this, res::kPropertyWndAlphabeticalButton);
    m_description = &bvwx::Control<wxStaticText>(*this, res::kPropertyWndDescription);
    wxWindow& panelPlace = bvwx::Control(*this, res::kPropertyWndPanelPlaceholder);
    wxWindow& splitterPlace = bvwx::Control(*this, res::kPropertyWndSplitterPlaceholder);

    LoadButtonBitmaps(*m_categorized, res::kSortCategorizedUpBitmap,
                      res::kSortCategorizedDownBitmap, res::kSortCategorizedFocusBitmap,
                      res::kSortCategorizedDisabledBitmap);
    LoadButtonBitmaps(*m_alphabetical, res::kSortAlphabeticalUpBitmap,
                      res::kSortAlphabeticalDownBitmap, res::kSortAlphabeticalFocusBitmap,
                      res::kSortAlphabeticalDisabledBitmap);
    m_categorized->SetToolTip(bvwx::String(res::kStrCategorizedTip));
    m_alphabetical->SetToolTip(bvwx::String(res::kStrAlphabeticalTip));

    PropertyWndLayout layout;
    layout.window = {design.GetWidth(), design.GetHeight()};
    layout.objectList = FromWxRect(m_objectList->GetRect());
    layout.categorized = FromWxRect(m_categorized->GetRect());
    layout.alphabetical = FromWxRect(m_alphabetical->GetRect());
    layout.panel = FromWxRect(panelPlace.GetRect());
    layout.splitter = FromWxRect(splitterPlace.GetRect());
    layout.description = FromWxRect(m_description->GetRect());
    // The placeholders only mark positions in the template. Their rectangles are copied by now,
    // and the drag splitter made below takes over the id of the second one.
    panelPlace.Destroy();
    splitterPlace.Destroy();

    m_panel = new wxPanel();
    bvwx::CreatePanel(*m_panel, this, res::kPropertyPanelTemplate);
    m_gridWindow = new CPropertyGridWnd(m_panel, m_core.GetGrid(),
                                        [this](const std::string& text) { SetDescription(text); });
    m_scrollBar =
        new wxScrollBar(m_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    m_scrollBar->Hide();
    const auto onScroll = [this](wxScrollEvent& e) {
        OnPanelScroll(ScrollCode(e), e.GetPosition());
    };
    // Thumb release is not bound: the tracking events have already brought the grid to where the
    // thumb is let go.
    m_scrollBar->Bind(wxEVT_SCROLL_LINEUP, onScroll);
    m_scrollBar->Bind(wxEVT_SCROLL_LINEDOWN, onScroll);
    m_scrollBar->Bind(wxEVT_SCROLL_PAGEUP, onScroll);
    m_scrollBar->Bind(wxEVT_SCROLL_PAGEDOWN, onScroll);
    m_scrollBar->Bind(wxEVT_SCROLL_THUMBTRACK, onScroll);
    m_splitter = new CDragSourceWnd(this, bvwx::ToWxId(res::kPropertyWndSplitterPlaceholder),
                                    m_core.GetSplitter(),
                                    [this](int offset) { m_core.OnSplitterMoved(offset); });

    m_objectList->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        m_core.OnObjectChosen(m_objectList->GetSelection());
    });
    m_categorized->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_core.OnCategorized(); });
    m_alphabetical->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_core.OnAlphabetical(); });
    // Handled without a Skip: the command ends here and never travels on to the page or frame.
    Bind(
        wxEVT_MENU, [](wxCommandEvent&) {}, bvwx::ToWxId(cmd::kPropertyWndIgnored));

    m_core.SetScrollBarWidth(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this));
    // The core gets the template's layout while the window still has the template's size; Place
    // then passes on only the difference. In the other order the growth would be applied to no
    // layout.
    m_core.SetLayout(layout);
    // The template's layout, grown to the rectangle: the panel takes the extra height.
    Place(rect);
    Show();
}

// The old size has to be read before SetSize, or both differences would be 0. A window of 200 x
// 300 placed at 220 x 400 makes the core grow by 20 and 100.
void CPropertyWnd::Place(const wxRect& rect) {
    const wxSize before = GetSize();
    SetSize(rect);
    m_core.Grow(rect.width - before.GetWidth(), rect.height - before.GetHeight());
}

// Only the normal picture is required, and its absence throws. A missing pressed, focus or
// disabled picture is skipped and leaves that state to the toolkit.
void CPropertyWnd::LoadButtonBitmaps(wxButton& button, const char* up, const char* down,
                                     const char* focus, const char* disabled) {
    const std::optional<wxBitmap> label = bvwx::Bitmap(up);
    if (!label) throw bvwx::MissingResource(std::string("bitmap ") + up);
    button.SetBitmapLabel(*label);
    if (const std::optional<wxBitmap> pressed = bvwx::Bitmap(down))
        button.SetBitmapPressed(*pressed);
    if (const std::optional<wxBitmap> focused = bvwx::Bitmap(focus))
        button.SetBitmapFocus(*focused);
    if (const std::optional<wxBitmap> grey = bvwx::Bitmap(disabled))
        button.SetBitmapDisabled(*grey);
}

void CPropertyWnd::SetDescription(const std::string& text) {
    if (!m_description) return;
    // Wrap puts line breaks into the label itself, so the full text is set first each time.
    m_description->SetLabel(wxString::FromUTF8(text));
    m_description->Wrap(m_description->GetSize().GetWidth());
}

void CPropertyWnd::OnRowsChanged() {
    if (!m_gridWindow) return;
    const CPropertyPanel& panel = m_core.GetPanel();
    // The grid window is a child of the panel, which clips it: at scroll position 40 a grid with
    // its top at 0 is placed at -40, and its first two rows are out of view.
    const platform::gfx::Rect grid = panel.GetGridRect().Offset(0, -panel.GetScrollPosition());
    m_gridWindow->SetSize(ToWxRect(grid));
    const PropertyWndLayout& layout = m_core.GetLayout();
    if (panel.HasScrollBar()) {
        const int width = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
        m_scrollBar->SetSize(layout.panel.Width() - width, 0, width, layout.panel.Height());
        // The toolkit's largest position is the range minus the thumb size. With a thumb of 1, a
        // scroll range of 55 is passed as 56 so that position 55 can be reached.
        m_scrollBar->SetScrollbar(panel.GetScrollPosition(), 1, panel.GetScrollRange() + 1,
                                  CPropertyPanel::kScrollStep * 2);
        m_scrollBar->Show();
    } else {
        m_scrollBar->Hide();
    }
    m_gridWindow->Repaint();
}

void CPropertyWnd::InvalidateGrid() {
    if (m_gridWindow) m_gridWindow->Repaint();
}

void CPropertyWnd::OnLayoutChanged() {
    if (!m_panel) return;
    const PropertyWndLayout& layout = m_core.GetLayout();
    // The default height keeps the heading as tall as it is; only its width follows the window.
    m_heading->SetSize(layout.window.width, wxDefaultCoord);
    m_objectList->Show(m_core.IsObjectSelectorShown());
    m_objectList->SetSize(ToWxRect(layout.objectList));
    m_categorized->SetSize(ToWxRect(layout.categorized));
    m_alphabetical->SetSize(ToWxRect(layout.alphabetical));
    m_panel->SetSize(ToWxRect(layout.panel));
    m_splitter->FollowBar();
    m_description->SetSize(ToWxRect(layout.description));
    Refresh();
}

void CPropertyWnd::OnObjectNamesChanged() {
    if (!m_objectList) return;
    // One call with every name: the list takes them in linear time, where appending one at a
    // time, or GTK's own combo box, costs the square of a row of thousands of frames.
    wxArrayString names;
    names.reserve(m_core.GetObjectNames().size());
    for (const std::string& name : m_core.GetObjectNames())
        names.push_back(wxString::FromUTF8(name));
    m_objectList->Set(names);
    // Filling the list drops its selection, so it is set again from the core.
    m_objectList->SetSelection(m_core.GetSelectedObject());
}

void CPropertyWnd::OnObjectSelectionChanged() {
    // Setting the selection from code sends no combo box event, so this does not come back as
    // OnObjectChosen.
    if (m_objectList) m_objectList->SetSelection(m_core.GetSelectedObject());
}

void CPropertyWnd::OnPanelScroll(int code, int thumbPosition) {
    // The distance returned is not needed, because OnRowsChanged places the grid from the absolute
    // position. One line down from 0 makes the position 4 and puts the grid's top at -4.
    m_core.GetPanel().OnVScroll(code, thumbPosition);
    OnRowsChanged();
}
