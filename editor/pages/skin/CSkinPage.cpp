/*
 * Builds the skin page from its template, lays it out and turns the chosen tool into a prototype
 * for the canvas dialog. Creation records the placeholders' design rectangles, and Arrange works
 * from these with the frame's excess and the splitter's offset, so repeated layouts do not add up.
 * The canvas dialog pointer also tells whether the page was created: many methods return early, or
 * only note their argument, while it is null. The canvas, its selection tool and the properties
 * window are linked here, so a change of selection or tool passes through this page.
 */
#include "editor/pages/skin/CSkinPage.h"

#include "editor/common/CBannerStatic.h"
#include "editor/common/CToolState.h"
#include "editor/pages/skin/CSkinCanvasDlg.h"
#include "editor/pages/skin/CSkinToolStrip.h"
#include "editor/properties/CDragSourceWnd.h"
#include "editor/properties/CPropertyWnd.h"
#include "model/skin/CAgentInfoControl.h"
#include "model/skin/CButtonControl.h"
#include "model/skin/CComboboxControl.h"
#include "model/skin/CImageControl.h"
#include "model/skin/CLabelControl.h"
#include "model/skin/CListboxControl.h"
#include "model/skin/CMapControl.h"
#include "model/skin/CSceneDescriptionControl.h"
#include "model/skin/CSkinControl.h"
#include "model/skin/CStatusbarControl.h"
#include "model/skin/CTextLinkControl.h"
#include "model/skin/CThumbnailControl.h"
#include "model/skin/CViewerControl.h"
#include "platform/Assert.h"
#include "platform/wx/WxGeometry.h"
#include "platform/wx/WxResources.h"

#include <wx/button.h>

namespace {

// A control of the tool's kind for the creation tool to copy; none for the selection tool.
std::unique_ptr<CFigure> PrototypeOf(shell::SkinTool tool) {
    // The switch has no default; the return after it answers a value outside the enumeration with
    // no prototype.
    switch (tool) {
        case shell::SkinTool::Selection:
            return nullptr;
        case shell::SkinTool::Viewer:
            return std::make_unique<CViewerControl>();
        case shell::SkinTool::Map:
            return std::make_unique<CMapControl>();
        case shell::SkinTool::Image:
            return std::make_unique<CImageControl>();
        case shell::SkinTool::Listbox:
            return std::make_unique<CListboxControl>();
        case shell::SkinTool::Combobox:
            return std::make_unique<CComboboxControl>();
        case shell::SkinTool::Thumbnails:
            return std::make_unique<CThumbnailControl>();
        case shell::SkinTool::AgentInfo:
            return std::make_unique<CAgentInfoControl>();
        case shell::SkinTool::TextLink:
            return std::make_unique<CTextLinkControl>();
        case shell::SkinTool::SceneDescription:
            return std::make_unique<CSceneDescriptionControl>();
        case shell::SkinTool::StatusBar:
            return std::make_unique<CStatusbarControl>();
        case shell::SkinTool::Label:
            return std::make_unique<CLabelControl>();
    }
    return nullptr;
}

}  // namespace

CSkinCanvasDlg& CSkinPage::GetCanvasDlg() const {
    BV_ASSERT(m_canvasDlg, "the skin canvas dialog exists once the page was created");
    return *m_canvasDlg;
}

// The order matters: CreatePropertyWnd needs the canvas dialog's editor and selection tool, and
// Arrange needs every window made before it.
void CSkinPage::OnPageCreated() {
    m_canvasBanner = &CBannerStatic::Subclass(*this, res::kSkinPageCanvasBanner);
    m_canvasBannerDesign = m_canvasBanner->GetRect();
    CreateToolStrip();
    wxWindow& marker = bvwx::Control(*this, res::kSkinPageCanvasPlaceholder);
    m_canvasDesign = marker.GetRect();
    marker.Hide();
    // Created as a child of this page, which destroys it as wxWidgets parents do, so nothing here
    // deletes it. The callback captures the page, which therefore has to outlive the dialog's use
    // of it.
    m_canvasDlg = new CSkinCanvasDlg(Context(), [this] { ReturnToSelectionTool(); });
    // Passes on a visitor that was set before the page was created.
    m_canvasDlg->SetElementVisitor(m_visitor);
    m_canvasDlg->Create(this, m_canvasDesign);
    CreatePropertyWnd();
    CreateSplitter();
    Arrange();
}

