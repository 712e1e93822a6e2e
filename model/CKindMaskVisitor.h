#pragma once
// False exactly for the four skin control kinds the skin document holds as sets (text link,
// label, image, button), true for every other kind, the scene hotspots included. The skin
// selection tool greys Copy while it accepts a selected figure, and the application combines
// it with its own visitor to keep the one-per-skin flags.

#include "model/CElementVisitor.h"

class CKindMaskVisitor : public CElementVisitorTrue {
public:
    bool VisitTextLinkControl(CTextLinkControl*) override { return false; }
    bool VisitLabelControl(CLabelControl*) override { return false; }
    bool VisitImageControl(CImageControl*) override { return false; }
    bool VisitButtonControl(CButtonControl*) override { return false; }
};
