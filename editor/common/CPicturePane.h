#pragma once
// A small pane (template 177) that shows one picture scaled down to fit, never enlarged,
// centred on the dialog face colour (FitPicture). Owners create it over a placeholder control
// of their own and tell it which picture to show. It owns its picture.

#include "editor/common/PicturePreview.h"
#include "model/COlePicture.h"

#include <wx/panel.h>

namespace platform::gfx {
class BitmapWindow;
class DrawContext;
}  // namespace platform::gfx

class CPicturePane final : public wxPanel, public shell::CPictureTarget {
public:
    // Made from template 177 as a child of the parent, over the rectangle (parent's client
    // coordinates). Throws bvwx::MissingResource when the library lacks the template.
    CPicturePane(wxWindow* parent, const wxRect& rect);

    // A file that does not load leaves no picture: the pane shows its background only.
    void SetPicture(const std::string& path) override;
    // A picture of the resource library, type "GIF".
    void SetPictureResource(unsigned id);
    void ClearPicture() override;

    bool IsShowingPicture() const { return !m_hidden && m_picture.IsValid(); }

private:
    void Draw(platform::gfx::DrawContext& dc) const;

    COlePicture m_picture;
    bool m_hidden = false;
    platform::gfx::BitmapWindow* m_surface = nullptr;
};
