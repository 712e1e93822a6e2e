#pragma once
// What holds the skin's design surface: the window control being designed and the canvas
// that paints it. The skin page's canvas dialog holds the real one; the test driver and tests
// hold one without windows (CSkinSurface). The element services answer from it.

class CCanvas;
class CWindowControl;

class CSkinDesign {
public:
    virtual ~CSkinDesign() = default;
    virtual CWindowControl& GetWindowControl() = 0;
    virtual CCanvas& GetCanvas() = 0;
};