wxWindow* CSkinPage::GetCanvasBanner() const { return m_canvasBanner; }

void CSkinPage::CreateToolStrip() {
    wxWindow& strip = bvwx::Control(*this, res::kSkinPageToolStrip);
    m_stripDesign = strip.GetRect();
    strip.Hide();
    m_controlsHeader = &bvwx::Control<wxButton>(*this, res::kSkinPageControlsHeader);
    m_buttonsHeader = &bvwx::Control<wxButton>(*this, res::kSkinPageButtonsHeader);
    // Kept because OnShowButtons moves the header; its place at the foot is worked out from this
    // rectangle again.
    m_buttonsHeaderDesign = m_buttonsHeader->GetRect();
    m_controlsHeader->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnShowControls(); });
    m_buttonsHeader->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnShowButtons(); });
    m_toolbar = new CSkinToolbar();
    // Both panels start in the strip's rectangle; Arrange moves the toolbox lower.
    m_toolbar->Create(this, m_stripDesign);
    m_toolbox = new CSkinToolbox();
    m_toolbox->Create(this, m_stripDesign);
}

void CSkinPage::CreateSplitter() {
    // The template's placeholder makes way for the bar with its id.
    wxWindow& placeholder = bvwx::Control(*this, res::kSkinPageSplitter);
    // Read before Destroy, after which the placeholder can no longer be asked; the bar's window
    // then takes over its id.
    m_splitterDesign = placeholder.GetRect();
    placeholder.Destroy();
    m_splitter.Create(platform::gfx::FromWxRect(m_splitterDesign));
    m_splitterDesignMiddle = m_splitter.Middle();
    m_splitterWnd = new CDragSourceWnd(this, res::kSkinPageSplitter, m_splitter,
                                       [this](int offset) { OnSplitterMoved(offset); });
}

// The properties window pointer is shared by the skin controls through CSkinControl, so it must
// not outlast this page's window. It is cleared only while it still names that window, which
// leaves one set by another page in place.
CSkinPage::~CSkinPage() {
    if (m_propertyWnd && CSkinControl::GetPropertyWnd() == m_propertyWnd)
        CSkinControl::SetPropertyWnd(nullptr);
}

void CSkinPage::CreatePropertyWnd() {
    wxWindow& placeholder = bvwx::Control(*this, res::kSkinPagePropertiesPlaceholder);
    m_propertyWndDesign = placeholder.GetRect();
    placeholder.Hide();
    m_propertyWnd = new CPropertyWnd();
    m_propertyWnd->Create(this, m_propertyWndDesign);
    // The grid works on the canvas's editor, so the canvas dialog must exist by now.
    m_propertyWnd->SetGridEditor(&m_canvasDlg->GetEditor());
    CSkinControl::SetPropertyWnd(m_propertyWnd);
    // The selection tool needs the window before OnSelectionChanged, which brings the rows up to
    // date for the first time.
    m_canvasDlg->GetSelectionTool().SetPropertyWnd(&m_propertyWnd->GetCore());
    m_canvasDlg->GetSelectionTool().OnSelectionChanged();
}

// A layout that comes before the page was created still stores the excess; Arrange returns at once
// then, and the call at the end of OnPageCreated uses the stored value.
void CSkinPage::LayoutPage(const wxRect& rect, shell::FrameExcess excess) {
    CEditorPage::LayoutPage(rect, excess);
    m_excess = excess;
    Arrange();
}

