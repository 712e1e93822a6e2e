/*
 * Shows the map area as a framed, filled box with its name, and describes its two colours in one
 * field table. The constructor takes the starting colours from that table, and Draw reads the
 * current ones on each call, so a changed colour needs no LoadPicture before the next drawing.
 */
#include "model/skin/CMapControl.h"

#include "model/CElementVisitor.h"
#include "model/skin/TabledControlBodies.h"
#include "platform/gfx/DrawContext.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

namespace gfx = platform::gfx;

template class TabledControl<CMapControl, CMapControlType>;

CMapControl::CMapControl() { SetInitialValues(); }

CMapControl::~CMapControl() = default;

const CMapControl::FieldTable& CMapControl::GetFields() {
    using M = CMapControl;
    using R = CMapControlType;
    using Color = fields::ColorField<M, R>;
    using fields::On;
    using fields::Stored;
    // The rows list the background first, but the record holds the border at position 0 and the
    // background at 1. Moving an entry changes the rows, not the record.
    static const FieldTable fields = {
        Color{.value = On<&M::GetBackColor, &M::SetBackColor>{},
              .stored = Stored<&R::GetBackColor, &R::AddBackColor>{},
              .label = res::kStrMapBackColorLabel,
              .description = res::kStrMapBackColorDescription,
              .initial = [] { return kDefaultBackColor; },
              .recordPosition = 1},
        Color{.value = On<&M::GetBorderColor, &M::SetBorderColor>{},
              .stored = Stored<&R::GetBorderColor, &R::AddBorderColor>{},
              .label = res::kStrMapBorderColorLabel,
              .description = res::kStrMapBorderColorDescription,
              .initial = [] { return kDefaultBorderColor; },
              .recordPosition = 0},
    };
    return fields;
}

bool CMapControl::Accept(CElementVisitor& visitor) { return visitor.VisitMapControl(this); }

std::string CMapControl::GetDisplayName() const {
    return platform::resources::LoadString(res::kStrMapControlName);
}

void CMapControl::Draw(gfx::DrawContext& dc) {
    DrawBorder(dc, m_borderColor);
    FillInside(dc, m_backColor);
    // Passes neither a text colour nor a font, since this control stores none of its own.
    DrawText(dc, gfx::text_align::kCenter, std::nullopt, GetDisplayName(), std::nullopt);
}
