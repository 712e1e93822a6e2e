/*
 * Routes a tool value to its Select...Tool method and keeps the button tool apart from the rest.
 * The page is in one of two states: m_tool holds a value and m_buttonKind is 0, or m_tool is empty
 * and m_buttonKind holds the kind.
 */
#include "editor/pages/CSkinPage.h"

#include "platform/Assert.h"

// A value without a case falls out of the switch and leaves the current tool as it was.
void CSkinPage::SelectTool(shell::SkinTool tool) {
    switch (tool) {
        case shell::SkinTool::Selection:
            SelectSelectionTool();
            return;
        case shell::SkinTool::Viewer:
            SelectViewerTool();
            return;
        case shell::SkinTool::Map:
            SelectMapTool();
            return;
        case shell::SkinTool::Image:
            SelectImageTool();
            return;
        case shell::SkinTool::Listbox:
            SelectListboxTool();
            return;
        case shell::SkinTool::Combobox:
            SelectComboboxTool();
            return;
        case shell::SkinTool::Thumbnails:
            SelectThumbnailTool();
            return;
        case shell::SkinTool::AgentInfo:
            SelectAgentInfoTool();
            return;
        case shell::SkinTool::TextLink:
            SelectTextLinkTool();
            return;
        case shell::SkinTool::SceneDescription:
            SelectSceneDescriptionTool();
            return;
        case shell::SkinTool::StatusBar:
            SelectStatusbarTool();
            return;
        case shell::SkinTool::Label:
            SelectLabelTool();
            return;
    }
}

void CSkinPage::SelectButtonTool(int kind) {
    BV_ASSERT(kind >= 1 && kind <= 21, "button kinds are 1 to 21");
    // Choose undoes both assignments at once when another tool is picked.
    m_tool.reset();
    m_buttonKind = kind;
}
