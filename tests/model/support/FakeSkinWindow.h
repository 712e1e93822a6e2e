#pragma once
// A skin window for the previews that read it: size, title and vertical scroll bar as set
// here, and a recording canvas whose snapshot is a solid bitmap of its background colour.

#include "model/CSkinWindowBase.h"
#include "tests/model/support/FakeEditor.h"

#include <string>

namespace modeltest {

class FakeSkinWindow : public CSkinWindowBase {
public:
    int GetWidth() const override { return width; }
    int GetHeight() const override { return height; }
    std::string GetTitle() const override { return title; }
    platform::gfx::Color GetVScrollbarColor() const override { return vScrollbarColor; }
    std::string GetVScrollbarImage() const override { return vScrollbarImage; }
    CCanvasBase& GetSkinCanvas() override { return canvas; }

    int width = 400;
    int height = 300;
    std::string title;
    platform::gfx::Color vScrollbarColor = 0x00FF00;
    std::string vScrollbarImage;
    FakeCanvas canvas;
};

}  // namespace modeltest
