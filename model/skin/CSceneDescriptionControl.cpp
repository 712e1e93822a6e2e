/*
 * Supplies the scene description's placeholder name, field table and visitor call, while the text
 * area base holds the font and colour and does the drawing. The string id given to the constructor
 * is what the base later loads as the display name and draws.
 */
#include "model/skin/CSceneDescriptionControl.h"

#include "model/CElementVisitor.h"
#include "model/skin/ControlFields.h"
#include "model/skin/TabledControlBodies.h"
#include "resources/ResourceIds.h"

template class TabledControl<CSceneDescriptionControl, CSceneDescriptionControlType,
                             SkinNumbering::None, CTextAreaControl>;

CSceneDescriptionControl::CSceneDescriptionControl()
    : TabledControl(res::kStrSceneDescriptionName) {
    // The order matters: LoadPicture makes the font from the descriptor that the initial values
    // have just filled in.
    SetInitialValues();
    LoadPicture();
}

const CSceneDescriptionControl::FieldTable& CSceneDescriptionControl::GetFields() {
    static const FieldTable fields =
        skinfields::TextAreaFields<CSceneDescriptionControl, CSceneDescriptionControlType>(
            res::kStrSceneDescriptionFontLabel, res::kStrSceneDescriptionFontDescription,
            res::kStrSceneDescriptionColorLabel, res::kStrSceneDescriptionColorDescription);
    return fields;
}

bool CSceneDescriptionControl::Accept(CElementVisitor& visitor) {
    return visitor.VisitSceneDescriptionControl(this);
}
