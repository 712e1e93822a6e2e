#include "model/skin/CWindowControl.h"

#include "model/CCanvasBase.h"
#include "model/CCanvasWndBase.h"
#include "model/CDrawingEditorBase.h"
#include "model/CElementVisitor.h"
#include "model/COlePicture.h"
#include "model/CPropertyWndBase.h"
#include "model/figure/ElementExport.h"
#include "model/property/CPropValue.h"
#include "model/property/DisplayText.h"
#include "model/skin/ControlRows.h"
#include "platform/Assert.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

#include <algorithm>

namespace gfx = platform::gfx;
using platform::resources::LoadString;
using skinrows::AddButtonRow;
using skinrows::AddColorRow;
using skinrows::AddIntRow;
using skinrows::AddTextRow;
using skinrows::MakeGroup;

namespace {

CScrollbarType MakeScrollbar(gfx::Color color, const std::string& bar, const std::string& over,
                             const std::string& down) {
    CScrollbarType record;
    CColorType back = MakeColorType(color);
    record.AddBackColor(back);
    record.AddBarImage(bar);
    record.AddMOImage(over);
    record.AddMDImage(down);
    return record;
}

}  // namespace

CWindowControl::CWindowControl(CCanvasWndBase& window) : CWindowElement(&window) {
    BV_ASSERT(window.GetCanvas(), "the window control's window is painted by a canvas");
}

CWindowControl::~CWindowControl() = default;

CCanvasWndBase& CWindowControl::Window() const {
    CCanvasWndBase* window = GetWindow();
    BV_ASSERT(window, "the window control keeps its window");
    return *window;
}

CCanvasBase& CWindowControl::Canvas() const {
    CCanvasBase* canvas = Window().GetCanvas();
    BV_ASSERT(canvas, "the window control's window is painted by a canvas");
    return *canvas;
}

void CWindowControl::LoadPicture() { Canvas().LoadBackground(); }

bool CWindowControl::Accept(CElementVisitor& visitor) { return visitor.VisitWindowControl(this); }

gfx::Rect CWindowControl::DefaultProgressBar(int windowWidth, int windowHeight) {
    const int left = static_cast<int>(windowWidth * 0.2);
    const int top = static_cast<int>(windowHeight * 0.9);
    const int width = static_cast<int>(windowWidth * 0.6);
    return {left, top, left + width, top + kDefaultBarHeight};
}

void CWindowControl::SetDefaultProgressBar() {
    const gfx::Rect bar = DefaultProgressBar(GetWidth(), GetHeight());
    m_barLeft = bar.left;
    m_barTop = bar.top;
    m_barWidth = bar.Width();
    m_barHeight = bar.Height();
}

void CWindowControl::InitNew() {
    const std::string defaultImage = LoadString(res::kStrDefaultImage);
    m_waitingColor = kDefaultWaitingColor;
    SetDefaultProgressBar();
    m_waitingImage = defaultImage;
    m_title = LoadString(res::kStrWindowTitleDefault);
    m_hScrollbarColor = kDefaultScrollbarColor;
    m_vScrollbarColor = kDefaultScrollbarColor;
    m_hScrollbarImage = m_hScrollbarMOImage = m_hScrollbarMDImage = defaultImage;
    m_vScrollbarImage = m_vScrollbarMOImage = m_vScrollbarMDImage = defaultImage;
    Canvas().ResetBackground();
}

std::string CWindowControl::GetDisplayName() const {
    return LoadString(res::kStrWindowControlName);
}

int CWindowControl::GetWidth() const { return Window().GetWidth(); }

int CWindowControl::GetHeight() const { return Window().GetHeight(); }

void CWindowControl::SetWidth(int width) {
    Window().SetWidth(width);
    Window().UpdateParentScrollBars();
}

void CWindowControl::SetHeight(int height) {
    Window().SetHeight(height);
    Window().UpdateParentScrollBars();
}

void CWindowControl::ResizeWindow(int width, int height) {
    Window().SetWidth(width);
    Window().SetHeight(height);
}

void CWindowControl::SetBackColor(gfx::Color color) { Canvas().SetBackColor(color); }

void CWindowControl::SetBackImage(const std::string& path) { Canvas().SetBackImage(path); }

gfx::Color CWindowControl::GetBackColor() const { return Canvas().GetBackColor(); }

std::string CWindowControl::GetBackImage() const { return Canvas().GetBackImage(); }

void CWindowControl::UpdateProgressBarFlag() {
    m_progressBarPlaced = !(m_barLeft == kDefaultBarLeft && m_barTop == kDefaultBarTop &&
                            m_barWidth == kDefaultBarWidth && m_barHeight == kDefaultBarHeight);
}

