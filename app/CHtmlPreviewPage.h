#pragma once
// The HTML page (template 208): heading 1226 and a browser over placeholder 1176, made anew for
// each navigation and released whenever the page host leaves the page.

#include "editor/CEditorPage.h"

#include <string>

class CHtmlViewer;

class CHtmlPreviewPage : public CEditorPage {
public:
    static constexpr int kPlaceholderId = 1176;

    explicit CHtmlPreviewPage(const CPageContext& context) : CEditorPage(context, 208, 1226) {}
    ~CHtmlPreviewPage() override;

    void Navigate(const std::string& address);
    // Destroys the browser when there is one.
    void ReleaseView();
    bool HasView() const { return m_view != nullptr; }

    void LayoutPage(const wxRect& rect, shell::FrameExcess excess) override;

protected:
    void OnPageCreated() override;

private:
    CHtmlViewer* m_view = nullptr;
    wxRect m_placeholderDesign;
    shell::FrameExcess m_excess;
};
