#pragma once
// The skin page (template 132): the skin design surface with its toolbox. Until the skin
// design surface exists the page shows its template and keeps the current tool, which the
// command map sets.

#include "editor/CEditorPage.h"

class CSkinPage : public CEditorPage {
public:
    enum class Tool {
        Selection,
        Viewer,
        Map,
        Image,
        Listbox,
        Combobox,
        Thumbnail,
        AgentInfo,
        TextLink,
        SceneDescription,
        Statusbar,
        Label,
        Button,
    };

    CSkinPage() : CEditorPage(132, 1201) {}

    void SelectSelectionTool() { m_tool = Tool::Selection; }
    // The button tool with the kind (1..21).
    void SelectButtonTool(int kind);
    void SelectViewerTool() { m_tool = Tool::Viewer; }
    void SelectMapTool() { m_tool = Tool::Map; }
    void SelectImageTool() { m_tool = Tool::Image; }
    void SelectListboxTool() { m_tool = Tool::Listbox; }
    void SelectComboboxTool() { m_tool = Tool::Combobox; }
    void SelectThumbnailTool() { m_tool = Tool::Thumbnail; }
    void SelectAgentInfoTool() { m_tool = Tool::AgentInfo; }
    void SelectTextLinkTool() { m_tool = Tool::TextLink; }
    void SelectSceneDescriptionTool() { m_tool = Tool::SceneDescription; }
    void SelectStatusbarTool() { m_tool = Tool::Statusbar; }
    void SelectLabelTool() { m_tool = Tool::Label; }
    // Deselects every skin control. FIXME: the design surface with its selection is missing.
    void ResetSelection() {}

    Tool CurrentTool() const { return m_tool; }
    int ButtonKind() const { return m_buttonKind; }

private:
    Tool m_tool = Tool::Selection;
    int m_buttonKind = 0;
};
