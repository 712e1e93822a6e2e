#pragma once
// The compass's view editor (template 395): the linked panorama in a viewer of its own, turned
// with the mouse to the pan the tour starts at, beside the direction dialog that turns the
// compass on the map. The rules are CViewEditorCore's.
//
// A linked panorama the project does not hold leaves the viewer empty; OK still hands back the
// pan the viewer reports and the chosen direction. Made on the stack for one edit; the
// context's objects must outlive it. UI thread only.

#include "editor/properties/editors/ViewEditorRules.h"
#include "platform/ui/ModalServices.h"
#include "viewer/CPanoViewer.h"

#include <wx/dialog.h>

class CDirectionDlg;
class CPageContext;

class CViewEditorDlg : public wxDialog {
public:
    CViewEditorDlg(wxWindow* parent, const CPageContext& context, const ViewRequest& request);
    ~CViewEditorDlg() override;

    // The chosen pan (whole degrees) and direction; meaningful after wxID_OK.
    int GetPan() const { return static_cast<int>(m_choice.pan); }
    float GetAngle() const { return m_choice.angle; }
    const ViewChoice& GetChoice() const { return m_choice; }

    // For tests: the rules and the two panes.
    const CViewEditorCore& GetCore() const { return m_core; }
    CPanoViewer& GetViewer() { return m_viewer; }
    CDirectionDlg& GetDirectionDlg() { return *m_direction; }

private:
    void OnOk();

    CViewEditorCore m_core;
    CPanoViewer m_viewer;
    CDirectionDlg* m_direction = nullptr;
    ViewChoice m_choice;
    // The owner of owned boxes before the viewer registered this dialog, given back when it
    // goes.
    platform::ui::WindowHandle m_previousBoxOwner = nullptr;
};
