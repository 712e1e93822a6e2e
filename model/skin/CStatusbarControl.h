#pragma once
// Places the published viewer's status bar ("Statusbar" in the skin document). 100 x 20 when
// created. See CTextAreaControl.

#include "model/skin/CTextAreaControl.h"
#include "model/skin/TabledControl.h"
#include "resources/ResourceIds.h"

#include "document/skin/CStatusbarControlType.h"

class CStatusbarControl final : public TabledControl<CStatusbarControl, CStatusbarControlType,
                                                     SkinNumbering::None, CTextAreaControl> {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 20;
    static constexpr unsigned kPositionDescription = res::kStrStatusbarPositionDescription;
    static constexpr unsigned kSizeDescription = res::kStrStatusbarSizeDescription;
    // Statusbar: Position, Size (Height first), TextFont, TextColor.
    static constexpr auto kAddToSkinElement = &CSkinElementType::AddStatusbar;

    CStatusbarControl();

    bool Accept(CElementVisitor& visitor) override;

    // Font and text colour, in row order.
    static const FieldTable& GetFields();
};

extern template class TabledControl<CStatusbarControl, CStatusbarControlType, SkinNumbering::None,
                                    CTextAreaControl>;
