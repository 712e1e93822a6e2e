#pragma once
// Base of the editor pages: a child panel of the page host made from its template in the
// language library, with a banner heading that grows with the screen. Each page receives at
// construction the context it works on and keeps it for its life.

#include "editor/common/CPageContext.h"
#include "editor/common/FrameExcess.h"

#include <wx/panel.h>

class CBannerStatic;

class CEditorPage : public wxPanel {
public:
    // The page's context, its template and the id of its heading control; nothing is created
    // yet.
    CEditorPage(const CPageContext& context, unsigned templateId, int bannerId);

    // Creates the page from its template as a hidden child of the parent. Throws
    // bvwx::MissingResource when the template or its banner is missing.
    void CreatePage(wxWindow* parent);

    unsigned TemplateId() const { return m_templateId; }

    // Places the page and lays out its controls for the frame's excess over the design size.
    // Controls keep their template rectangles; the banner is widened by the excess width.
    virtual void LayoutPage(const wxRect& rect, shell::FrameExcess excess);

    // A hidden page's windows are left out of the toolkit's idle walk: every event the program
    // handles (a shown viewer's tick 50 times a second) ends in that walk, which would send
    // idle and update-UI events to every control of all eight pages.
    bool SendIdleEvents(wxIdleEvent& event) override;

protected:
    const CPageContext& Context() const { return m_context; }

    // Hook for the page's own creation after its template is loaded.
    virtual void OnPageCreated() {}

private:
    CPageContext m_context;
    unsigned m_templateId;
    int m_bannerId;
    CBannerStatic* m_banner = nullptr;
    wxRect m_bannerDesign;
};
