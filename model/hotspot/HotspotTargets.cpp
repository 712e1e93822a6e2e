/*
 * Serves the target rows of scene and map kinds alike. Tour paths and the first scene are asked of
 * CurrentElementServices on each call and not cached, so the answers follow the project as it
 * stands.
 */
#include "model/hotspot/HotspotTargets.h"

#include "model/CElementServices.h"
#include "model/CFigureList.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

#include <array>

namespace hotspot {

namespace {

// Target frame kinds 0 to 3.
constexpr std::array<const char*, 4> kTargetFrames = {"_blank", "_parent", "_self", "_top"};

}  // namespace

const fields::RowGroup kTargetGroup{.label = res::kStrLoadingScreenGroup,
                                    .description = res::kStrLoadingScreenDescription,
                                    .kind = fields::GroupKind::Header};

std::vector<std::string> TourPathNames() {
    std::vector<std::string> names;
    const CFigureList& paths = CurrentElementServices().GetPaths();
    for (int i = 0; i < paths.GetCount(); ++i) names.push_back(paths.GetAt(i)->GetDisplayName());
    return names;
}

std::string FirstSceneIfNone(std::string target) {
    if (!target.empty()) return target;
    if (std::optional<std::string> first = CurrentElementServices().GetFirstScenePath())
        return *first;
    return target;
}

std::unique_ptr<CPropValue> MakeTargetFrameValue(int targetKind) {
    auto value = std::make_unique<CChoicePropValue>();
    for (const char* frame : kTargetFrames) value->AddChoice(frame);
    // A loaded kind may lie outside the array, so the range is tested before indexing.
    if (targetKind >= 0 && targetKind < static_cast<int>(kTargetFrames.size()))
        value->SetCurrent(kTargetFrames[static_cast<std::size_t>(targetKind)]);
    return value;
}

int ReadTargetFrame(const CPropItem& row, int targetKind) {
    const std::string text = row.GetText();
    // The index is the kind, so "_self" gives 2; reordering kTargetFrames would change the meaning
    // of stored numbers.
    for (std::size_t i = 0; i < kTargetFrames.size(); ++i) {
        if (text == kTargetFrames[i]) return static_cast<int>(i);
    }
    // Keeps a kind that has no frame, such as 7, until a listed one is chosen.
    return targetKind;
}

std::string NumberedName(unsigned nameId, int number) {
    // No separator is added; a space before the number must come from the string resource.
    return platform::resources::LoadString(nameId) + std::to_string(number);
}

}  // namespace hotspot