void CWindowControl::FillProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd) return;
    wnd->ClearItems();
    const CPropItem::ReadOnly readOnly =
        IsLocked() ? CPropItem::ReadOnly::Yes : CPropItem::ReadOnly::No;
    const std::string defaultImage = LoadString(res::kStrDefaultImage);
    using Kind = CPropGroupItem::Kind;
    using ChildValues = CPropGroupItem::ChildValues;

    auto placement = MakeGroup(res::kStrPlacementGroup, res::kStrPlacementDescription, Kind::Header,
                               ChildValues::Shown);
    auto size = MakeGroup(res::kStrSizeGroup, res::kStrWindowSizeDescription, Kind::SubGroup,
                          ChildValues::Shown);
    m_widthRow =
        AddIntRow(*size, res::kStrWidthLabel, res::kStrWidthDescription, GetWidth(), readOnly);
    m_heightRow =
        AddIntRow(*size, res::kStrHeightLabel, res::kStrHeightDescription, GetHeight(), readOnly);
    placement->AddChild(std::move(size));

    auto general = MakeGroup(res::kStrGeneralGroup, res::kStrGeneralDescription, Kind::Header,
                             ChildValues::Shown);
    m_titleRow = AddTextRow(*general, res::kStrTitleLabel, res::kStrTitleDescription, m_title);
    m_backColorRow = AddColorRow(*general, res::kStrWindowBackColorLabel,
                                 res::kStrWindowBackColorDescription, GetBackColor());
    m_backImageRow =
        AddButtonRow(*general, res::kStrWindowBackImageLabel, res::kStrWindowBackImageDescription,
                     ToDisplayText(GetBackImage()), CPropValue::kEditorPictureFile,
                     CPropItem::kResetDefaultText);
    auto horizontal = MakeGroup(res::kStrHScrollbarGroup, res::kStrHScrollbarDescription,
                                Kind::SubGroup, ChildValues::Hidden);
    m_hColorRow = AddColorRow(*horizontal, res::kStrHScrollbarColorLabel,
                              res::kStrHScrollbarColorDescription, m_hScrollbarColor);
    m_hImageRow = AddButtonRow(*horizontal, res::kStrHScrollbarImageLabel,
                               res::kStrScrollbarImageDescription, m_hScrollbarImage,
                               CPropValue::kEditorPictureFile, CPropItem::kResetDefaultImage);
    m_hMOImageRow = AddButtonRow(*horizontal, res::kStrHScrollbarMOImageLabel,
                                 res::kStrScrollbarMOImageDescription, m_hScrollbarMOImage,
                                 CPropValue::kEditorPictureFile, CPropItem::kResetDefaultImage);
    m_hMDImageRow = AddButtonRow(*horizontal, res::kStrHScrollbarMDImageLabel,
                                 res::kStrScrollbarMDImageDescription, m_hScrollbarMDImage,
                                 CPropValue::kEditorPictureFile, CPropItem::kResetDefaultImage);
    general->AddChild(std::move(horizontal));
    auto vertical = MakeGroup(res::kStrVScrollbarGroup, res::kStrVScrollbarDescription,
                              Kind::SubGroup, ChildValues::Hidden);
    m_vColorRow = AddColorRow(*vertical, res::kStrVScrollbarColorLabel,
                              res::kStrVScrollbarColorDescription, m_vScrollbarColor);
    m_vImageRow = AddButtonRow(*vertical, res::kStrVScrollbarImageLabel,
                               res::kStrScrollbarImageDescription, m_vScrollbarImage,
                               CPropValue::kEditorPictureFile, CPropItem::kResetDefaultImage);
    m_vMOImageRow = AddButtonRow(*vertical, res::kStrVScrollbarMOImageLabel,
                                 res::kStrScrollbarMOImageDescription, m_vScrollbarMOImage,
                                 CPropValue::kEditorPictureFile, CPropItem::kResetDefaultImage);
    m_vMDImageRow = AddButtonRow(*vertical, res::kStrVScrollbarMDImageLabel,
                                 res::kStrScrollbarMDImageDescription, m_vScrollbarMDImage,
                                 CPropValue::kEditorPictureFile, CPropItem::kResetDefaultImage);
    general->AddChild(std::move(vertical));

    auto loading = MakeGroup(res::kStrLoadingScreenGroup, res::kStrLoadingScreenDescription,
                             Kind::Header, ChildValues::Shown);
    m_loadingRow =
        AddButtonRow(*loading, res::kStrLoadingScreenLabel, res::kStrLoadingScreenRowDescription,
                     m_waitingImage == defaultImage ? defaultImage : std::string(),
                     CPropValue::kEditorLoadingScreen, CPropItem::kResetEmpty);
    // An unplaced bar follows the window's current size.
    if (!m_progressBarPlaced) SetDefaultProgressBar();
    CPropValue& screen = *m_loadingRow->GetValue();
    screen.SetWaitingImage(m_waitingImage);
    screen.SetProgressBarX(m_barLeft);
    screen.SetProgressBarY(m_barTop);
    screen.SetProgressBarWidth(m_barWidth);
    screen.SetProgressBarHeight(m_barHeight);
    screen.SetWaitingColor(m_waitingColor);

    wnd->AddItem(std::move(placement));
    wnd->AddItem(std::move(general));
    wnd->AddItem(std::move(loading));
    wnd->EndUpdate(*this);
    if (CDrawingEditorBase* editor = Window().GetEditor()) editor->Invalidate();
}

