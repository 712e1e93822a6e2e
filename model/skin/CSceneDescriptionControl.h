#pragma once
// Places the area in which the published viewer shows the current scene's description text
// ("SceneDescription" in the skin document). 100 x 50 when created. See CTextAreaControl.

#include "model/skin/CTextAreaControl.h"
#include "model/skin/TabledControl.h"
#include "resources/ResourceIds.h"

#include "document/skin/CSceneDescriptionControlType.h"

class CSceneDescriptionControl final
    : public TabledControl<CSceneDescriptionControl, CSceneDescriptionControlType,
                           SkinNumbering::None, CTextAreaControl> {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 50;
    static constexpr unsigned kPositionDescription = res::kStrSceneDescriptionPositionDescription;
    static constexpr unsigned kSizeDescription = res::kStrSceneDescriptionSizeDescription;
    // SceneDescription: Position, Size (Height first), TextFont, TextColor.
    static constexpr auto kAddToSkinElement = &CSkinElementType::AddSceneDescription;

    CSceneDescriptionControl();

    bool Accept(CElementVisitor& visitor) override;

    // Font and text colour, in row order.
    static const FieldTable& GetFields();
};

extern template class TabledControl<CSceneDescriptionControl, CSceneDescriptionControlType,
                                    SkinNumbering::None, CTextAreaControl>;
