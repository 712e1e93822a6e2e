#pragma once
// The application's element visitor: keeps, for each skin control kind of which a skin holds
// at most one, the flag that says the skin holds one. The skin creation tool visits it with
// each control it creates and the selection tool's delete with each control it removes, so
// each visit of such a kind flips that kind's flag and answers the new value; the command
// update handlers disable the kind's tool while the flag is set. Every other kind answers what
// the kind-mask visitor answers. The flags live in the tool-selection state, which a derived
// class names.

#include "editor/common/CToolState.h"
#include "model/CKindMaskVisitor.h"

namespace shell {

class CAppElementVisitor : public CElementVisitorTrue {
public:
    bool VisitViewerControl(CViewerControl* control) override;
    bool VisitThumbnailControl(CThumbnailControl* control) override;
    bool VisitTextLinkControl(CTextLinkControl* control) override;
    bool VisitStatusbarControl(CStatusbarControl* control) override;
    bool VisitSceneDescriptionControl(CSceneDescriptionControl* control) override;
    bool VisitMapControl(CMapControl* control) override;
    bool VisitListboxControl(CListboxControl* control) override;
    bool VisitLabelControl(CLabelControl* control) override;
    bool VisitImageControl(CImageControl* control) override;
    bool VisitComboboxControl(CComboboxControl* control) override;
    bool VisitWindowControl(CWindowControl* control) override;
    bool VisitButtonControl(CButtonControl* control) override;
    bool VisitAgentInfoControl(CAgentInfoControl* control) override;
    ~CAppElementVisitor() override = default;

protected:
    // The state whose one-per-skin flags the visits keep.
    virtual CToolState& UniqueControlFlags() = 0;

private:
    // Flips the kind's flag when the mask accepts the kind, answering the new value.
    bool Flip(bool accepted, UniqueControl kind);

    CKindMaskVisitor m_kindMask;
};

}  // namespace shell
