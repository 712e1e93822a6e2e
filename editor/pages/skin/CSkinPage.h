#pragma once
// The skin page (template 132): the skin design surface with its tool strip. Down the left the
// strip shows the controls toolbar or the buttons toolbox, switched by the header buttons 1019
// and 1018; the skin canvas dialog lies over placeholder 1007 under heading 1238; the properties
// window over placeholder 1017 on the right, with the splitter 1143 between them. The canvas,
// its heading and the strip grow with the frame's excess, the properties window and the
// splitter keep to the right edge. The dialog holds the window control and the canvas the
// element services answer, and edits the project's skin controls. The page keeps the current
// tool, which the command map sets: the selection tool, or a control kind to place once, after
// which the selection tool is current again.
//
// The properties window follows the dialog's selection: every skin control fills it (registered
// for them all), the window control with nothing selected. Dragging the splitter moves the
// boundary between canvas and properties window, from 350 pixels left to 80 pixels right of
// its first place; the offset stays through later frame resizes.
//
// Until the page is created from its template there is no dialog; choosing tools still works.

#include "editor/common/CEditorPage.h"
#include "editor/common/ToolKinds.h"
#include "editor/properties/CDragSourceCtrl.h"
#include "project/CProject.h"
#include "resources/ResourceIds.h"

#include <memory>
#include <optional>

class CBannerStatic;
class CDragSourceWnd;
class CElementVisitor;
class CFigure;
class CPropertyWnd;
class CSkinCanvasDlg;
class CSkinToolbar;
class CSkinToolbox;
class wxButton;

class CSkinPage : public CEditorPage {
public:
    // How far the splitter reaches from its first place, left and right.
    static constexpr int kSplitterReachLeft = 350;
    static constexpr int kSplitterReachRight = 80;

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

    // Header 1019: the controls toolbar shows, the toolbox hides, header 1018 goes back home
    // below the strip; the canvas takes the keyboard.
    void OnShowControls();
    // Header 1018: it moves directly below header 1019, the toolbox shows below it, the
    // toolbar hides; the canvas takes the keyboard.
    void OnShowButtons();
    // The splitter moved by the offset (right positive): the canvas and its heading end that
    // much further right, the properties window begins there, an open edit of the grid is
    // committed first.
    void OnSplitterMoved(int offset);
    // Sum of the splitter's moves so far.
    int GetSplitterOffset() const { return m_splitterOffset; }

    // Null before the page was created.
    CSkinToolbar* GetToolbar() const { return m_toolbar; }
    CSkinToolbox* GetToolbox() const { return m_toolbox; }
    CDragSourceWnd* GetSplitterWindow() const { return m_splitterWnd; }
    const CDragSourceCtrl& GetSplitter() const { return m_splitter; }
    wxWindow* GetCanvasBanner() const;
    wxButton* GetButtonsHeader() const { return m_buttonsHeader; }
    wxButton* GetControlsHeader() const { return m_controlsHeader; }

protected:
    void OnPageCreated() override;

private:
    // Every control where the design, the frame's excess and the splitter's offset put it.
    void Arrange();
    void CreateToolStrip();
    void CreateSplitter();

    void Choose(shell::SkinTool tool);
    // After a control was placed: the selection tool again, pressed in the toolbox.
    void ReturnToSelectionTool();
    void CreatePropertyWnd();

    CBannerStatic* m_canvasBanner = nullptr;
    wxRect m_canvasBannerDesign;
    CSkinToolbar* m_toolbar = nullptr;
    CSkinToolbox* m_toolbox = nullptr;
    wxRect m_stripDesign;
    wxButton* m_buttonsHeader = nullptr;
    wxRect m_buttonsHeaderDesign;
    wxButton* m_controlsHeader = nullptr;
    CDragSourceCtrl m_splitter;
    CDragSourceWnd* m_splitterWnd = nullptr;
    wxRect m_splitterDesign;
    int m_splitterDesignMiddle = 0;
    int m_splitterOffset = 0;
    shell::FrameExcess m_excess{};
    CSkinCanvasDlg* m_canvasDlg = nullptr;
    wxRect m_canvasDesign;
    CPropertyWnd* m_propertyWnd = nullptr;
    wxRect m_propertyWndDesign;
    CElementVisitor* m_visitor = nullptr;
    std::optional<shell::SkinTool> m_tool = shell::SkinTool::Selection;
    int m_buttonKind = 0;
};
