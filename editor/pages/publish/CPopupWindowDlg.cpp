/*
 * Lets the author set the look of the pop-up window on a live drawing. The constructor wires a
 * small drawing editor to a canvas, adds one figure that fills it, embeds a properties window and
 * copies the project's applet settings into the figure. From then on the figure holds the working
 * values, and the properties window edits them there. OnOk copies them back to the project, so a
 * cancelled dialog leaves it as it was.
 */
#include "editor/pages/publish/CPopupWindowDlg.h"

#include "editor/pages/publish/PublishDialogRules.h"
#include "editor/properties/CPropertyWnd.h"
#include "model/CElementServices.h"
#include "model/dialog/CPopupWindowFigure.h"
#include "model/skin/CWindowControl.h"
#include "platform/wx/WxGeometry.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "resources/ResourceIds.h"

void CSubDlgCanvas::Draw(platform::gfx::DrawContext& dc) {
    DrawBackground(dc);
    DrawFigures(dc);
}

CPopupWindowDlg::CPopupWindowDlg(wxWindow* parent, const CPageContext& context)
    : m_context(context),
      m_editor(context) {
    bvwx::CreateDialog(*this, parent, res::kPopupWindowTemplate);

    m_editor.SetDrawing(&m_drawing);
    m_editor.SetSurface(&m_surface);
    ConnectCanvas(m_editor, m_canvas, m_canvasWnd);
    m_editor.EnableDeleteKey(false);
    m_editor.EnableKeyboard(false);
    m_tool.SetDrawing(&m_drawing);
    m_editor.SetTool(&m_tool);

    // The drawing's rectangle is worked out from the placeholder's area and the size of the
    // designed skin window, so the canvas may be smaller than the area.
    const CWindowControl& window = CurrentElementServices().GetWindowControl();
    const publishui::PopupDrawing drawing = publishui::PopupWindowDrawing(
        platform::gfx::FromWxRect(bvwx::TakePlaceholder(*this, res::kPopupWindowDrawingArea)),
        {window.GetWidth(), window.GetHeight()});
    const platform::gfx::Rect& place = drawing.rect;
    m_canvasWnd.MoveTo(place.left, place.top, place.Width(), place.Height());
    m_canvasWnd.Create(static_cast<wxWindow*>(this));
    m_canvasWnd.Show();

    std::unique_ptr<CFigure> made = CPopupWindowFigure().CreateAt(0, 0);
    // This pointer is borrowed: ownership moves to the drawing a few lines below, and the figure
    // lives as long as the drawing keeps it.
    m_figure = static_cast<CPopupWindowFigure*>(made.get());
    m_figure->SetWidth(place.Width());
    m_figure->SetHeight(place.Height());
    // This flips the lock rather than setting it, so it must run just once on the new figure.
    m_figure->ToggleLock();
    m_drawing.Add(std::move(made));

    const wxRect propertiesPlace = bvwx::TakePlaceholder(*this, res::kPopupWindowPropertiesArea);
    m_properties = new CPropertyWnd();
    m_properties->SetGridEditor(&m_editor);
    m_properties->Create(this, propertiesPlace);
    m_properties->HideObjectSelector();
    m_properties->Show();
    // The figure class holds one properties window for all its figures. It has to be set before
    // the figure is selected and fills its rows; the destructor takes it back.
    CPopupWindowFigure::SetPropertyWnd(m_properties);
    const std::string name = m_figure->GetDisplayName();
    m_properties->AddObjectName(name);
    m_properties->SelectObjectName(name);

    const CAppletSettings& applet = m_context.Project().GetPublishSettings().applet;
    m_figure->SetBorderColor(applet.borderColor);
    m_figure->SetBorderDragColor(applet.borderDragColor);
    m_figure->SetTitleColor(applet.titleColor);
    m_figure->SetTitleDragColor(applet.titleDragColor);
    m_figure->SetCloseButtonImage(applet.closeButtonImage);
    m_figure->SetCloseButtonMOImage(applet.closeButtonMOImage);
    m_figure->SetCloseButtonMDImage(applet.closeButtonMDImage);
    // The pictures are loaded after the three image names are set, and the properties are filled
    // last, so that the grid shows the project's values and not the figure's initial ones.
    m_figure->LoadPicture();
    m_editor.Select(m_figure);
    m_figure->FillProperties();

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
}

// Members are destroyed before the wxDialog base deletes the child windows. Left to the base, the
// properties window would outlive the editor and the drawing it points to, so it is destroyed here
// while both still exist.
CPopupWindowDlg::~CPopupWindowDlg() {
    // The properties window goes with this dialog's children: no figure may fill it after.
    if (CPopupWindowFigure::GetPropertyWnd() == m_properties)
        CPopupWindowFigure::SetPropertyWnd(nullptr);
    // It borrows the editor and the figure's rows: it goes before them.
    m_properties->Destroy();
}

void CPopupWindowDlg::OnOk() {
    // An edit still open in the embedded grid belongs to the result.
    m_properties->GetCore().GetGrid().CommitInPlaceEdit();
    CAppletSettings& applet = m_context.Project().GetPublishSettings().applet;
    applet.borderColor = m_figure->GetBorderColor();
    applet.borderDragColor = m_figure->GetBorderDragColor();
    applet.titleColor = m_figure->GetTitleColor();
    applet.titleDragColor = m_figure->GetTitleDragColor();
    applet.closeButtonImage = m_figure->GetCloseButtonImage();
    applet.closeButtonMOImage = m_figure->GetCloseButtonMOImage();
    applet.closeButtonMDImage = m_figure->GetCloseButtonMDImage();
    EndModal(wxID_OK);
}
