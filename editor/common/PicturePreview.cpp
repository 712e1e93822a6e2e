/*
 * Computes where a picture is drawn in a pane and, separately, decides which file a dialog's
 * preview pane shows. The preview remembers only whether it is on; the selected file comes in with
 * each call.
 */
#include "editor/common/PicturePreview.h"

#include <utility>

namespace shell {

platform::gfx::Rect FitPicture(platform::gfx::Size pane, platform::gfx::Size picture) {
    if (pane.width <= 0 || pane.height <= 0 || picture.width <= 0 || picture.height <= 0) {
        return {};
    }
    const float sx = static_cast<float>(pane.width) / static_cast<float>(picture.width);
    const float sy = static_cast<float>(pane.height) / static_cast<float>(picture.height);
    // The smaller ratio keeps both sides inside the pane. A 400 x 100 picture in a 200 x 100 pane
    // scales by 0.5 to 200 x 50 and starts at top 25.
    float scale = sx <= sy ? sx : sy;
    if (scale > 1.0f) {
        scale = 1.0f;
    }
    const int width = static_cast<int>(static_cast<float>(picture.width) * scale);
    const int height = static_cast<int>(static_cast<float>(picture.height) * scale);
    const int left = width < pane.width ? static_cast<int>((pane.width - width) / 2.0) : 0;
    const int top = height < pane.height ? static_cast<int>((pane.height - height) / 2.0) : 0;
    return {left, top, left + width, top + height};
}

CFilePreview::CFilePreview(CPictureTarget& pane, PreviewPath previewPath)
    : m_pane(pane),
      m_previewPath(std::move(previewPath)) {}

void CFilePreview::OnFileNameChange(const std::string& selected) {
    if (m_on) {
        Show(selected);
    }
}

// The on state is kept, so the next selected file is shown again.
void CFilePreview::OnFolderChange() { m_pane.ClearPicture(); }

void CFilePreview::OnTogglePreview(const std::string& selected) {
    m_on = !m_on;
    if (m_on) {
        Show(selected);
    } else {
        m_pane.ClearPicture();
    }
}

void CFilePreview::Show(const std::string& selected) {
    // An empty selection never reaches the preview path function.
    if (selected.empty()) {
        m_pane.ClearPicture();
        return;
    }
    m_pane.SetPicture(m_previewPath ? m_previewPath(selected) : selected);
}

}  // namespace shell
