#include "editor/properties/editors/CViewEditorDlg.h"

#include "core/MessageBoxes.h"
#include "editor/common/CDirectionDlg.h"
#include "editor/common/CPageContext.h"
#include "platform/wx/WxGeometry.h"
#include "platform/wx/WxResources.h"
#include "resources/ResourceIds.h"

#include <wx/button.h>

CViewEditorDlg::CViewEditorDlg(wxWindow* parent, const CPageContext& context,
                               const ViewRequest& request)
    // The compass's place comes from its row, which holds it as the project stores it, also
    // while the map page fits its figures into the window.
    : m_core(context.Pages().GetMapImagePath(), request),
      m_choice{static_cast<double>(request.pan), request.angle} {
    bvwx::CreateDialog(*this, parent, res::kViewEditorTemplate);

    // The placeholders only mark the places; the viewer's window and the direction dialog
    // cover them.
    wxWindow& viewerPlace = bvwx::Control(*this, res::kViewEditorViewerPlaceholder);
    viewerPlace.Hide();
    m_previousBoxOwner = GetMessageBoxOwner();
    m_viewer.Create(static_cast<wxWindow*>(this), platform::gfx::FromWxRect(viewerPlace.GetRect()));
    m_viewer.SetIgnoreMouse(false);
    m_viewer.SetNavigationStripVisible(false);
    const CViewEditorCore& core = m_core;
    context.Shell().ShowSceneInViewer(
        request.scenePath, m_viewer, [&core](CViewerSceneInfo& scene) { core.AdjustScene(scene); });

    wxWindow& directionPlace = bvwx::Control(*this, res::kViewEditorDirectionPlaceholder);
    const wxRect directionRect = directionPlace.GetRect();
    directionPlace.Hide();
    const DirectionSetup setup = m_core.GetDirectionSetup();
    m_direction =
        new CDirectionDlg(setup.mapImage, setup.compassImage, setup.x, setup.y, setup.angle);
    m_direction->Create(this, directionRect);
    m_direction->Show();

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
}

CViewEditorDlg::~CViewEditorDlg() {
    // The viewer's window is a child of this dialog: it goes first, and boxes owned by the
    // dialog go back to the window that owned them before.
    platform::ui::WindowHandle top = nullptr;
    if (const platform::ui::Surface* surface = m_viewer.GetSurface())
        top = surface->GetTopLevelHandle();
    m_viewer.Destroy();
    if (top && ClearMessageBoxOwnerIf(top)) SetMessageBoxOwner(m_previousBoxOwner);
}

void CViewEditorDlg::OnOk() {
    m_choice = m_core.Ok(m_viewer.GetPan(), m_direction->GetAngle());
    EndModal(wxID_OK);
}
