/*
 * Shows one picture, from a file or from the resource library, on a child surface that fills the
 * pane's client area. The setters change the held picture or the hidden flag and then have the
 * surface present itself; painting comes back through the painter into Draw, which lays the
 * background and then the fitted picture.
 */
#include "editor/common/CPicturePane.h"

#include "platform/gfx/DrawContext.h"
#include "platform/wx/WxBitmap.h"
#include "platform/wx/WxGeometry.h"
#include "platform/wx/WxResources.h"
#include "resources/ResourceIds.h"

CPicturePane::CPicturePane(wxWindow* parent, const wxRect& rect) {
    bvwx::CreatePanel(*this, parent, res::kPicturePaneTemplate);
    SetSize(rect);
    m_surface = new platform::gfx::BitmapWindow(this, wxID_ANY, wxPoint(0, 0), GetClientSize());
    m_surface->SetPainter([this](platform::gfx::DrawContext& dc) { Draw(dc); });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        m_surface->SetSize(GetClientSize());
        m_surface->Present();
        event.Skip();
    });
}

void CPicturePane::SetPicture(const std::string& path) {
    if (!m_picture.LoadFromFile(path)) {
        m_picture.Release();
    }
    // Cleared after a failed load too: whether anything shows then rests on m_picture.IsValid()
    // alone.
    m_hidden = false;
    m_surface->Present();
}

void CPicturePane::SetPictureResource(unsigned id) {
    if (!m_picture.LoadFromResource(id, "GIF")) {
        m_picture.Release();
    }
    m_hidden = false;
    m_surface->Present();
}

void CPicturePane::ClearPicture() {
    // The picture stays loaded. The flag alone keeps Draw from painting it, until one of the
    // setters clears it.
    m_hidden = true;
    m_surface->Present();
}

void CPicturePane::Draw(platform::gfx::DrawContext& dc) const {
    const wxSize size = m_surface->GetClientSize();
    // Around a picture that does not fill it the pane shows the face of the window it sits on,
    // as the theme paints it.
    dc.FillRect({0, 0, size.GetWidth(), size.GetHeight()},
                platform::gfx::FromWxColour(GetParent()->GetBackgroundColour()));
    if (!IsShowingPicture()) {
        return;
    }
    const platform::gfx::Rect target = shell::FitPicture(
        {size.GetWidth(), size.GetHeight()}, {m_picture.GetWidth(), m_picture.GetHeight()});
    m_picture.Draw(dc, target, 0, 0, COlePicture::Stretch::Yes);
}
