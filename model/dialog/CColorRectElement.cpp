#include "model/dialog/CColorRectElement.h"

#include "model/CCanvasBase.h"
#include "model/CElementServices.h"
#include "model/CPropertyWndBase.h"
#include "model/property/FieldTable.h"
#include "model/skin/CWindowControl.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

namespace gfx = platform::gfx;
using platform::resources::LoadString;

namespace {

CPropertyWndBase* s_propertyWnd = nullptr;

// Three headers without descriptions.
constexpr fields::RowGroup kWindowGroup{
    .label = res::kStrBarWindowGroup, .description = 0, .kind = fields::GroupKind::Header};
constexpr fields::RowGroup kImageGroup{
    .label = res::kStrBarImageGroup, .description = 0, .kind = fields::GroupKind::Header};
constexpr fields::RowGroup kBarGroup{
    .label = res::kStrBarGroup, .description = 0, .kind = fields::GroupKind::Header};

// The lock flag is not consulted: these rows are always read-only, the bar's never.
bool Always(const CColorRectElement&) { return true; }

}  // namespace

struct CColorRectElement::Fields {
    using Rows = fields::FieldTable<CColorRectElement, fields::NoRecord>;

    // The skin window's size and colour, shown only; the waiting image as it stands and its
    // picture's size, shown only; the bar's rectangle and colour.
    static const Rows& Table() {
        using E = CColorRectElement;
        using R = fields::NoRecord;
        using fields::On;
        static const Rows table = {
            fields::NumberField<E, R>{
                .value = {.get =
                              [](const E&) {
                                  return CurrentElementServices().GetWindowControl().GetWidth();
                              }},
                .label = res::kStrBarWindowWidthLabel,
                .description = res::kStrBarWindowWidthDescription,
                .group = &kWindowGroup,
                .readOnly = &Always},
            fields::NumberField<E, R>{
                .value = {.get =
                              [](const E&) {
                                  return CurrentElementServices().GetWindowControl().GetHeight();
                              }},
                .label = res::kStrBarWindowHeightLabel,
                .description = res::kStrBarWindowHeightDescription,
                .group = &kWindowGroup,
                .readOnly = &Always},
            fields::ColorField<E, R>{.value = {.get = [](const E&) { return kWindowColor; }},
                                     .label = res::kStrBarWindowColorLabel,
                                     .description = res::kStrBarWindowColorDescription,
                                     .group = &kWindowGroup,
                                     .readOnly = &Always},
            fields::PictureField<E, R>{.value = On<&E::GetImagePath, &E::SetImagePath>{},
                                       .label = res::kStrBarImageLabel,
                                       .description = res::kStrBarImageDescription,
                                       .empty = fields::EmptyShown::AsItIs,
                                       .display = CPropItem::kDisplayText,
                                       .group = &kImageGroup},
            fields::NumberField<E, R>{
                .value = {.get = [](const E& e) { return e.m_picture.GetWidth(); }},
                .label = res::kStrBarImageWidthLabel,
                .description = res::kStrBarImageWidthDescription,
                .group = &kImageGroup,
                .readOnly = &Always},
            fields::NumberField<E, R>{
                .value = {.get = [](const E& e) { return e.m_picture.GetHeight(); }},
                .label = res::kStrBarImageHeightLabel,
                .description = res::kStrBarImageHeightDescription,
                .group = &kImageGroup,
                .readOnly = &Always},
            fields::NumberField<E, R>{.value = On<&E::GetLeft, &E::SetLeft>{},
                                      .label = res::kStrBarXLabel,
                                      .description = res::kStrBarXDescription,
                                      .group = &kBarGroup},
            fields::NumberField<E, R>{.value = On<&E::GetTop, &E::SetTop>{},
                                      .label = res::kStrBarYLabel,
                                      .description = res::kStrBarYDescription,
                                      .group = &kBarGroup},
            fields::NumberField<E, R>{.value = On<&E::GetWidth, &E::SetWidth>{},
                                      .label = res::kStrBarWidthLabel,
                                      .description = res::kStrBarWidthDescription,
                                      .group = &kBarGroup},
            fields::NumberField<E, R>{.value = On<&E::GetHeight, &E::SetHeight>{},
                                      .label = res::kStrBarHeightLabel,
                                      .description = res::kStrBarHeightDescription,
                                      .group = &kBarGroup},
            fields::ColorField<E, R>{.value = On<&E::GetColor, &E::SetColor>{},
                                     .label = res::kStrBarColorLabel,
                                     .description = res::kStrBarColorDescription,
                                     .group = &kBarGroup},
        };
        return table;
    }
};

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
    fields::AddRows(*wnd, *this, Fields::Table(), nullptr, m_rows);
    wnd->EndUpdate(*this);
}

void CColorRectElement::ApplyProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd || !wnd->IsShowing(*this)) return;
    const Fields::Rows& table = Fields::Table();
    fields::ApplyRows(*this, table, m_rows);
    m_picture.LoadFileOrResource(m_imagePath, res::kLoadingWaitGif);
    fields::RowOf(table, m_rows, res::kStrBarImageWidthLabel)->SetInt(m_picture.GetWidth());
    fields::RowOf(table, m_rows, res::kStrBarImageHeightLabel)->SetInt(m_picture.GetHeight());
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
