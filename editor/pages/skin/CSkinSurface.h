#pragma once
// The skin's design surface without its windows: the skin canvas over the project's list of
// skin controls, a headless canvas window of 400 x 300 that the canvas paints, and the skin's
// window control over that window, InitNew'd. The test driver and the shell's tests use it where
// the skin page's canvas dialog (CSkinCanvasDlg) holds the real one.
//
// Borrows the skin-control list, which must outlive it. UI thread only.

#include "editor/framework/CCanvas.h"
#include "editor/framework/CHeadlessCanvasWnd.h"
#include "editor/pages/skin/CSkinDesign.h"
#include "model/skin/CWindowControl.h"

class CFigureList;

class CSkinSurface : public CSkinDesign {
public:
    static constexpr int kInitialWidth = 400;
    static constexpr int kInitialHeight = 300;

    // Needs the language library for the window control's default texts.
    explicit CSkinSurface(CFigureList& skinControls);
    CSkinSurface(const CSkinSurface&) = delete;
    CSkinSurface& operator=(const CSkinSurface&) = delete;

    CWindowControl& GetWindowControl() override { return m_windowControl; }
    CCanvas& GetCanvas() override { return m_canvas; }

private:
    CCanvas m_canvas;
    CHeadlessCanvasWnd m_window;
    CWindowControl m_windowControl;
};
