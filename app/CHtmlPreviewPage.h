#pragma once
// The HTML page (res::kHtmlPageTemplate): its banner heading and a browser over the placeholder
// control, made anew for each navigation and released whenever the page host leaves the page.

#include "editor/common/CEditorPage.h"
#include "resources/ResourceIds.h"

#include <string>

class CHtmlViewer;

class CHtmlPreviewPage : public CEditorPage {
public:
    explicit CHtmlPreviewPage(const CPageContext& context)
        : CEditorPage(context, res::kHtmlPageTemplate, res::kHtmlPageBanner) {}
    ~CHtmlPreviewPage() override;

    // Shows the address; the browser's preview scheme serves nothing.
    void Navigate(const std::string& address);
    // Shows the preview page (an absolute Windows-form path) through the preview scheme, which
    // serves the files below the page's folder.
    void ShowPreview(const std::string& pagePath);
    // Destroys the browser when there is one.
    void ReleaseView();
    bool HasView() const { return m_view != nullptr; }
    CHtmlViewer* GetView() const { return m_view; }
    // The address of the last Navigate; empty before the first.
    const std::string& GetAddress() const;
    // The folder the preview scheme serves; empty unless the last navigation was a preview.
    const std::string& GetPreviewFolder() const { return m_previewFolder; }

    void LayoutPage(const wxRect& rect, shell::FrameExcess excess) override;

protected:
    void OnPageCreated() override;

private:
    void NavigateServing(const std::string& address, std::string previewFolder);
    // The placeholder, and the browser when there is one, over the design rectangle stretched
    // both ways by the frame's excess.
    void PlaceBrowser();

    CHtmlViewer* m_view = nullptr;
    std::string m_address;
    std::string m_previewFolder;
    wxRect m_placeholderDesign;
    shell::FrameExcess m_excess;
};
