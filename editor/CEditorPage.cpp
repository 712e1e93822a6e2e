/*
 * Builds a page panel from its template and widens its heading with the frame. CreatePage must run
 * before LayoutPage can move the heading: it records the heading's template rectangle, which every
 * layout stretches afresh, so repeated layouts do not add up.
 */
#include "editor/CEditorPage.h"

#include "editor/CBannerStatic.h"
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
        // wxRect's right and bottom are the last pixels inside, while this rectangle's lie one
        // past: left 10 and width 100 give GetRight 109, so 110.
        const platform::gfx::Rect design{m_bannerDesign.GetLeft(), m_bannerDesign.GetTop(),
                                         m_bannerDesign.GetRight() + 1,
                                         m_bannerDesign.GetBottom() + 1};
        const platform::gfx::Rect r =
            shell::StretchRectByFrameExcess(design, excess, shell::Axes::Across);
        m_banner->SetSize(r.left, r.top, r.Width(), r.Height());
    }
}
