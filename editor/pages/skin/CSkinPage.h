#pragma once
// The skin page (template 132): the skin design surface with its toolbox. The page holds the
// skin canvas dialog over its placeholder 1007, stretched by the frame's excess; the dialog holds
// the window control and the canvas the element services answer, and edits the project's skin
// controls. The page keeps the current tool, which the command map sets: the selection tool, or
// a control kind to place once, after which the selection tool is current again.
//
// The properties window over placeholder 1017 follows the dialog's selection: every skin control
// fills it (registered for them all), the window control with nothing selected.
//
// Until the page is created from its template there is no dialog; choosing tools still works.

#include "editor/common/CEditorPage.h"
#include "editor/common/ToolKinds.h"
#include "project/CProject.h"
#include "resources/ResourceIds.h"

#include <memory>
#include <optional>

class CElementVisitor;
class CFigure;
class CPropertyWnd;
class CSkinCanvasDlg;

class CSkinPage : public CEditorPage {
public:
    explicit CSkinPage(const CPageContext& context)
        : CEditorPage(context, res::kSkinPageTemplate, res::kSkinPageBanner) {}
    ~CSkinPage() override;

    // The page's canvas dialog; a programmer error before the page was created.
    CSkinCanvasDlg& GetCanvasDlg() const;
    bool HasCanvasDlg() const { return m_canvasDlg != nullptr; }

    // The visitor each placed control accepts (the application's, which keeps the one-per-skin
    // flags); borrowed.
    void SetElementVisitor(CElementVisitor* visitor);

    // Makes the tool current through its own Select...Tool below.
    void SelectTool(shell::SkinTool tool);
    void SelectSelectionTool() { Choose(shell::SkinTool::Selection); }
    // The button tool with the kind (1..21).
    void SelectButtonTool(int kind);
    void SelectViewerTool() { Choose(shell::SkinTool::Viewer); }
    void SelectMapTool() { Choose(shell::SkinTool::Map); }
    void SelectImageTool() { Choose(shell::SkinTool::Image); }
    void SelectListboxTool() { Choose(shell::SkinTool::Listbox); }
    void SelectComboboxTool() { Choose(shell::SkinTool::Combobox); }
    void SelectThumbnailTool() { Choose(shell::SkinTool::Thumbnails); }
    void SelectAgentInfoTool() { Choose(shell::SkinTool::AgentInfo); }
    void SelectTextLinkTool() { Choose(shell::SkinTool::TextLink); }
    void SelectSceneDescriptionTool() { Choose(shell::SkinTool::SceneDescription); }
    void SelectStatusbarTool() { Choose(shell::SkinTool::StatusBar); }
    void SelectLabelTool() { Choose(shell::SkinTool::Label); }
    // Deselects every skin control and shows the window control's properties; nothing before
    // the page was created.
    void ResetSelection();

    // The properties window; null before the page was created.
    CPropertyWnd* GetPropertyWnd() const { return m_propertyWnd; }

    // The current tool; none while the button tool is current, whose kind ButtonKind() gives.
    std::optional<shell::SkinTool> CurrentTool() const { return m_tool; }
    // The button tool's kind (1..21) while it is current, else 0.
    int ButtonKind() const { return m_buttonKind; }

    void LayoutPage(const wxRect& rect, shell::FrameExcess excess) override;

protected:
    void OnPageCreated() override;

private:
    void Choose(shell::SkinTool tool);
    // After a control was placed: the selection tool again, pressed in the toolbox.
    void ReturnToSelectionTool();
    void CreatePropertyWnd();

    CSkinCanvasDlg* m_canvasDlg = nullptr;
    wxRect m_canvasDesign;
    CPropertyWnd* m_propertyWnd = nullptr;
    wxRect m_propertyWndDesign;
    CElementVisitor* m_visitor = nullptr;
    std::optional<shell::SkinTool> m_tool = shell::SkinTool::Selection;
    int m_buttonKind = 0;
};
