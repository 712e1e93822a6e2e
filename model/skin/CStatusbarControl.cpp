#include "model/skin/CStatusbarControl.h"

#include "model/CElementVisitor.h"
#include "resources/ResourceIds.h"

#include "document/skin/CStatusbarControlType.h"

namespace {

const CTextAreaControl::Texts kTexts{res::kStrStatusbarName,
                                     res::kStrStatusbarPositionDescription,
                                     res::kStrStatusbarSizeDescription,
                                     res::kStrStatusbarFontLabel,
                                     res::kStrStatusbarFontDescription,
                                     res::kStrStatusbarColorLabel,
                                     res::kStrStatusbarColorDescription};

}  // namespace

CStatusbarControl::CStatusbarControl() : CTextAreaControl(kTexts) {}

bool CStatusbarControl::Accept(CElementVisitor& visitor) {
    return visitor.VisitStatusbarControl(this);
}

std::unique_ptr<CFigure> CStatusbarControl::CreateAt(int x, int y) const {
    auto control = std::make_unique<CStatusbarControl>();
    control->SetBounds(x, y, kDefaultWidth, kDefaultHeight);
    return control;
}

CSkinElementType CStatusbarControl::ExportSkinElement(const std::string&) const {
    CStatusbarControlType record;
    ExportInto(record);
    CSkinElementType element;
    element.AddStatusbar(record);
    return element;
}
