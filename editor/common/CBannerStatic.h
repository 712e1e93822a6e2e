#pragma once
// The heading strip of the editor pages and panels: white text on dark blue. It takes over a
// static control of a template (same id, rectangle and text), which it replaces.

#include "platform/gfx/Geometry.h"

#include <wx/window.h>

class CBannerStatic : public wxWindow {
public:
    static constexpr platform::gfx::Color kTextColor = 0xFFFFFF;
    static constexpr platform::gfx::Color kBackColor = 0x8D5B2D;  // red 45, green 91, blue 141

    // Replaces the template's control with the id by a banner and returns it. Throws
    // bvwx::MissingResource when the template lacks the control.
    static CBannerStatic& Subclass(wxWindow& parent, int controlId);

private:
    CBannerStatic(wxWindow* parent, int id, const wxRect& rect, const wxString& text);
    void OnPaint(wxPaintEvent& event);
};
