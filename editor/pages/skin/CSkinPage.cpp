#include "editor/pages/skin/CSkinPage.h"

#include "editor/properties/CPropertyWnd.h"
#include "editor/pages/skin/CSkinCanvasDlg.h"
#include "editor/common/CToolState.h"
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

namespace {

// A control of the tool's kind for the creation tool to copy; none for the selection tool.
std::unique_ptr<CFigure> PrototypeOf(shell::SkinTool tool) {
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

void CSkinPage::OnPageCreated() {
    wxWindow& marker = bvwx::Control(*this, res::kSkinPageCanvasPlaceholder);
    m_canvasDesign = marker.GetRect();
    marker.Hide();
    m_canvasDlg = new CSkinCanvasDlg(Context(), [this] { ReturnToSelectionTool(); });
    m_canvasDlg->SetElementVisitor(m_visitor);
    m_canvasDlg->Create(this, m_canvasDesign);
    CreatePropertyWnd();
}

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
    m_propertyWnd->SetGridEditor(&m_canvasDlg->GetEditor());
    CSkinControl::SetPropertyWnd(m_propertyWnd);
    m_canvasDlg->GetSelectionTool().SetPropertyWnd(&m_propertyWnd->GetCore());
    m_canvasDlg->GetSelectionTool().OnSelectionChanged();
}

void CSkinPage::LayoutPage(const wxRect& rect, shell::FrameExcess excess) {
    CEditorPage::LayoutPage(rect, excess);
    if (!m_canvasDlg) return;
    m_canvasDlg->Place(platform::gfx::ToWxRect(shell::StretchRectByFrameExcess(
        platform::gfx::FromWxRect(m_canvasDesign), excess, shell::Axes::Both)));
    // The window keeps to the right edge and takes the extra height.
    m_propertyWnd->Place(platform::gfx::ToWxRect(shell::OffsetRectByFrameExcess(
        shell::StretchRectByFrameExcess(platform::gfx::FromWxRect(m_propertyWndDesign), excess,
                                        shell::Axes::Down),
        excess, shell::Axes::Across)));
}

void CSkinPage::SetElementVisitor(CElementVisitor* visitor) {
    m_visitor = visitor;
    if (m_canvasDlg) m_canvasDlg->SetElementVisitor(visitor);
}

void CSkinPage::ResetSelection() {
    if (!m_canvasDlg) return;
    m_canvasDlg->ResetSelection();
    m_canvasDlg->GetSelectionTool().OnSelectionChanged();
}

void CSkinPage::ReturnToSelectionTool() {
    Context().Tools().PressSkinTool(shell::SkinTool::Selection);
    SelectSelectionTool();
    // The control just placed is the selection: the properties window shows it, as after a
    // click on it.
    if (m_canvasDlg) m_canvasDlg->GetSelectionTool().OnSelectionChanged();
}

void CSkinPage::Choose(shell::SkinTool tool) {
    m_tool = tool;
    m_buttonKind = 0;
    if (!m_canvasDlg) return;
    if (tool == shell::SkinTool::Selection) {
        m_canvasDlg->SelectSelectionTool();
    } else {
        m_canvasDlg->SelectCreationTool(PrototypeOf(tool));
    }
}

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
    m_tool.reset();
    m_buttonKind = kind;
    if (!m_canvasDlg) return;
    auto button = std::make_unique<CButtonControl>();
    // The prototype takes the kind's next number, which the one button placed from it carries.
    button->SetKind(kind);
    m_canvasDlg->SelectCreationTool(std::move(button));
}
