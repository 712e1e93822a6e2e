/*
 * Supplies the status bar's placeholder name, field table and visitor call; the text area base
 * holds the font and colour and draws them.
 */
#include "model/skin/CStatusbarControl.h"

#include "model/CElementVisitor.h"
#include "model/skin/ControlFields.h"
#include "model/skin/TabledControlBodies.h"
#include "resources/ResourceIds.h"

template class TabledControl<CStatusbarControl, CStatusbarControlType, SkinNumbering::None,
                             CTextAreaControl>;

CStatusbarControl::CStatusbarControl() : TabledControl(res::kStrStatusbarName) {
    // Has to come before LoadPicture, which would otherwise make the font from a descriptor
    // without its initial values.
    SetInitialValues();
    LoadPicture();
}

const CStatusbarControl::FieldTable& CStatusbarControl::GetFields() {
    static const FieldTable fields =
        skinfields::TextAreaFields<CStatusbarControl, CStatusbarControlType>(
            res::kStrStatusbarFontLabel, res::kStrStatusbarFontDescription,
            res::kStrStatusbarColorLabel, res::kStrStatusbarColorDescription);
    return fields;
}

bool CStatusbarControl::Accept(CElementVisitor& visitor) {
    return visitor.VisitStatusbarControl(this);
}
