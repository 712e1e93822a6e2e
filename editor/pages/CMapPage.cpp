/*
 * Lets the user choose or remove the map picture and passes a tool choice on to its setter. Both
 * picture operations ask first and return early on a refusal. Once confirmed, they empty the
 * project's map items along with the picture change, so items placed on the old picture do not
 * carry over to the next, and then refresh the page.
 */
#include "editor/pages/CMapPage.h"

#include "core/CProgramSettings.h"
#include "core/MessageBoxes.h"
#include "platform/ui/ModalServices.h"
#include "project/CProject.h"
#include "resources/ResourceIds.h"

namespace {

namespace ui = platform::ui;

// Both questions default to the answer that keeps the map as it is.
constexpr unsigned kReplaceMapQuestion = ui::kMbYesNo | ui::kMbIconQuestion | ui::kMbDefButton2;
// The second button is Cancel here, where it is No in the question above.
constexpr unsigned kRemoveMapQuestion = ui::kMbOkCancel | ui::kMbIconQuestion | ui::kMbDefButton2;

}  // namespace

std::optional<std::string> CMapPage::OnOpenMapImage() {
    // Without a map picture the question is skipped, since && stops at the first test.
    if (HasMapImage() && MessageBoxById(res::kStrReplaceMapCaption, res::kStrReplaceMapText,
                                        kReplaceMapQuestion, this) == platform::ui::kIdNo) {
        return std::nullopt;
    }
    platform::ui::FileDialogRequest request;
    request.mode = platform::ui::FileDialogRequest::Mode::Open;
    request.owner = this;
    request.initialFolder = Context().Settings().GetImageFolder();
    request.filters = {{"Pictures (*.jpg;*.bmp;*.gif)", "*.jpg;*.bmp;*.gif"}};
    const auto chosen = Context().Modal().ShowFileDialog(request);
    // Checked before anything is removed, so cancelling the dialog after answering Yes still keeps
    // the old picture and its items.
    if (!chosen || chosen->empty()) {
        return std::nullopt;
    }
    Context().Project().GetMapItems().RemoveAll();
    m_mapImage = chosen->front();
    Context().Settings().SetImageFolder(m_mapImage);
    Refresh();
    return m_mapImage;
}

bool CMapPage::OnRemoveMap() {
    // Only OK goes on; any other result keeps the map.
    if (MessageBoxById(res::kStrRemoveMapCaption, res::kStrRemoveMapText, kRemoveMapQuestion,
                       this) != platform::ui::kIdOk) {
        return false;
    }
    m_mapImage.clear();
    Context().Project().GetMapItems().RemoveAll();
    Refresh();
    return true;
}

void CMapPage::SelectTool(shell::MapTool tool) {
    // A value outside these cases leaves the current tool unchanged.
    switch (tool) {
        case shell::MapTool::Selection:
            SelectSelectionTool();
            return;
        case shell::MapTool::ImageHotspot:
            SelectImageHotspotTool();
            return;
        case shell::MapTool::UrlHotspot:
            SelectUrlHotspotTool();
            return;
        case shell::MapTool::SoundHotspot:
            SelectSoundHotspotTool();
            return;
        case shell::MapTool::TourHotspot:
            SelectTourHotspotTool();
            return;
        case shell::MapTool::Compass:
            SelectCompassTool();
            return;
    }
}
