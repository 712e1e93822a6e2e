/*
 * Builds a page hidden from its template, stretches its heading to the frame and keeps a hidden
 * page out of idle processing. CreatePage stores the heading's rectangle before the page's own
 * hook runs, so the hook cannot alter the base for later layouts.
 */
#include "editor/common/CEditorPage.h"

#include "editor/common/CBannerStatic.h"
#include "platform/wx/WxGeometry.h"
#include "platform/wx/WxResources.h"

CEditorPage::CEditorPage(const CPageContext& context, unsigned templateId, int bannerId)
    : m_context(context),
      m_templateId(templateId),
      m_bannerId(bannerId) {}

void CEditorPage::CreatePage(wxWindow* parent) {
    bvwx::CreatePanel(*this, parent, m_templateId);
    Hide();
    m_banner = &CBannerStatic::Subclass(*this, m_bannerId);
    m_bannerDesign = m_banner->GetRect();
    OnPageCreated();
}

void CEditorPage::LayoutPage(const wxRect& rect, shell::FrameExcess excess) {
    SetSize(rect);
    if (m_banner) {
        m_banner->SetSize(platform::gfx::ToWxRect(shell::StretchRectByFrameExcess(
            platform::gfx::FromWxRect(m_bannerDesign), excess, shell::Axes::Across)));
    }
}

// False for a hidden page also tells the toolkit that it wants no further idle events.
bool CEditorPage::SendIdleEvents(wxIdleEvent& event) {
    return IsShown() && wxPanel::SendIdleEvents(event);
}
