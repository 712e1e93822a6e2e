#include "model/skin/CSceneDescriptionControl.h"

#include "model/CElementVisitor.h"
#include "resources/ResourceIds.h"

#include "document/skin/CSceneDescriptionControlType.h"

namespace {

const CTextAreaControl::Texts kTexts{res::kStrSceneDescriptionName,
                                     res::kStrSceneDescriptionPositionDescription,
                                     res::kStrSceneDescriptionSizeDescription,
                                     res::kStrSceneDescriptionFontLabel,
                                     res::kStrSceneDescriptionFontDescription,
                                     res::kStrSceneDescriptionColorLabel,
                                     res::kStrSceneDescriptionColorDescription};

}  // namespace

CSceneDescriptionControl::CSceneDescriptionControl() : CTextAreaControl(kTexts) {}

bool CSceneDescriptionControl::Accept(CElementVisitor& visitor) {
    return visitor.VisitSceneDescriptionControl(this);
}

std::unique_ptr<CFigure> CSceneDescriptionControl::CreateAt(int x, int y) const {
    auto control = std::make_unique<CSceneDescriptionControl>();
    control->SetBounds(x, y, kDefaultWidth, kDefaultHeight);
    return control;
}

CSkinElementType CSceneDescriptionControl::ExportSkinElement(const std::string&) const {
    CSceneDescriptionControlType record;
    ExportInto(record);
    CSkinElementType element;
    element.AddSceneDescription(record);
    return element;
}
