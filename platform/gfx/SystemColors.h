#pragma once
// The user-interface colours that Windows code asks for by index (GetSysColor), fixed to the
// classic scheme so that drawings are the same on every machine.

#include "platform/gfx/Geometry.h"

namespace platform::gfx {

enum class SysColor {
    Face3D,        // button face, dialog background
    Shadow3D,      // the dark grey of 3-D edges
    DarkShadow3D,  // the outermost dark line of raised edges
    Highlight3D,   // the white of 3-D edges
    Light3D,       // the inner light line of raised edges
    Window,
    WindowText,
    Highlight,  // selected item background
    HighlightText,
    GrayText,
    InfoBackground,  // tool tips
    InfoText,
};

Color SystemColor(SysColor which);

}  // namespace platform::gfx
