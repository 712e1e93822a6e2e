/*
 * Converts bitmaps for the toolkit and paints them in a window. The setters only store what to
 * show and request a repaint; OnPaint draws, keeping a painter's result in the same member that
 * SetBitmap fills.
 */
#include "platform/wx/WxBitmap.h"

#include <wx/dcbuffer.h>
#include <wx/image.h>

#include <cstdlib>
#include <cstring>

namespace platform::gfx {

wxBitmap ToWxBitmap(const Bitmap& bitmap) {
    if (bitmap.IsEmpty()) return wxBitmap();
    const std::vector<std::uint8_t> rgb = bitmap.ToTopDownRgb();
    // wxImage takes ownership of malloc'ed data.
    auto* data = static_cast<unsigned char*>(std::malloc(rgb.size()));
    if (!data) return wxBitmap();
    std::memcpy(data, rgb.data(), rgb.size());
    wxImage image(bitmap.Width(), bitmap.Height(), data, false);
    return wxBitmap(image);
}

BitmapWindow::BitmapWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style)
    : wxWindow(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE) {
    // wxAutoBufferedPaintDC requires this style; the toolkit then erases nothing itself, so
    // OnPaint has to cover the whole window.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &BitmapWindow::OnPaint, this);
}

void BitmapWindow::SetBitmap(Bitmap bitmap) {
    // A painter left in place would overwrite the new bitmap at the next paint.
    m_painter = nullptr;
    m_bitmap = std::move(bitmap);
    Present();
}

void BitmapWindow::SetPainter(Painter painter) {
    m_painter = std::move(painter);
    Present();
}

void BitmapWindow::OnPaint(wxPaintEvent&) {
    // Runs before m_bitmap is read, so a bitmap given to ReplaceBitmap shows in this same paint,
    // unless a painter is set.
    BeforePaint();
    wxAutoBufferedPaintDC dc(this);
    const wxColour background = GetBackgroundColour();
    if (m_painter) {
        const wxSize client = GetClientSize();
        m_bitmap = Bitmap(std::max(0, client.x), std::max(0, client.y),
                          Rgb(background.Red(), background.Green(), background.Blue()));
        DrawContext context(m_bitmap);
        m_painter(context);
    }
    dc.SetBackground(wxBrush(background));
    dc.Clear();
    if (!m_bitmap.IsEmpty()) dc.DrawBitmap(ToWxBitmap(m_bitmap), 0, 0, false);
}

}  // namespace platform::gfx
