/*
 * Walks the skin's controls and collects which one-per-skin kinds occur. Each figure accepts a
 * visitor whose overrides answer for eight control types by storing a kind; the loop then adds
 * that kind to a set that starts empty. The result depends on the list alone, so an empty list
 * gives an empty set.
 */
#include "projectio/UniqueControlFlags.h"

#include "model/CElementVisitor.h"
#include "model/CFigureList.h"

#include <optional>

namespace {

// Tells which one-per-skin kind a control is, if any.
class UniqueKindVisitor : public CElementVisitorTrue {
public:
    std::optional<UniqueControl> kind;

    bool VisitViewerControl(CViewerControl*) override { return Found(UniqueControl::Viewer); }
    bool VisitThumbnailControl(CThumbnailControl*) override {
        return Found(UniqueControl::Thumbnails);
    }
    bool VisitStatusbarControl(CStatusbarControl*) override {
        return Found(UniqueControl::StatusBar);
    }
    bool VisitSceneDescriptionControl(CSceneDescriptionControl*) override {
        return Found(UniqueControl::SceneDescription);
    }
    bool VisitMapControl(CMapControl*) override { return Found(UniqueControl::Map); }
    bool VisitListboxControl(CListboxControl*) override { return Found(UniqueControl::Listbox); }
    bool VisitComboboxControl(CComboboxControl*) override { return Found(UniqueControl::Combobox); }
    bool VisitAgentInfoControl(CAgentInfoControl*) override {
        return Found(UniqueControl::AgentInfo);
    }

private:
    bool Found(UniqueControl found) {
        kind = found;
        return true;
    }
};

}  // namespace

namespace projectio {

CUniqueControlSet RecomputeUniqueControlFlags(const CFigureList& skinControls) {
    CUniqueControlSet kinds;
    for (int i = 0; i < skinControls.GetCount(); ++i) {
        // A new visitor for each figure starts with no kind, so a figure that none of the
        // overrides answers for adds nothing.
        UniqueKindVisitor visitor;
        skinControls.GetAt(i)->Accept(visitor);
        if (visitor.kind) kinds.Add(*visitor.kind);
    }
    return kinds;
}

}  // namespace projectio
