#include "editor/pages/skin/CSkinSurface.h"

CSkinSurface::CSkinSurface(CFigureList& skinControls)
    : m_window(&m_canvas, kInitialWidth, kInitialHeight),
      m_windowControl(m_window) {
    m_canvas.SetDrawing(&skinControls);
    m_canvas.SetWindow(&m_window);
    // The window exists at its first size before the control takes its defaults, which follow
    // that size.
    m_windowControl.InitNew();
}
