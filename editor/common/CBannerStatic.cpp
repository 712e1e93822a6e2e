/*
 * Replaces a template's control with a self-painted bold heading. Subclass reads the old control,
 * destroys it and builds the banner in its place; OnPaint draws from the label, font and colours
 * the constructor stored in the window.
 */
#include "editor/common/CBannerStatic.h"

#include "platform/wx/WxResources.h"

#include <wx/dcbuffer.h>

namespace {

wxColour ToWx(platform::gfx::Color c) {
    return wxColour(platform::gfx::RedOf(c), platform::gfx::GreenOf(c), platform::gfx::BlueOf(c));
}

}  // namespace

CBannerStatic& CBannerStatic::Subclass(wxWindow& parent, int controlId) {
    wxWindow& original = bvwx::Control(parent, controlId);
    // Rectangle and text are copied out first, since Destroy deletes a child window at once. The
    // parent owns the new banner.
    const wxRect rect = original.GetRect();
    const wxString text = original.GetLabel();
    original.Destroy();
    return *new CBannerStatic(&parent, controlId, rect, text);
}

CBannerStatic::CBannerStatic(wxWindow* parent, int id, const wxRect& rect, const wxString& text)
    : wxWindow(parent, id, rect.GetPosition(), rect.GetSize(), wxBORDER_NONE) {
    SetLabel(text);
    // wxAutoBufferedPaintDC needs this style, which leaves the whole background to OnPaint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetForegroundColour(ToWx(kTextColor));
    SetBackgroundColour(ToWx(kBackColor));
    wxFont font = GetFont();
    font.SetWeight(wxFONTWEIGHT_BOLD);
    SetFont(font);
    Bind(wxEVT_PAINT, &CBannerStatic::OnPaint, this);
}

void CBannerStatic::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    const wxSize client = GetClientSize();
    const wxSize extent = dc.GetTextExtent(GetLabel());
    // Flush left and centred in height: 16-pixel text in a 24-pixel strip is drawn at y 4.
    dc.DrawText(GetLabel(), 0, (client.y - extent.y) / 2);
}
