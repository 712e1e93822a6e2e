/*
 * Edits a loading screen as a bar figure on a scaled canvas, with a properties window showing the
 * bar's rows. The constructor connects editor, canvas and tool, turns the incoming fields into the
 * bar and fills the window. OnOk turns the bar back into fields; until then the result equals the
 * fields passed in.
 */
#include "editor/properties/editors/CProgressBarEditorDlg.h"

#include "editor/common/CPageContext.h"
#include "editor/properties/CPropertyWnd.h"
#include "model/dialog/CColorRectElement.h"
#include "platform/wx/WxGeometry.h"
#include "platform/wx/WxResources.h"
#include "resources/ResourceIds.h"

#include <wx/button.h>

CProgressBarEditorDlg::CProgressBarEditorDlg(wxWindow* parent, const CPageContext& context,
                                             const LoadingScreenFields& fields,
                                             platform::gfx::Size window)
    : m_editor(context),
      m_layout({0, 0, 1, 1}, window),
      m_fields(fields),
      m_result(fields) {
    bvwx::CreateDialog(*this, parent, res::kLoadingScreenTemplate);

    // m_bar points into the drawing without owning the figure, so the bar must not be deleted
    // while the dialog is open.
    m_editor.EnableDeleteKey(false);
    m_editor.SetDrawing(&m_drawing);
    m_editor.SetSurface(&m_surface);
    ConnectCanvas(m_editor, m_canvas, m_canvasWnd);
    m_tool.SetDrawing(&m_drawing);
    m_editor.SetTool(&m_tool);

    // Replaces the 1 by 1 layout from the initializer list, as the placeholder's rectangle is
    // known only once the template is loaded.
    m_layout = CLoadingScreenLayout(platform::gfx::FromWxRect(bvwx::TakePlaceholder(
                                        *this, res::kLoadingScreenCanvasPlaceholder)),
                                    window);
    const platform::gfx::Rect place = m_layout.GetCanvasRect();
    m_canvasWnd.MoveTo(place.left, place.top, place.Width(), place.Height());
    m_canvasWnd.Create(static_cast<wxWindow*>(this));
    m_canvasWnd.Show();
    m_canvas.SetScale(static_cast<float>(m_layout.GetScale()));

    const platform::gfx::Rect bar = m_layout.OpenBar(fields);
    std::unique_ptr<CFigure> made = CColorRectElement().CreateAt(bar.left, bar.top);
    // The pointer is taken before ownership moves to the drawing.
    m_bar = static_cast<CColorRectElement*>(made.get());
    m_drawing.Add(std::move(made));
    m_bar->SetWidth(bar.Width());
    m_bar->SetHeight(bar.Height());
    m_bar->SetColor(fields.waitingColor);
    m_bar->SetImagePath(fields.waitingImage);
    m_bar->GetPicture().LoadFileOrResource(fields.waitingImage, res::kLoadingWaitGif);
    m_canvas.SetBackImage(fields.waitingImage);
    m_canvas.LoadBackground();
    m_bar->SetCanvas(&m_canvas);

    const wxRect propertiesPlace =
        bvwx::TakePlaceholder(*this, res::kLoadingScreenPropertiesPlaceholder);
    m_properties = new CPropertyWnd();
    m_properties->SetGridEditor(&m_editor);
    m_properties->Create(this, propertiesPlace);
    m_properties->HideObjectSelector();
    // The window is registered for the class, not for one bar, and must be set before
    // FillProperties below; the destructor takes it back.
    CColorRectElement::SetPropertyWnd(m_properties);
    m_properties->AddObjectName(m_bar->GetDisplayName());
    m_properties->SelectObjectName(m_bar->GetDisplayName());
    m_bar->FillProperties();
    m_editor.ClearSelection();
    m_editor.Select(m_bar);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
}

// C++ destroys members before the wxWidgets base deletes child windows, so the properties window
// must be destroyed here, while the members it uses still exist.
CProgressBarEditorDlg::~CProgressBarEditorDlg() {
    // The bar's properties window goes with this dialog's children: nobody may fill it after.
    if (CColorRectElement::GetPropertyWnd() == m_properties)
        CColorRectElement::SetPropertyWnd(nullptr);
    // It borrows the editor and the bar's rows: it goes before them. The canvas window's
    // surface goes with its owner, the member below.
    m_properties->Destroy();
}

// The layout takes edges, not sizes: a left of 10 and a width of 200 give a right of 210. Colour
// and image do not depend on the scale and are copied.
LoadingScreenFields CProgressBarEditorDlg::CurrentResult() const {
    LoadingScreenFields result =
        m_layout.Ok({m_bar->GetLeft(), m_bar->GetTop(), m_bar->GetLeft() + m_bar->GetWidth(),
                     m_bar->GetTop() + m_bar->GetHeight()});
    result.waitingColor = m_bar->GetColor();
    result.waitingImage = m_bar->GetImagePath();
    return result;
}

void CProgressBarEditorDlg::OnOk() {
    // An edit still open in the embedded grid belongs to the result.
    m_properties->GetCore().GetGrid().CommitInPlaceEdit();
    // Stored before EndModal, so the result is ready when the modal call returns.
    m_result = CurrentResult();
    EndModal(wxID_OK);
}
