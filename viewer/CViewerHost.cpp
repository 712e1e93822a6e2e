#include "viewer/CViewerHost.h"

CViewerHost::CViewerHost() {
    // Thumbnails are small: one thread draws them faster than a pool wakes up.
    m_viewer.SetRowThreads(1);
    m_viewer.SetNavigationStripVisible(false);
    m_viewer.SetPictureCache(&m_pictures);
}

void CViewerHost::Create(platform::ui::WindowHandle parent) {
    m_viewer.Create(parent, {0, 0, kSize, kSize});
    if (platform::ui::Surface* surface = m_viewer.GetSurface()) {
        surface->Hide();
    }
}

std::optional<platform::gfx::Bitmap> CViewerHost::RenderFrame(int seconds) {
    m_viewer.GoToPathTime(seconds);
    return m_viewer.CaptureView();
}
