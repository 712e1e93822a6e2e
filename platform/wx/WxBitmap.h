#pragma once
// The bridge between our bitmaps and wxWidgets (part of bv_platform_wx).
//
// ToWxBitmap is the one place where a Bitmap becomes a toolkit bitmap. BitmapWindow is a thin
// host that presents a bitmap: either one handed to it, or one it has a painter draw at the
// window's client size on every paint. Custom-drawn surfaces build on it; their logic draws
// through DrawContext and never sees a wxDC.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"

#include <wx/bitmap.h>
#include <wx/window.h>

#include <functional>

namespace platform::gfx {

wxBitmap ToWxBitmap(const Bitmap& bitmap);

class BitmapWindow : public wxWindow {
public:
    using Painter = std::function<void(DrawContext& dc)>;

    BitmapWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0);

    // Shows this bitmap at the top-left corner from now on (the rest of the window stays in
    // the background colour) and repaints.
    void SetBitmap(Bitmap bitmap);
    // Draws through the painter on every paint instead: the painter gets a context over a
    // bitmap of the client size, filled with the window's background colour.
    void SetPainter(Painter painter);
    // The bitmap shown last (the painter's result after a paint).
    const Bitmap& GetBitmap() const { return m_bitmap; }

    // Asks for a repaint.
    void Present() { Refresh(false); }

protected:
    // Called at the start of every paint, before the bitmap is shown: a window that put off
    // drawing while it was off the screen draws here and hands the result to ReplaceBitmap.
    virtual void BeforePaint() {}
    // The bitmap the paint under way shows, without asking for another paint.
    void ReplaceBitmap(Bitmap bitmap) { m_bitmap = std::move(bitmap); }

private:
    void OnPaint(wxPaintEvent& event);

    Bitmap m_bitmap;
    Painter m_painter;
};

}  // namespace platform::gfx
