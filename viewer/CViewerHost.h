#pragma once
// The hidden 33 x 33 viewer that renders thumbnails of tour-path frames. The caller loads the
// project's scenes and a path into its viewer (GetViewer) before asking for a frame. A row of
// thumbnails changes scene at nearly every frame, so the viewer keeps the decoded pictures
// (GetPictureCache) instead of decoding one per thumbnail, and draws each from the reduction of
// its picture that 33 pixels need, which also stays in the processor's caches from one
// thumbnail to the next.

#include "viewer/CPanoViewer.h"
#include "viewer/CPictureCache.h"

#include <optional>

class CViewerHost {
public:
    static constexpr int kSize = 33;

    CViewerHost();
    virtual ~CViewerHost() = default;

    CPanoViewer& GetViewer() { return m_viewer; }
    CPictureCache& GetPictureCache() { return m_pictures; }
    // Makes the viewer a hidden child of the parent on (0, 0, 33, 33).
    void Create(platform::ui::WindowHandle parent);
    // The path's view at that time (whole seconds) as a 33 x 33 bitmap; a time outside the
    // path keeps the view where it was. None when the viewer has no frame to capture.
    std::optional<platform::gfx::Bitmap> RenderFrame(int seconds);

private:
    // Before the viewer, which refers to it.
    CPictureCache m_pictures;
    CPanoViewer m_viewer;
};
