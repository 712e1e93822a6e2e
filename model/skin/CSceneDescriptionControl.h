#pragma once
// Places the area in which the published viewer shows the current scene's description text
// ("SceneDescription" in the skin document). 100 x 50 when created. See CTextAreaControl.

#include "model/skin/CTextAreaControl.h"

class CSceneDescriptionControl final : public CTextAreaControl {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 50;

    CSceneDescriptionControl();

    bool Accept(CElementVisitor& visitor) override;
    std::unique_ptr<CFigure> CreateAt(int x, int y) const override;
    CSkinElementType ExportSkinElement(const std::string& documentPath) const override;
};
