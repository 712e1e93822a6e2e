#pragma once
// The records every element writes into and reads from the project and skin documents:
// colours, positions and sizes. Colours are COLORREFs (0x00BBGGRR) written as Red (bits 0-7),
// Green, Blue in that order; positions are X before Y; every size an element writes is Height
// before Width, except the window control's ProgressBarSize, written Width before Height.
// Readers find the members by name, so one reader serves both size forms.

#include "document/skin/CColorType.h"
#include "document/skin/CLocationType.h"
#include "document/skin/CSizeType.h"
#include "platform/gfx/Geometry.h"

// A new detached colour record.
CColorType MakeColorType(platform::gfx::Color color);
// The colour a record holds, each channel taken modulo 256 (Red 300 gives 44, -1 gives 255),
// so a stored value is always a colour and never the default-colour choice. Throws
// platform::xml::CXmlException when a channel is missing.
platform::gfx::Color ReadColorType(const CColorType& record);

// A new detached position record (X, Y).
CLocationType MakePosition(int x, int y);
// A new detached size record, Height before Width.
CSizeType MakeSize(int width, int height);
// The window control's progress bar size, Width before Height.
CSizeType MakeProgressBarSize(int width, int height);
