#pragma once
// The skin page (template 132): the skin design surface with its toolbox. Until the skin
// canvas dialog exists the page shows its template, keeps the current tool, which the command
// map sets, and holds the skin's surface without windows: the window control at 400 x 300 and
// the skin canvas over the project's skin controls.

#include "editor/CEditorPage.h"
#include "editor/CSkinSurface.h"
#include "editor/ToolKinds.h"
#include "project/CProject.h"
#include "resources/ResourceIds.h"

#include <optional>

class CSkinPage : public CEditorPage {
public:
    explicit CSkinPage(const CPageContext& context)
        : CEditorPage(context, res::kSkinPageTemplate, res::kSkinPageBanner),
          m_surface(context.Project().GetSkinControls()) {}

    // The skin window and canvas. FIXME: the skin canvas dialog will hold them.
    CSkinSurface& GetSurface() { return m_surface; }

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
    // Deselects every skin control. FIXME: the design surface with its selection is missing.
    void ResetSelection() {}

    // The current tool; none while the button tool is current, whose kind ButtonKind() gives.
    std::optional<shell::SkinTool> CurrentTool() const { return m_tool; }
    // The button tool's kind (1..21) while it is current, else 0.
    int ButtonKind() const { return m_buttonKind; }

private:
    void Choose(shell::SkinTool tool) {
        m_tool = tool;
        m_buttonKind = 0;
    }

    CSkinSurface m_surface;
    std::optional<shell::SkinTool> m_tool = shell::SkinTool::Selection;
    int m_buttonKind = 0;
};
