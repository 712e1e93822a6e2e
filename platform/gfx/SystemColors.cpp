/*
 * Maps each named interface colour to a constant, without asking the desktop for its theme.
 */
#include "platform/gfx/SystemColors.h"

namespace platform::gfx {

Color SystemColor(SysColor which) {
    // There is no default case, so compilers that check enum switches can report an enumerator
    // added without a colour.
    switch (which) {
        case SysColor::Face3D:
            return Rgb(192, 192, 192);
        case SysColor::Shadow3D:
            return Rgb(128, 128, 128);
        case SysColor::DarkShadow3D:
            return Rgb(0, 0, 0);
        case SysColor::Highlight3D:
            return Rgb(255, 255, 255);
        case SysColor::Light3D:
            return Rgb(223, 223, 223);
        case SysColor::Window:
            return Rgb(255, 255, 255);
        case SysColor::WindowText:
            return Rgb(0, 0, 0);
        case SysColor::Highlight:
            return Rgb(0, 0, 128);
        case SysColor::HighlightText:
            return Rgb(255, 255, 255);
        case SysColor::GrayText:
            return Rgb(128, 128, 128);
        case SysColor::InfoBackground:
            return Rgb(255, 255, 225);
        case SysColor::InfoText:
            return Rgb(0, 0, 0);
    }
    // Reached only by a value outside the enumerators, which comes out as black.
    return 0;
}

}  // namespace platform::gfx