void CSkinPage::Arrange() {
    if (!m_canvasDlg) return;
    namespace gfx = platform::gfx;
    using shell::Axes;
    // The offset moves the border between canvas and properties. At -20 the canvas and its banner
    // end 20 pixels further left and the properties window starts 20 further left, while its right
    // edge stays.
    const int d = m_splitterOffset;
    gfx::Rect canvas =
        shell::StretchRectByFrameExcess(gfx::FromWxRect(m_canvasDesign), m_excess, Axes::Both);
    canvas.right += d;
    m_canvasDlg->Place(gfx::ToWxRect(canvas));
    m_canvasDlg->GetEditor().Invalidate();
    gfx::Rect banner = shell::StretchRectByFrameExcess(gfx::FromWxRect(m_canvasBannerDesign),
                                                       m_excess, Axes::Across);
    banner.right += d;
    m_canvasBanner->SetSize(gfx::ToWxRect(banner));
    // The properties window and the bar keep to the right edge and take the extra height.
    gfx::Rect properties = shell::OffsetRectByFrameExcess(
        shell::StretchRectByFrameExcess(gfx::FromWxRect(m_propertyWndDesign), m_excess, Axes::Down),
        m_excess, Axes::Across);
    properties.left += d;
    m_propertyWnd->Place(gfx::ToWxRect(properties));
    gfx::Rect splitter = shell::OffsetRectByFrameExcess(
        shell::StretchRectByFrameExcess(gfx::FromWxRect(m_splitterDesign), m_excess, Axes::Down),
        m_excess, Axes::Across);
    // The width comes from kThickness whatever the template's placeholder measured.
    splitter.right = splitter.left + CDragSourceCtrl::kThickness;
    splitter = splitter.Offset(d, 0);
    m_splitter.MoveTo(splitter);
    // The limits are taken around the design position plus the extra width, without d. Earlier
    // drags therefore do not shift them, and the reach stays the same however often the bar was
    // moved.
    const int middle = m_splitterDesignMiddle + m_excess.width;
    m_splitter.SetLimits(middle - kSplitterReachLeft, middle + kSplitterReachRight);
    // The bar's window takes its place from m_splitter, so this comes after MoveTo.
    m_splitterWnd->FollowBar();
    // The strip takes the extra height; the buttons header stays at its foot.
    const wxRect strip = gfx::ToWxRect(
        shell::StretchRectByFrameExcess(gfx::FromWxRect(m_stripDesign), m_excess, Axes::Down));
    m_toolbar->SetSize(strip);
    // The toolbox starts one header lower because the buttons header sits right under the controls
    // header while the toolbox shows.
    m_toolbox->SetSize(strip.x, strip.y + m_controlsHeader->GetSize().y, strip.width, strip.height);
    // While the toolbox shows, the header keeps the place OnShowButtons gave it; putting it at the
    // foot here would undo that at each layout.
    if (!m_toolbox->IsShown()) {
        m_buttonsHeader->SetSize(gfx::ToWxRect(shell::OffsetRectByFrameExcess(
            gfx::FromWxRect(m_buttonsHeaderDesign), m_excess, Axes::Down)));
    }
}

void CSkinPage::OnShowControls() {
    if (!m_canvasDlg) return;
    m_toolbar->Show();
    m_toolbox->Hide();
    // Uses the same formula as Arrange, so the header lands where the next layout would put it.
    m_buttonsHeader->SetSize(platform::gfx::ToWxRect(shell::OffsetRectByFrameExcess(
        platform::gfx::FromWxRect(m_buttonsHeaderDesign), m_excess, shell::Axes::Down)));
    // The click was on a header button, so the focus is given back to the canvas's editor.
    m_canvasDlg->GetEditor().SetFocus();
}

void CSkinPage::OnShowButtons() {
    if (!m_canvasDlg) return;
    const wxRect controls = m_controlsHeader->GetRect();
    // Only the position changes, to just below the controls header; the header passes its own
    // width and height back.
    m_buttonsHeader->SetSize(controls.x, controls.y + controls.height, m_buttonsHeader->GetSize().x,
                             m_buttonsHeader->GetSize().y);
    m_toolbar->Hide();
    m_toolbox->Show();
    m_canvasDlg->GetEditor().SetFocus();
}

