#pragma once
// A pannable picture preview: the picture at its natural size, scrolled so that its pixel
// (offset x, offset y) lies at the pane's top-left corner. Dragging with the left button moves
// the picture with the mouse; the offset stays within 0 .. picture size - pane size on each
// axis (0 where the picture is the smaller), and each new offset goes to the owner's callback,
// so that an owner showing two panes can scroll both together (SetOffset on each).
//
// The pane draws into our bitmap and presents it on a surface of the platform's ui seam; the
// editor's host window (template 213) makes the surface and keeps it the size of the pane. A
// picture that does not load leaves the pane blank. Keys do nothing. UI thread only.

#include "model/COlePicture.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/Surface.h"

#include <functional>
#include <memory>
#include <string_view>

class CImagePreviewPane : public platform::ui::SurfaceClient {
public:
    // Where no picture is drawn: the classic dialog face, as around the flat renderer's picture.
    static constexpr platform::gfx::Color kBackground = platform::gfx::Rgb(212, 208, 200);

    using OffsetCallback = std::function<void(int x, int y)>;

    CImagePreviewPane();
    ~CImagePreviewPane() override;
    CImagePreviewPane(const CImagePreviewPane&) = delete;
    CImagePreviewPane& operator=(const CImagePreviewPane&) = delete;

    // Makes the pane's surface as a shown child of the parent on the rectangle, with the
    // offset at (0, 0); false (and no surface) when the surface cannot be made.
    bool Create(platform::ui::WindowHandle parent, const platform::gfx::Rect& rect);
    // Moves and resizes the pane; the clamps use the new size from the next drag on.
    void SetRect(const platform::gfx::Rect& rect);

    // Loads the picture from the file and repaints; a picture that does not load leaves the
    // pane blank. The offset is kept.
    void LoadImage(std::string_view path);
    // Shows the picture from that offset and repaints; the callback is not called.
    void SetOffset(int x, int y);
    // Called with each offset a drag gives, before the pane repaints.
    void SetOffsetCallback(OffsetCallback callback) { m_offsetCallback = std::move(callback); }

    int GetOffsetX() const { return m_offsetX; }
    int GetOffsetY() const { return m_offsetY; }
    bool IsDragging() const { return m_dragging; }
    const COlePicture& GetPicture() const { return m_picture; }
    platform::ui::Surface* GetSurface() const { return m_surface.get(); }

    // Presents the pane: the background, and the picture at the offset when there is one.
    void Repaint(platform::ui::PresentMode mode = platform::ui::PresentMode::Later);

    // platform::ui::SurfaceClient.
    void OnPaint(platform::ui::Surface&) override { Repaint(); }
    void OnLButtonDown(const platform::ui::MouseEvent& event) override;
    void OnMouseMove(const platform::ui::MouseEvent& event) override;
    void OnLButtonUp(const platform::ui::MouseEvent& event) override;
    void OnSize(int, int) override { Repaint(); }

private:
    std::unique_ptr<platform::ui::Surface> m_surface;
    COlePicture m_picture;
    int m_offsetX = 0;
    int m_offsetY = 0;
    int m_dragStartX = 0;
    int m_dragStartY = 0;
    bool m_dragging = false;
    OffsetCallback m_offsetCallback;
};
