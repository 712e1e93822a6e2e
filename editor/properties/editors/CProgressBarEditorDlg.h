#pragma once
// The loading-screen editor (template 174): the skin window shrunk onto a small canvas with the
// waiting image as its background and the progress bar as the one figure, moved and resized
// with the mouse, beside an embedded properties window with the same settings as rows. OK hands
// back the waiting image, the bar's colour and its rectangle in window pixels
// (CLoadingScreenLayout converts). The editor's Delete key is off: the bar cannot be removed.
//
// Made on the stack for one edit; the context's objects must outlive it. UI thread only.

#include "editor/framework/CCanvasWnd.h"
#include "editor/framework/ValueCanvas.h"
#include "editor/properties/CValueEditors.h"
#include "editor/properties/editors/LoadingScreenLayout.h"
#include "model/CFigureList.h"
#include "model/skin/CWindowElement.h"

#include <wx/dialog.h>

class CColorRectElement;
class CPageContext;
class CPropertyWnd;

class CProgressBarEditorDlg : public wxDialog {
public:
    // window is the skin window's size W x H.
    CProgressBarEditorDlg(wxWindow* parent, const CPageContext& context,
                          const LoadingScreenFields& fields, platform::gfx::Size window);
    ~CProgressBarEditorDlg() override;

    // The edited loading screen; meaningful after wxID_OK.
    const LoadingScreenFields& GetResult() const { return m_result; }

    // For tests.
    CColorRectElement& GetBar() { return *m_bar; }
    CCanvasWnd& GetCanvasWindow() { return m_canvasWnd; }
    CPropertyWnd& GetPropertyWindow() { return *m_properties; }
    CValueCanvas& GetCanvas() { return m_canvas; }
    CValueCanvasEditor& GetEditor() { return m_editor; }
    const CLoadingScreenLayout& GetLayout() const { return m_layout; }
    // What OK hands back for the bar as it is now.
    LoadingScreenFields CurrentResult() const;

private:
    void OnOk();

    CValueCanvas m_canvas;
    CCanvasWnd m_canvasWnd{&m_canvas};
    CWindowElement m_surface{&m_canvasWnd};
    CFigureList m_drawing;
    CValueCanvasEditor m_editor;
    CValueSelectionTool m_tool;
    CColorRectElement* m_bar = nullptr;
    CPropertyWnd* m_properties = nullptr;
    CLoadingScreenLayout m_layout;
    LoadingScreenFields m_fields;
    LoadingScreenFields m_result;
};