void CSkinPage::OnSplitterMoved(int offset) {
    if (!m_canvasDlg) return;
    // An edit still open in the grid belongs to the rows as they were.
    m_propertyWnd->GetCore().GetGrid().CommitInPlaceEdit();
    // The bar reports a step, not a position, so steps add up: +30 and then -10 leave an offset of
    // 20.
    m_splitterOffset += offset;
    Arrange();
    m_propertyWnd->GetPanel().ResetScroll();
    // Refresh only marks the page for painting; Update paints it now, so the moved border shows
    // without waiting for the next paint event.
    Refresh(true);
    Update();
}

// Works before and after the page's creation: the visitor is kept for OnPageCreated and, if the
// dialog exists, handed on at once.
void CSkinPage::SetElementVisitor(CElementVisitor* visitor) {
    m_visitor = visitor;
    if (m_canvasDlg) m_canvasDlg->SetElementVisitor(visitor);
}

void CSkinPage::ResetSelection() {
    if (!m_canvasDlg) return;
    m_canvasDlg->ResetSelection();
    // The dialog's ResetSelection does not report the change, so the properties window would
    // otherwise keep the rows of a control no longer selected.
    m_canvasDlg->GetSelectionTool().OnSelectionChanged();
}

// Runs as the creation tool's callback from OnPlaced, so that tool is still on the call stack. The
// dialog holds both tools as members, and switching between them destroys neither.
void CSkinPage::ReturnToSelectionTool() {
    // CSkinEditor::KindCursor reads this state, so changing the editor's tool alone would leave
    // the cursor to the old choice.
    Context().Tools().PressSkinTool(shell::SkinTool::Selection);
    SelectSelectionTool();
    // The control just placed is the selection: the properties window shows it, as after a
    // click on it.
    if (m_canvasDlg) m_canvasDlg->GetSelectionTool().OnSelectionChanged();
}

// A tool and a button kind exclude each other: this clears the kind to 0, and SelectButtonTool
// resets the tool. Before the page is created only the choice is noted.
void CSkinPage::Choose(shell::SkinTool tool) {
    m_tool = tool;
    m_buttonKind = 0;
    if (!m_canvasDlg) return;
    if (tool == shell::SkinTool::Selection) {
        m_canvasDlg->SelectSelectionTool();
    } else {
        // A new prototype is made at each choice, so nothing set on an earlier one carries over.
        m_canvasDlg->SelectCreationTool(PrototypeOf(tool));
    }
}

// Leads each tool value to its own select method. There is no default, so a value outside the
// enumeration changes nothing.
void CSkinPage::SelectTool(shell::SkinTool tool) {
    switch (tool) {
        case shell::SkinTool::Selection:
            SelectSelectionTool();
            return;
        case shell::SkinTool::Viewer:
            SelectViewerTool();
            return;
        case shell::SkinTool::Map:
            SelectMapTool();
            return;
        case shell::SkinTool::Image:
            SelectImageTool();
            return;
        case shell::SkinTool::Listbox:
            SelectListboxTool();
            return;
        case shell::SkinTool::Combobox:
            SelectComboboxTool();
            return;
        case shell::SkinTool::Thumbnails:
            SelectThumbnailTool();
            return;
        case shell::SkinTool::AgentInfo:
            SelectAgentInfoTool();
            return;
        case shell::SkinTool::TextLink:
            SelectTextLinkTool();
            return;
        case shell::SkinTool::SceneDescription:
            SelectSceneDescriptionTool();
            return;
        case shell::SkinTool::StatusBar:
            SelectStatusbarTool();
            return;
        case shell::SkinTool::Label:
            SelectLabelTool();
            return;
    }
}

void CSkinPage::SelectButtonTool(int kind) {
    BV_ASSERT(kind >= 1 && kind <= 21, "button kinds are 1 to 21");
    // Left empty rather than set to Selection, since a button kind is none of the SkinTool values;
    // m_buttonKind names the choice instead.
    m_tool.reset();
    m_buttonKind = kind;
    if (!m_canvasDlg) return;
    auto button = std::make_unique<CButtonControl>();
    // The prototype takes the kind's next number, which the one button placed from it carries.
    button->SetKind(kind);
    m_canvasDlg->SelectCreationTool(std::move(button));
}
