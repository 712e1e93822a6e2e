/*
 * Edits and draws a coloured bar whose settings pass through one table of fields. The table reads
 * the element through getters and, for editable rows, writes it back through setters;
 * ApplyProperties drives that write-back and then brings the picture, the size rows and the canvas
 * background into line with the new path. The order matters, because each of those steps uses what
 * the one before it stored. The window size rows come from the current element services instead of
 * the element.
 */
#include "model/dialog/CColorRectElement.h"

#include "model/CCanvasBase.h"
#include "model/CElementServices.h"
#include "model/CPropertyWndBase.h"
#include "model/property/FieldTable.h"
#include "model/property/TabledFigureBodies.h"
#include "model/skin/CWindowControl.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

namespace gfx = platform::gfx;
using platform::resources::LoadString;

namespace {

// One pointer serves all colour rectangles. The unnamed namespace keeps it apart from the variable
// of the same name behind the pop-up figures, so each class fills its own window. Replace it or
// set it to null before the window is destroyed, since nothing here notices that.
CPropertyWndBase* s_propertyWnd = nullptr;

// Three headers without descriptions.
constexpr fields::RowGroup kWindowGroup{
    .label = res::kStrBarWindowGroup, .description = 0, .kind = fields::GroupKind::Header};
// The field entries refer to these groups by address, so the groups need static storage to outlive
// the table.
constexpr fields::RowGroup kImageGroup{
    .label = res::kStrBarImageGroup, .description = 0, .kind = fields::GroupKind::Header};
constexpr fields::RowGroup kBarGroup{
    .label = res::kStrBarGroup, .description = 0, .kind = fields::GroupKind::Header};

// The lock flag is not consulted: these rows are always read-only, the bar's never.
bool Always(const CColorRectElement&) { return true; }

}  // namespace

// The header's extern declaration stops other sources from instantiating this base implicitly;
// this definition supplies its members, from the bodies included above.
template class TabledFigure<CColorRectElement, fields::NoRecord, CElement>;

const CColorRectElement::FieldTable& CColorRectElement::GetFields() {
    using E = CColorRectElement;
    using R = fields::NoRecord;
    using fields::On;
    // Built on the first call and shared by all elements, so no entry may hold on to one element:
    // the getters capture nothing and take the element as their argument. Entries with a getter
    // alone have nowhere to store an edit, which is why each of them is also marked read-only
    // through Always.
    static const FieldTable table = {
        fields::NumberField<E, R>{
            .value = {.get =
                          [](const E&) {
                              // The element is ignored. The size is asked for whenever the getter
                              // runs, so a resized skin window shows up the next time the rows are
                              // filled or refreshed, with no copy here to keep in step.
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

CColorRectElement::CColorRectElement() = default;

CColorRectElement::~CColorRectElement() = default;

void CColorRectElement::SetPropertyWnd(CPropertyWndBase* window) { s_propertyWnd = window; }

CPropertyWndBase* CColorRectElement::GetPropertyWnd() { return s_propertyWnd; }

std::string CColorRectElement::GetDisplayName() const {
    return LoadString(res::kStrProgressBarName);
}

void CColorRectElement::ApplyProperties() {
    // Once the window has been filled for another figure, the kept row pointers are dead, so this
    // test has to come before anything that touches the rows.
    if (!ShowingWnd()) return;
    ApplyFieldRows();
    // Must follow the row read-back, which stores the edited path in m_imagePath. The result is
    // not needed: a failed load leaves the holder empty, and the size getters then give 0 for both
    // rows.
    m_picture.LoadFileOrResource(m_imagePath, res::kLoadingWaitGif);
    // The picture's size rows show the new picture's.
    RefreshFieldRows();
    // The canvas is optional. Without one the element's own settings, picture and rows are already
    // up to date at this point.
    if (!m_canvas) return;
    // The canvas loads its background as a file only, so the default-image text shows none
    // there while the element holds the built-in picture.
    m_canvas->SetBackImage(m_imagePath);
    // Takes no path itself, so SetBackImage has to come first.
    m_canvas->LoadBackground();
}

std::unique_ptr<CFigure> CColorRectElement::CreateAt(int x, int y) const {
    // Starts from the member defaults, not from this element's settings: black, an empty image
    // path, no picture and no canvas. SetCanvas must be called on the new element before its
    // ApplyProperties can reach a background.
    auto element = std::make_unique<CColorRectElement>();
    element->SetBounds(x, y, 50, 50);
    return element;
}

// The colour goes directly into the call, so no brush or pen is selected and no state needs
// saving.
void CColorRectElement::Draw(gfx::DrawContext& dc) { dc.FillRect(GetRect(), m_color); }
