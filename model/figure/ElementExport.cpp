/*
 * Builds and reads the small records that the elements share; the order of the Add calls is the
 * order in which the members are written.
 */
#include "model/figure/ElementExport.h"

namespace gfx = platform::gfx;

CColorType MakeColorType(gfx::Color color) {
    CColorType record;
    record.AddRed(gfx::RedOf(color));
    record.AddGreen(gfx::GreenOf(color));
    record.AddBlue(gfx::BlueOf(color));
    return record;
}

gfx::Color ReadColorType(const CColorType& record) {
    // Rgb masks each channel with & 0xFF, which is modulo 256 in two's complement.
    return gfx::Rgb(record.GetRed(), record.GetGreen(), record.GetBlue());
}

CLocationType MakePosition(int x, int y) {
    CLocationType record;
    record.AddX(x);
    record.AddY(y);
    return record;
}

CSizeType MakeSize(int width, int height) {
    CSizeType record;
    // Height goes in first: MakeSize(64, 48) adds 48, then 64.
    record.AddHeight(height);
    record.AddWidth(width);
    return record;
}

CSizeType MakeProgressBarSize(int width, int height) {
    CSizeType record;
    record.AddWidth(width);
    record.AddHeight(height);
    return record;
}
