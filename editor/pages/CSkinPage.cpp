#include "editor/pages/CSkinPage.h"

#include "platform/Assert.h"

void CSkinPage::SelectButtonTool(int kind) {
    BV_ASSERT(kind >= 1 && kind <= 21, "button kinds are 1 to 21");
    m_tool = Tool::Button;
    m_buttonKind = kind;
}
