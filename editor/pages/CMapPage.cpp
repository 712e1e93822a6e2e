#include "editor/pages/CMapPage.h"

#include "core/MessageBoxes.h"
#include "platform/ui/ModalServices.h"
#include "resources/ResourceIds.h"

namespace {

constexpr unsigned kYesNoQuestionSecond = 292;     // Yes/No, question icon, second default
constexpr unsigned kOkCancelQuestionSecond = 289;  // OK/Cancel, question icon, second default

}  // namespace

std::optional<std::string> CMapPage::OnOpenMapImage(const std::string& initialFolder) {
    if (HasMapImage() && MessageBoxById(res::kStrReplaceMapCaption, res::kStrReplaceMapText,
                                        kYesNoQuestionSecond, this) == platform::ui::kIdNo) {
        return std::nullopt;
    }
    platform::ui::FileDialogRequest request;
    request.mode = platform::ui::FileDialogRequest::Mode::Open;
    request.owner = this;
    request.initialFolder = initialFolder;
    request.filters = {{"Pictures (*.jpg;*.bmp;*.gif)", "*.jpg;*.bmp;*.gif"}};
    const auto chosen = platform::ui::CurrentModalServices().ShowFileDialog(request);
    if (!chosen || chosen->empty()) {
        return std::nullopt;
    }
    m_mapImage = chosen->front();
    Refresh();
    return m_mapImage;
}

bool CMapPage::OnRemoveMap() {
    if (MessageBoxById(res::kStrRemoveMapCaption, res::kStrRemoveMapText, kOkCancelQuestionSecond,
                       this) != platform::ui::kIdOk) {
        return false;
    }
    m_mapImage.clear();
    Refresh();
    return true;
}
