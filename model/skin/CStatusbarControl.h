#pragma once
// Places the published viewer's status bar ("Statusbar" in the skin document). 100 x 20 when
// created. See CTextAreaControl.

#include "model/skin/CTextAreaControl.h"

class CStatusbarControl final : public CTextAreaControl {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 20;

    CStatusbarControl();

    bool Accept(CElementVisitor& visitor) override;
    std::unique_ptr<CFigure> CreateAt(int x, int y) const override;
    CSkinElementType ExportSkinElement(const std::string& documentPath) const override;
};
