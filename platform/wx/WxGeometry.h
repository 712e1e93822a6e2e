#pragma once
// The one conversion between our rectangles and colours and the toolkit's (part of
// bv_platform_wx).
//
// Our Rect excludes its right and bottom edges (Windows semantics); a wxRect holds a position
// and a size, and its GetRight() and GetBottom() are the last pixel inside. An empty or inverted
// Rect becomes a wxRect of zero width or height, which comes back as an empty Rect.

#include "platform/gfx/Geometry.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <algorithm>

namespace platform::gfx {

inline wxRect ToWxRect(const Rect& r) {
    return wxRect(r.left, r.top, std::max(r.Width(), 0), std::max(r.Height(), 0));
}

inline Rect FromWxRect(const wxRect& r) {
    return {r.GetLeft(), r.GetTop(), r.GetLeft() + r.GetWidth(), r.GetTop() + r.GetHeight()};
}

inline Color FromWxColour(const wxColour& c) { return Rgb(c.Red(), c.Green(), c.Blue()); }

}  // namespace platform::gfx
