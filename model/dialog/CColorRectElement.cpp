#include "model/dialog/CColorRectElement.h"

#include "model/CCanvasBase.h"
#include "model/CElementServices.h"
#include "model/CPropertyWndBase.h"
#include "model/property/CPropValue.h"
#include "model/skin/CWindowControl.h"
#include "model/skin/ControlRows.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

namespace gfx = platform::gfx;
using platform::resources::LoadString;

namespace {

CPropertyWndBase* s_propertyWnd = nullptr;

}  // namespace

CColorRectElement::CColorRectElement() = default;

CColorRectElement::~CColorRectElement() = default;

void CColorRectElement::SetPropertyWnd(CPropertyWndBase* window) { s_propertyWnd = window; }

CPropertyWndBase* CColorRectElement::GetPropertyWnd() { return s_propertyWnd; }

std::string CColorRectElement::GetDisplayName() const {
    return LoadString(res::kStrProgressBarName);
}

void CColorRectElement::FillProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd) return;
    wnd->ClearItems();
    using Kind = CPropGroupItem::Kind;
    using ChildValues = CPropGroupItem::ChildValues;
    constexpr CPropItem::ReadOnly kReadOnly = CPropItem::ReadOnly::Yes;
    const CWindowControl& skinWindow = CurrentElementServices().GetWindowControl();

    auto window = proprows::MakeGroup(res::kStrBarWindowGroup, 0, Kind::Header, ChildValues::Shown);
    proprows::AddIntRow(*window, res::kStrBarWindowWidthLabel, res::kStrBarWindowWidthDescription,
                        skinWindow.GetWidth(), kReadOnly);
    proprows::AddIntRow(*window, res::kStrBarWindowHeightLabel, res::kStrBarWindowHeightDescription,
                        skinWindow.GetHeight(), kReadOnly);
    proprows::AddColorRow(*window, res::kStrBarWindowColorLabel, res::kStrBarWindowColorDescription,
                          kWindowColor, kReadOnly);
    wnd->AddItem(std::move(window));

    auto image = proprows::MakeGroup(res::kStrBarImageGroup, 0, Kind::Header, ChildValues::Shown);
    m_imageRow =
        proprows::AddPictureRow(*image, res::kStrBarImageLabel, res::kStrBarImageDescription,
                                m_imagePath, CPropItem::kResetDefaultImage);
    m_imageWidthRow =
        proprows::AddIntRow(*image, res::kStrBarImageWidthLabel, res::kStrBarImageWidthDescription,
                            m_picture.GetWidth(), kReadOnly);
    m_imageHeightRow =
        proprows::AddIntRow(*image, res::kStrBarImageHeightLabel,
                            res::kStrBarImageHeightDescription, m_picture.GetHeight(), kReadOnly);
    wnd->AddItem(std::move(image));

    auto bar = proprows::MakeGroup(res::kStrBarGroup, 0, Kind::Header, ChildValues::Shown);
    m_xRow = proprows::AddIntRow(*bar, res::kStrBarXLabel, res::kStrBarXDescription, GetLeft());
    m_yRow = proprows::AddIntRow(*bar, res::kStrBarYLabel, res::kStrBarYDescription, GetTop());
    m_widthRow =
        proprows::AddIntRow(*bar, res::kStrBarWidthLabel, res::kStrBarWidthDescription, GetWidth());
    m_heightRow = proprows::AddIntRow(*bar, res::kStrBarHeightLabel, res::kStrBarHeightDescription,
                                      GetHeight());
    m_colorRow =
        proprows::AddColorRow(*bar, res::kStrBarColorLabel, res::kStrBarColorDescription, m_color);
    wnd->AddItem(std::move(bar));
    wnd->EndUpdate(*this);
}

void CColorRectElement::ApplyProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd || !wnd->IsShowing(*this)) return;
    m_imagePath = m_imageRow->GetText();
    m_picture.LoadFileOrResource(m_imagePath, res::kLoadingWaitGif);
    m_imageWidthRow->SetInt(m_picture.GetWidth());
    m_imageHeightRow->SetInt(m_picture.GetHeight());
    SetLeft(m_xRow->GetInt());
    SetTop(m_yRow->GetInt());
    SetWidth(m_widthRow->GetInt());
    SetHeight(m_heightRow->GetInt());
    m_color = m_colorRow->GetColor();
    if (!m_canvas) return;
    // The canvas loads its background as a file only, so the default-image text shows none
    // there while the element holds the built-in picture.
    m_canvas->SetBackImage(m_imagePath);
    m_canvas->LoadBackground();
}

std::unique_ptr<CFigure> CColorRectElement::CreateAt(int x, int y) const {
    auto element = std::make_unique<CColorRectElement>();
    element->SetBounds(x, y, 50, 50);
    return element;
}

void CColorRectElement::Draw(gfx::DrawContext& dc) { dc.FillRect(GetRect(), m_color); }
