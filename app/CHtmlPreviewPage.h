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

    void Navigate(const std::string& address);
    // Destroys the browser when there is one.
    void ReleaseView();
    bool HasView() const { return m_view != nullptr; }
    // The address of the last Navigate; empty before the first.
    const std::string& GetAddress() const;

    void LayoutPage(const wxRect& rect, shell::FrameExcess excess) override;

protected:
    void OnPageCreated() override;

private:
    CHtmlViewer* m_view = nullptr;
    std::string m_address;
    wxRect m_placeholderDesign;
    shell::FrameExcess m_excess;
};