void CWindowControl::ApplyProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd || !wnd->IsShowing(*this)) return;
    if (!IsLocked()) {
        ResizeWindow(std::max(m_widthRow->GetInt(), kMinimumTypedSize),
                     std::max(m_heightRow->GetInt(), kMinimumTypedSize));
    }
    SetBackColor(m_backColorRow->GetColor());
    m_title = m_titleRow->GetText();

    const std::string previous = GetBackImage();
    const std::string shown = m_backImageRow->GetText();
    SetBackImage(FromDisplayText(shown));
    LoadPicture();
    if (!IsLocked() && previous != shown) {
        COlePicture picture;
        if (picture.LoadFromFile(shown)) {
            ResizeWindow(picture.GetWidth(), picture.GetHeight());
            m_widthRow->SetInt(picture.GetWidth());
            m_heightRow->SetInt(picture.GetHeight());
            wnd->RedrawGrid();
        }
    }

    m_hScrollbarColor = m_hColorRow->GetColor();
    m_hScrollbarImage = m_hImageRow->GetText();
    m_hScrollbarMOImage = m_hMOImageRow->GetText();
    m_hScrollbarMDImage = m_hMDImageRow->GetText();
    m_vScrollbarColor = m_vColorRow->GetColor();
    m_vScrollbarImage = m_vImageRow->GetText();
    m_vScrollbarMOImage = m_vMOImageRow->GetText();
    m_vScrollbarMDImage = m_vMDImageRow->GetText();

    const CPropValue& screen = *m_loadingRow->GetValue();
    m_waitingImage = screen.GetWaitingImage();
    if (screen.GetProgressBarX() != m_barLeft || screen.GetProgressBarY() != m_barTop ||
        screen.GetProgressBarWidth() != m_barWidth || screen.GetProgressBarHeight() != m_barHeight)
        m_progressBarPlaced = true;
    m_barLeft = screen.GetProgressBarX();
    m_barTop = screen.GetProgressBarY();
    m_barWidth = screen.GetProgressBarWidth();
    m_barHeight = screen.GetProgressBarHeight();
    m_waitingColor = screen.GetWaitingColor();
    Window().UpdateParentScrollBars();
}

CSkinElementType CWindowControl::ExportSkinElement(const std::string&) const {
    CWindowControlType window;
    window.AddTitle(m_title);
    window.AddWidth(GetWidth());
    window.AddHeight(GetHeight());
    CColorType back = MakeColorType(GetBackColor());
    window.AddBackColor(back);
    window.AddBackImage(GetBackImage());
    CScrollbarType horizontal = MakeScrollbar(m_hScrollbarColor, m_hScrollbarImage,
                                              m_hScrollbarMOImage, m_hScrollbarMDImage);
    window.AddHScrollbar(horizontal);
    CScrollbarType vertical = MakeScrollbar(m_vScrollbarColor, m_vScrollbarImage,
                                            m_vScrollbarMOImage, m_vScrollbarMDImage);
    window.AddVScrollbar(vertical);
    window.AddWaitingImagePath(m_waitingImage);
    CLocationType barPosition = MakePosition(m_barLeft, m_barTop);
    window.AddProgressBarPosition(barPosition);
    CSizeType barSize = MakeProgressBarSize(m_barWidth, m_barHeight);
    window.AddProgressBarSize(barSize);
    CColorType waiting = MakeColorType(m_waitingColor);
    window.AddWaitingImageColor(waiting);
    CSkinElementType element;
    element.AddWindow(window);
    return element;
}

void CWindowControl::TakeWindowValues(const CWindowControl& other) {
    SetWidth(other.GetWidth());
    SetHeight(other.GetHeight());
    SetBackColor(other.GetBackColor());
    SetBackImage(other.GetBackImage());
    m_title = other.m_title;
    m_hScrollbarColor = other.m_hScrollbarColor;
    m_hScrollbarImage = other.m_hScrollbarImage;
    m_hScrollbarMOImage = other.m_hScrollbarMOImage;
    m_hScrollbarMDImage = other.m_hScrollbarMDImage;
    m_vScrollbarColor = other.m_vScrollbarColor;
    m_vScrollbarImage = other.m_vScrollbarImage;
    m_vScrollbarMOImage = other.m_vScrollbarMOImage;
    m_vScrollbarMDImage = other.m_vScrollbarMDImage;
    m_waitingImage = other.m_waitingImage;
    m_waitingColor = other.m_waitingColor;
    m_barLeft = other.m_barLeft;
    m_barTop = other.m_barTop;
    m_barWidth = other.m_barWidth;
    m_barHeight = other.m_barHeight;
    m_progressBarPlaced = other.m_progressBarPlaced;
    LoadPicture();
}
