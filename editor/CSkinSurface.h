#pragma once
// The skin's design surface without its windows: the skin canvas over the project's list of
// skin controls, a headless canvas window of 400 x 300 that the canvas paints, and the skin's
// window control over that window, InitNew'd. The skin page holds one for the whole run; the
// test driver makes one the same way.
//
// FIXME: the skin canvas dialog is missing; it will hold the window control over its real canvas
// window and the canvas with its editor, and the services will answer from it.
//
// Borrows the skin-control list, which must outlive it. UI thread only.

#include "editor/CCanvas.h"
#include "editor/CHeadlessCanvasWnd.h"
#include "model/skin/CWindowControl.h"

class CFigureList;

class CSkinSurface {
public:
    static constexpr int kInitialWidth = 400;
    static constexpr int kInitialHeight = 300;

    // Needs the language library for the window control's default texts.
    explicit CSkinSurface(CFigureList& skinControls);
    CSkinSurface(const CSkinSurface&) = delete;
    CSkinSurface& operator=(const CSkinSurface&) = delete;

    CWindowControl& GetWindowControl() { return m_windowControl; }
    CCanvas& GetCanvas() { return m_canvas; }

private:
    CCanvas m_canvas;
    CHeadlessCanvasWnd m_window;
    CWindowControl m_windowControl;
};
