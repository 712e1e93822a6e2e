#pragma once
// The rules of the picture pane and of the file dialog that previews the selected file in one:
// where a picture is drawn in the pane, and what the pane shows as the user moves through the
// dialog. CPicturePane and CPreviewFileDlg are the windows over them.

#include "platform/gfx/Geometry.h"

#include <functional>
#include <string>

namespace shell {

// Where the pane draws a picture: scaled to fit the pane with its aspect ratio kept, never
// enlarged, centred along the direction with room to spare. The scale is computed in single
// precision and sizes and offsets are truncated, so a picture exactly the pane's size is drawn
// at 1:1 from the pane's corner. An empty picture or pane gives an empty rectangle.
platform::gfx::Rect FitPicture(platform::gfx::Size pane, platform::gfx::Size picture);

// What a picture pane offers its owner.
class CPictureTarget {
public:
    virtual ~CPictureTarget() = default;
    // Shows the picture of the file; a file that is not a loadable picture shows nothing,
    // without a message.
    virtual void SetPicture(const std::string& path) = 0;
    // Shows nothing until the next SetPicture; the picture stays loaded.
    virtual void ClearPicture() = 0;
};

// The preview of a file dialog: on while the check box is on (at every construction), showing
// the file that previewPath answers for the selected one.
class CFilePreview {
public:
    using PreviewPath = std::function<std::string(const std::string& selected)>;
    // Without a preview path the selected file itself is shown.
    CFilePreview(CPictureTarget& pane, PreviewPath previewPath);

    bool IsOn() const { return m_on; }
    // The selection moved to a file.
    void OnFileNameChange(const std::string& selected);
    // The dialog shows another folder: the pane is emptied even while the preview is on.
    void OnFolderChange();
    // The check box: off empties the pane at once; on shows the file selected now.
    void OnTogglePreview(const std::string& selected);

private:
    void Show(const std::string& selected);

    CPictureTarget& m_pane;
    PreviewPath m_previewPath;
    bool m_on = true;
};

}  // namespace shell
