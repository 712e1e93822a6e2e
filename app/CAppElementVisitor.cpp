/*
 * Hands each control to the kind-mask visitor and returns its answer, by way of Flip for the kinds
 * limited to one per skin. Text links, labels, images, windows and buttons bypass Flip, since no
 * flag is kept for them. Because a visit toggles the flag and does not look at the skin, creations
 * and removals must each cause exactly one visit; an extra one leaves the flag reversed until the
 * next.
 */
#include "app/CAppElementVisitor.h"

namespace shell {

bool CAppElementVisitor::Flip(bool accepted, UniqueControl kind) {
    // A refused kind stops at the &&, so its flag stays as it was. For an accepted viewer the
    // first visit answers true and the second false, so false does not by itself mean that the
    // control was refused.
    return accepted && UniqueControlFlags().ToggleUnique(kind);
}

bool CAppElementVisitor::VisitViewerControl(CViewerControl* control) {
    return Flip(m_kindMask.VisitViewerControl(control), UniqueControl::Viewer);
}

bool CAppElementVisitor::VisitThumbnailControl(CThumbnailControl* control) {
    return Flip(m_kindMask.VisitThumbnailControl(control), UniqueControl::Thumbnails);
}

bool CAppElementVisitor::VisitTextLinkControl(CTextLinkControl* control) {
    return m_kindMask.VisitTextLinkControl(control);
}

bool CAppElementVisitor::VisitStatusbarControl(CStatusbarControl* control) {
    return Flip(m_kindMask.VisitStatusbarControl(control), UniqueControl::StatusBar);
}

bool CAppElementVisitor::VisitSceneDescriptionControl(CSceneDescriptionControl* control) {
    return Flip(m_kindMask.VisitSceneDescriptionControl(control), UniqueControl::SceneDescription);
}

bool CAppElementVisitor::VisitMapControl(CMapControl* control) {
    return Flip(m_kindMask.VisitMapControl(control), UniqueControl::Map);
}

bool CAppElementVisitor::VisitListboxControl(CListboxControl* control) {
    return Flip(m_kindMask.VisitListboxControl(control), UniqueControl::Listbox);
}

bool CAppElementVisitor::VisitLabelControl(CLabelControl* control) {
    return m_kindMask.VisitLabelControl(control);
}

bool CAppElementVisitor::VisitImageControl(CImageControl* control) {
    return m_kindMask.VisitImageControl(control);
}

bool CAppElementVisitor::VisitComboboxControl(CComboboxControl* control) {
    return Flip(m_kindMask.VisitComboboxControl(control), UniqueControl::Combobox);
}

bool CAppElementVisitor::VisitWindowControl(CWindowControl* control) {
    return m_kindMask.VisitWindowControl(control);
}

bool CAppElementVisitor::VisitButtonControl(CButtonControl* control) {
    return m_kindMask.VisitButtonControl(control);
}

bool CAppElementVisitor::VisitAgentInfoControl(CAgentInfoControl* control) {
    return Flip(m_kindMask.VisitAgentInfoControl(control), UniqueControl::AgentInfo);
}

}  // namespace shell
