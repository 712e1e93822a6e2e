/*
 * Shows an address or a preview page in a browser pane that is replaced on each navigation. Both
 * ways in meet in NavigateServing, which notes the request, drops the old pane and builds the next
 * over the placeholder. The rectangle captured at page creation and the last frame excess fix
 * where both controls sit.
 */
#include "app/CHtmlPreviewPage.h"

#include "app/CHtmlViewer.h"
#include "app/PreviewScheme.h"
#include "core/FileHelpers.h"
#include "platform/wx/WxGeometry.h"
#include "platform/wx/WxResources.h"
#include "resources/ResourceIds.h"

#include <utility>

CHtmlPreviewPage::~CHtmlPreviewPage() { ReleaseView(); }

void CHtmlPreviewPage::OnPageCreated() {
    m_placeholderDesign = bvwx::Control(*this, res::kHtmlPageBrowserPlaceholder).GetRect();
}

void CHtmlPreviewPage::LayoutPage(const wxRect& rect, shell::FrameExcess excess) {
    CEditorPage::LayoutPage(rect, excess);
    m_excess = excess;
    // A preview is shown while the page is hidden and placed for the frame only when it shows,
    // and the frame changes size after that too: the browser follows its placeholder each time.
    PlaceBrowser();
}

void CHtmlPreviewPage::PlaceBrowser() {
    // Stretching starts from the design rectangle, not the current one, so repeated layouts do not
    // add the excess twice.
    const wxRect place = platform::gfx::ToWxRect(shell::StretchRectByFrameExcess(
        platform::gfx::FromWxRect(m_placeholderDesign), m_excess, shell::Axes::Both));
    bvwx::Control(*this, res::kHtmlPageBrowserPlaceholder).SetSize(place);
    if (m_view) m_view->SetSize(place);
}

const std::string& CHtmlPreviewPage::GetAddress() const { return m_address; }

void CHtmlPreviewPage::Navigate(const std::string& address) { NavigateServing(address, {}); }

void CHtmlPreviewPage::ShowPreview(const std::string& pagePath) {
    NavigateServing(shell::PreviewAddress(GetFileName(pagePath)), GetFolderPath(pagePath));
}

void CHtmlPreviewPage::NavigateServing(const std::string& address, std::string previewFolder) {
    m_address = address;
    // Copied here because the string itself is moved into the viewer below.
    m_previewFolder = previewFolder;
    ReleaseView();
    // The new pane takes its rectangle from the placeholder, so that must be in place first.
    PlaceBrowser();
    auto* view = new CHtmlViewer();
    if (!view->CreateFromControl(res::kHtmlPageBrowserPlaceholder, this,
                                 std::move(previewFolder))) {
        // On failure the page has no view, though the address and folder still name the request.
        delete view;
        return;
    }
    m_view = view;
    m_view->Navigate(address);
}

void CHtmlPreviewPage::ReleaseView() {
    if (m_view) {
        m_view->Destroy();
        m_view = nullptr;
    }
}
