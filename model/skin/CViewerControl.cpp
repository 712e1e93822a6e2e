/*
 * Draws the skin's viewer area and applies its two settings, a background colour and a mask image.
 * The mask lives as a path and as a picture decoded from it: the table's setter changes the path
 * only, and LoadPicture has to follow before Draw or the size rule sees the new mask.
 */
#include "model/skin/CViewerControl.h"

#include "model/CElementVisitor.h"
#include "model/CPropertyWndBase.h"
#include "model/skin/TabledControlBodies.h"
#include "platform/gfx/DrawContext.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

namespace gfx = platform::gfx;
using platform::resources::LoadString;

// The one instantiation behind the header's extern declaration.
template class TabledControl<CViewerControl, CViewerControlType>;

CViewerControl::CViewerControl() { SetInitialValues(); }

CViewerControl::~CViewerControl() = default;

const CViewerControl::FieldTable& CViewerControl::GetFields() {
    using V = CViewerControl;
    using R = CViewerControlType;
    using fields::On;
    using fields::Stored;
    // Here row order and record order agree, so recordPosition simply counts up.
    static const FieldTable fields = {
        fields::ColorField<V, R>{.value = On<&V::GetBackColor, &V::SetBackColor>{},
                                 .stored = Stored<&R::GetBackColor, &R::AddBackColor>{},
                                 .label = res::kStrViewerBackColorLabel,
                                 .description = res::kStrViewerBackColorDescription,
                                 .initial = [] { return kDefaultBackColor; },
                                 .recordPosition = 0},
        fields::PictureField<V, R>{.value = On<&V::GetMaskImage, &V::SetMaskImage>{},
                                   .stored = Stored<&R::GetMaskImage, &R::AddMaskImage>{},
                                   .label = res::kStrMaskImageLabel,
                                   .description = res::kStrMaskImageDescription,
                                   .empty = fields::EmptyShown::AsDefaultText,
                                   .display = CPropItem::kDisplayTextOrFont,
                                   .recordPosition = 1},
    };
    return fields;
}

// Runs for an empty path too; Draw and ApplyProperties ask IsValid instead of looking at the path.
void CViewerControl::LoadPicture() { m_maskPicture.LoadFromFile(m_maskImage); }

bool CViewerControl::Accept(CElementVisitor& visitor) { return visitor.VisitViewerControl(this); }

std::string CViewerControl::GetDisplayName() const {
    return LoadString(res::kStrViewerControlName);
}

void CViewerControl::ApplyProperties() {
    CPropertyWndBase* wnd = ShowingWnd();
    if (!wnd) return;
    // Kept before ApplyFieldRows overwrites the path, as it is the only way to tell a new mask
    // from the same one applied again.
    const std::string previous = m_maskImage;
    ApplyPlacementRows();
    ApplyFieldRows();
    LoadPicture();
    // A newly chosen mask sets the size, locked or not; the same mask again keeps a size the
    // user typed since.
    if (m_maskPicture.IsValid() && m_maskImage != previous)
        TakeSize(m_maskPicture.GetWidth(), m_maskPicture.GetHeight(), *wnd);
}

// A mask that did not load is treated like no mask, so the area still gets its frame.
void CViewerControl::Draw(gfx::DrawContext& dc) {
    if (m_maskPicture.IsValid()) {
        FillBounds(dc, m_backColor);
        DrawPicture(dc, m_maskPicture, COlePicture::Stretch::No);
    } else {
        DrawBorder(dc, std::nullopt);
        FillInside(dc, m_backColor);
    }
    DrawText(dc, gfx::text_align::kCenter, std::nullopt, GetDisplayName(), std::nullopt);
}
